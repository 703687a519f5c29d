#pragma once
// Built-in resources by path, read from the resources folder under the shipped-assets root
// (a plain folder or an archive, see StorageRoots). Callers name a resource without extension
// ("3D/Portail", "tole/pan_remp_10s"); the extensions are tried in this order:
//   text and bytes:  .txt .json .xml .bytes, then every extension registered with
//                    RegisterExtension, in the order of registration
//   images:          .png .jpg .jpeg
// and the first file found is the resource. Loaded resources are cached with shared ownership:
// loading the same path again gives the same object until UnloadUnusedResources() drops the
// ones nobody else holds. A missing resource gives null without a log line (callers say what is
// missing); a path climbing out of the folder, or a file that cannot be read or decoded, gives
// null with an error line. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/resources/FetchResult.h"
#include "platform/resources/Picture.h"

namespace Engine {

class Resources {
public:
    static constexpr std::string_view defaultFolder = "Resources";

    // Relative to the shipped-assets root.
    static void SetFolder(std::string folder);
    static std::string Folder();

    static std::vector<std::string> TextExtensions();
    static std::vector<std::string> ImageExtensions();
    // Adds an extension (with or without the leading ".") to the text and bytes list, e.g. a
    // template loader's ".gltf" and ".glb". Registering one twice keeps the first place.
    static void RegisterExtension(std::string extension);

    // The location (for Fetcher) of the first existing file `path` + extension, or "".
    static std::string Locate(std::string_view path, const std::vector<std::string>& extensions);

    static std::shared_ptr<const std::string> LoadText(std::string_view path);  // UTF-8, no byte order mark
    static std::shared_ptr<const std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static std::shared_ptr<const Picture> LoadImage(std::string_view path);  // first row at the top

    // A resource made by a loader of its own from the file's bytes, cached like the others (per
    // type T and path). `decode` gives null with `error` set when the bytes do not make one.
    // A file larger than `maxBytes` (the decoder's own limit) is refused with an error line before
    // it is read: by its size on disk, or by the size an archive entry states.
    template <class T>
    using Decoder = std::function<std::shared_ptr<const T>(const std::vector<std::uint8_t>& bytes, std::string& error)>;
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path, const std::vector<std::string>& extensions, const Decoder<T>& decode,
                                         std::uint64_t maxBytes = FetchOptions::defaultSizeLimit) {
        return std::static_pointer_cast<const T>(LoadCached(
            typeid(T).name(), path, extensions,
            [&decode](const std::vector<std::uint8_t>& bytes, std::string& error) -> std::shared_ptr<const void> {
                return decode(bytes, error);
            },
            maxBytes));
    }

    // Drops every cached resource that is held by nobody but the cache.
    static void UnloadUnusedResources();
    static size_t CachedCount();

private:
    using ErasedDecoder = std::function<std::shared_ptr<const void>(const std::vector<std::uint8_t>&, std::string&)>;
    static std::shared_ptr<const void> LoadCached(std::string_view kind, std::string_view path,
                                                  const std::vector<std::string>& extensions, const ErasedDecoder& decode,
                                                  std::uint64_t maxBytes);
};

}  // namespace Engine
