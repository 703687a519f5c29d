#include "platform/core/StorageSync.h"

namespace Engine::StorageSync {

// The atomic writer has already flushed the file and its folder.
void FileWritten(const std::string&) {}

}  // namespace Engine::StorageSync
