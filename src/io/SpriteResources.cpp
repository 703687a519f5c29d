#include "io/SpriteResources.h"

#include <algorithm>
#include <optional>
#include <filesystem>
#include <system_error>

#include "io/PictureNames.h"
#include "platform/core/Log.h"
#include "platform/render/PictureTexture.h"
#include "platform/resources/Archive.h"
#include "platform/resources/Location.h"
#include "platform/resources/RelativePath.h"
#include "platform/resources/Resources.h"
#include "platform/resources/StorageRoots.h"

namespace {

// The name without its extension when the extension is one of the image resources'.
std::optional<std::string> ImageStem(const std::string& fileName) {
    for (const std::string& extension : Engine::Resources::ImageExtensions()) {
        if (fileName.size() > extension.size() && fileName.compare(fileName.size() - extension.size(), extension.size(), extension) == 0)
            return fileName.substr(0, fileName.size() - extension.size());
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Engine::Sprite> SpriteResources::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    const auto image = Engine::Resources::LoadImage(path);
    return image ? Engine::SpriteFromPicture(*image, PictureNames::ResourceTextureName(path), PictureNames::ResourceSpriteName(path))
                 : nullptr;
}

std::vector<std::string> SpriteResources::ListFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> stems;
    std::string error;
    const auto relative = Engine::RelativePath::Normalize(folder, &error);
    if (!relative) {
        Engine::Log::Error("Resource folder \"" + folder + "\" refused: " + error);
        return {};
    }
    const std::string root = Engine::StorageRoots::ShippedAssetsPath(Engine::RelativePath::Join(Engine::Resources::Folder(), *relative));
    const Engine::Location location = Engine::Location::Parse(root);
    if (location.kind == Engine::LocationKind::LocalFile) {
        std::error_code ec;
        for (fs::directory_iterator it(location.path, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            if (auto stem = ImageStem(it->path().filename().string())) stems.push_back(*stem);
        }
    } else if (location.kind == Engine::LocationKind::ArchiveEntry) {
        if (auto archive = Engine::Archive::Open(location.path)) {
            const std::string prefix = location.entry.empty() ? std::string() : location.entry + "/";
            for (const Engine::ArchiveEntry& entry : archive->Entries()) {
                if (entry.isFolder || entry.name.compare(0, prefix.size(), prefix) != 0) continue;
                const std::string name = entry.name.substr(prefix.size());
                if (name.find('/') != std::string::npos) continue;
                if (auto stem = ImageStem(name)) stems.push_back(*stem);
            }
        }
    }
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    std::vector<std::string> paths;
    for (const std::string& stem : stems) paths.push_back(Engine::RelativePath::Join(*relative, stem));
    return paths;
}

std::vector<std::shared_ptr<Engine::Sprite>> SpriteResources::LoadFolder(const std::string& folder) {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (const std::string& path : ListFolder(folder))
        if (auto sprite = Load(path)) sprites.push_back(std::move(sprite));
    return sprites;
}

void SpriteResources::UnloadUnused() { Engine::Resources::UnloadUnusedResources(); }
