#include "io/DesktopFileDrop.h"

#include <filesystem>
#include <fstream>

#include "io/DropOnEngineCtrl.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace Quorvel::IO {

void DesktopFileDrop::Update() {
    const auto& dropped = Engine::Input::State().GetDroppedFiles();
    if (dropped.empty()) return;
    std::vector<File> files;
    for (const auto& file : dropped) files.push_back({file.path, file.position});
    Drop(files);
}

void DesktopFileDrop::Drop(const std::vector<File>& files) {
    DropOnEngineCtrl* ctrl = controller.Get() ? controller.Get() : GetObject()->GetComponent<DropOnEngineCtrl>();
    if (!ctrl || files.empty()) return;
    ctrl->ExternalDroppedFilesCount(static_cast<int>(files.size()));
    const std::uintmax_t limit = static_cast<std::uintmax_t>(std::max(1, ctrl->maxFileSizeInMB)) * 1024 * 1024;
    for (const File& file : files) {
        const std::string name = std::filesystem::path(file.path).filename().string();
        const Engine::Vector3 point(file.screenPoint.x, file.screenPoint.y, 0.0f);
        std::error_code ec;
        const auto size = std::filesystem::file_size(file.path, ec);
        if (ec || !std::filesystem::is_regular_file(file.path, ec)) {
            ctrl->SkipFile("Dropped file not read: " + name);
            continue;
        }
        if (size > limit) {
            ctrl->SkipFile(ctrl->maxFileSizeMessage + ": " + name + " (" + std::to_string(size / (1024 * 1024)) + " MB, at most " +
                           std::to_string(ctrl->maxFileSizeInMB) + " MB)");
            continue;
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        std::ifstream in(file.path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            ctrl->SkipFile("Dropped file not read: " + name);
            continue;
        }
        ctrl->ReceiveFile(name, std::move(bytes), point);
    }
}

}  // namespace Quorvel::IO
