#include "platform/resources/Resources.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/RelativePath.h"
#include "platform/resources/StorageRoots.h"

namespace Engine {

namespace {

const std::vector<std::string> builtInTextExtensions = {".txt", ".json", ".xml", ".bytes"};
const std::vector<std::string> builtInImageExtensions = {".png", ".jpg", ".jpeg"};

struct State {
    std::string folder{Resources::defaultFolder};
    std::vector<std::string> registeredExtensions;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> cache;
};

State& GetState() {
    static State state;
    return state;
}

const bool registered = StaticState::Register([] { GetState() = State{}; });

std::string WithDot(std::string extension) {
    if (!extension.empty() && extension.front() != '.') extension.insert(extension.begin(), '.');
    return extension;
}

}  // namespace

void Resources::SetFolder(std::string folder) {
    std::string error;
    auto normalized = RelativePath::Normalize(folder, &error);
    if (!normalized) {
        Log::Error("Resources folder \"" + folder + "\" refused: " + error);
        return;
    }
    State& state = GetState();
    if (state.folder != *normalized) state.cache.clear();
    state.folder = std::move(*normalized);
}

std::string Resources::Folder() { return GetState().folder; }

std::vector<std::string> Resources::TextExtensions() {
    std::vector<std::string> extensions = builtInTextExtensions;
    const auto& added = GetState().registeredExtensions;
    extensions.insert(extensions.end(), added.begin(), added.end());
    return extensions;
}

std::vector<std::string> Resources::ImageExtensions() { return builtInImageExtensions; }

void Resources::RegisterExtension(std::string extension) {
    extension = WithDot(std::move(extension));
    if (extension.size() < 2) return;
    const auto known = TextExtensions();
    if (std::find(known.begin(), known.end(), extension) != known.end()) return;
    GetState().registeredExtensions.push_back(std::move(extension));
}

std::string Resources::Locate(std::string_view path, const std::vector<std::string>& extensions) {
    std::string error;
    auto normalized = RelativePath::Normalize(path, &error);
    if (!normalized || normalized->empty()) {
        Log::Error("Resource path \"" + std::string(path) + "\" refused: " + (normalized ? "empty path" : error));
        return {};
    }
    const std::string base = RelativePath::Join(GetState().folder, *normalized);
    for (const std::string& extension : extensions) {
        std::string location = StorageRoots::ShippedAssetsPath(base + WithDot(extension));
        if (!location.empty() && Fetcher::ExistsNow(location).value_or(false)) return location;
    }
    return {};
}

std::shared_ptr<const void> Resources::LoadCached(std::string_view kind, std::string_view path,
                                                  const std::vector<std::string>& extensions, const ErasedDecoder& decode,
                                                  std::uint64_t maxBytes) {
    State& state = GetState();
    // The same path read with other extensions, another type or from another root is another resource.
    std::string key(kind);
    for (const std::string& extension : extensions) key += "\n" + extension;
    key += "\n" + StorageRoots::ShippedAssetsRoot() + "\n" + state.folder + "\n";
    key.append(path);
    if (auto found = state.cache.find(key); found != state.cache.end()) return found->second;

    const std::string location = Locate(path, extensions);
    if (location.empty()) return nullptr;
    FetchOptions options;
    options.sizeLimit = maxBytes;
    FetchResult file = Fetcher::FetchNow(location, options);
    if (!file.Succeeded()) {
        Log::Error("Resource \"" + std::string(path) + "\": " + file.error + " : " + location);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const void> resource = decode(file.bytes, error);
    if (!resource) {
        Log::Error("Resource \"" + std::string(path) + "\": " + (error.empty() ? "cannot be loaded" : error) + " : " + location);
        return nullptr;
    }
    state.cache.emplace(std::move(key), resource);
    return resource;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    return Load<std::string>(path, TextExtensions(), [](const std::vector<std::uint8_t>& bytes, std::string&) {
        FetchResult asText;
        asText.bytes = bytes;
        return std::make_shared<const std::string>(asText.Text());
    });
}

std::shared_ptr<const std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    return Load<std::vector<std::uint8_t>>(path, TextExtensions(), [](const std::vector<std::uint8_t>& bytes, std::string&) {
        return std::make_shared<const std::vector<std::uint8_t>>(bytes);
    });
}

std::shared_ptr<const Picture> Resources::LoadImage(std::string_view path) {
    return Load<Picture>(path, ImageExtensions(), [](const std::vector<std::uint8_t>& bytes, std::string& error) -> std::shared_ptr<const Picture> {
        DecodedImage decoded = ImageCodec::Decode(bytes);
        if (!decoded.Succeeded()) {
            error = decoded.error;
            return nullptr;
        }
        return std::make_shared<const Picture>(std::move(decoded.image));
    });
}

void Resources::UnloadUnusedResources() {
    auto& cache = GetState().cache;
    std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

size_t Resources::CachedCount() { return GetState().cache.size(); }

}  // namespace Engine
