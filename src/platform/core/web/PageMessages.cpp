#include "platform/core/PageMessages.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace Engine::PageMessages {

namespace {

Handler& Current() {
    static Handler handler;
    return handler;
}

// The next queued text of the page's quorvelPageMessages (message and argument alternate), copied
// into memory the caller frees; null when the queue is empty.
char* TakeText() {
    return reinterpret_cast<char*>(EM_ASM_INT({
        if (typeof quorvelPageMessages === 'undefined' || quorvelPageMessages.length === 0) return 0;
        var text = String(quorvelPageMessages.shift());
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    }));
}

std::string Take() {
    char* text = TakeText();
    if (!text) return {};
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace

void SetHandler(Handler handler) { Current() = std::move(handler); }

void DeliverPending() {
    while (EM_ASM_INT({ return typeof quorvelPageMessages !== 'undefined' && quorvelPageMessages.length >= 2 ? 1 : 0; })) {
        const std::string message = Take();
        const std::string argument = Take();
        if (Current()) Current()(message, argument);
    }
}

}  // namespace Engine::PageMessages
