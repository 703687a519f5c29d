#pragma once
// Where written files must go on to be kept. On the desktop a written file is on disk already;
// in the browser the file system lives in memory, and the page copies its persistent data folder
// into the browser's IndexedDB after every write (app/web/shell.html), so that projects and
// preferences survive a reload; captures are offered as downloads there.
#include <string>

namespace Engine::StorageSync {

// Called by the atomic writers once `path` holds its new content.
void FileWritten(const std::string& path);

}  // namespace Engine::StorageSync
