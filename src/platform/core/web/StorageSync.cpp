#include "platform/core/StorageSync.h"

#include <emscripten.h>

namespace Engine::StorageSync {

// The page's quorvelFileWritten copies the persistent data folder to IndexedDB (one copy at a
// time, another one after it when files were written meanwhile) and offers captures as
// downloads; pages without it keep nothing.
void FileWritten(const std::string& path) {
    EM_ASM({
        if (typeof quorvelFileWritten === 'function') quorvelFileWritten(UTF8ToString($0));
    }, path.c_str());
}

}  // namespace Engine::StorageSync
