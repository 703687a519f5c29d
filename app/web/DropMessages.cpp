// The drop of files on the browser page: the page-side script (shell.html) queues each step of a
// drop (the files count, each file's Base64 chunks, its drag end), and the frame loop hands them
// to the drop handling on its object between frames. The app answers the files count with its size
// limit, and the page reads the files then.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "io/DropOnEngineCtrl.h"
#include "platform/core/Log.h"
#include "platform/core/PageMessages.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace {

using Quorvel::IO::DropOnEngineCtrl;

DropOnEngineCtrl* Drops() {
    Engine::SceneObject* object = Engine::FindObject(DropOnEngineCtrl::kObjectName);
    return object ? object->GetComponent<DropOnEngineCtrl>() : nullptr;
}

void Deliver(const std::string& message, const std::string& argument) {
    DropOnEngineCtrl* drops = Drops();
    if (!drops) return;
    if (message == "ExternalDragOver") drops->ExternalDragOver(argument);
    else if (message == "ExternalDragCancel") drops->ExternalDragCancel(argument);
    else if (message == "ExternalDragDataChunk") drops->ExternalDragDataChunk(argument);
    else if (message == "ExternalDroppedFilesCount") {
        drops->ExternalDroppedFilesCount(std::atoi(argument.c_str()));
        // The page reads the files once it knows the limit.
        EM_ASM({
            if (typeof quorvelDropAccepted === 'function') quorvelDropAccepted($0, UTF8ToString($1));
        }, drops->maxFileSizeInMB, drops->maxFileSizeMessage.c_str());
    }
    else if (message == "ExternalDragEnd") drops->ExternalDragEnd(argument);
    else Engine::Log::Warning("The page sent an unknown message: " + message);
}

// This file is linked for its exported functions; the handler comes with them.
const bool registered = (Engine::PageMessages::SetHandler(&Deliver), true);

}  // namespace

extern "C" {

// The drop limit in megabytes (0 while the app takes no drops). Exported, so that this file and
// its handler are linked; the page learns the limit with each drop (quorvelDropAccepted).
EMSCRIPTEN_KEEPALIVE int quorvel_drop_limit_megabytes() {
    (void)registered;
    const DropOnEngineCtrl* drops = Drops();
    return drops ? drops->maxFileSizeInMB : 0;
}

}  // extern "C"
