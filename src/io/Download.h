#pragma once
// Fetching texts, bytes and pictures from local files, archive entries ("<archive>!/entry",
// "jar:file://...!/entry") and web URLs. Every operation starts its own fetch at once; fetches
// run side by side and their outcomes arrive in later frames (the shared Fetcher, delivered by the
// frame loop), in any order. Before fetching, a path is normalised (NormalizePath).
//
// A failed fetch logs its error text + " : " + the URL as an error and hands that same text to
// the failure action; it never reaches the success action. Web fetches verify TLS certificates.
//
// A request queue (Request, ProcessRequests) runs queued fetches one at a time, in order; the
// component's Update drives it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/DownloadRequest.h"
#include "platform/core/Component.h"

namespace Engine {
class FetchHandle;
struct FetchResult;
class Image;
class Sprite;
class Texture2D;
}  // namespace Engine

class Download : public Engine::ComponentOf<Download> {
public:
    using TextAction = std::function<void(const std::string&)>;
    using BytesAction = std::function<void(const std::vector<std::uint8_t>&)>;
    using FailAction = std::function<void(const std::string&)>;
    using SpriteAction = std::function<void(const std::shared_ptr<Engine::Sprite>&)>;

    static Download* instance;
    static std::deque<DownloadRequest> requestQueue;
    static std::optional<DownloadRequest> activeRequest;
    static Engine::FetchHandle www;  // the active request's fetch

    static void Text(const std::string& path, TextAction successAction, FailAction failAction = {});
    static void Bytes(const std::string& path, BytesAction successAction, FailAction failAction = {});
    // Fetches and decodes a PNG or JPEG picture and shows it on `image` (an interface image; may
    // be null). Failures are only logged.
    static void SpriteTo(const std::string& path, Engine::Image* image);
    // The picture of SpriteTo, handed to `onSprite` instead of an image.
    static void FetchSprite(const std::string& path, SpriteAction onSprite);
    // True when the location is there: local files and archive entries are looked up, web URLs
    // get a HEAD request (a final status below 300), or a GET of the first byte when the server
    // refuses HEAD.
    static void Exists(const std::string& path, std::function<void(bool)> onResult);

    // A picture over the whole image, pivot at the centre.
    static std::shared_ptr<Engine::Sprite> GetSpriteFromTexture(std::shared_ptr<Engine::Texture2D> tex);
    // The content of a finished fetch (null, "" or nothing when it failed).
    static std::shared_ptr<Engine::Texture2D> GetTextureFromWWW(const Engine::FetchResult& www);
    static std::string GetTextFromWWW(const Engine::FetchResult& www);
    static std::vector<std::uint8_t> GetBytesFromWWW(const Engine::FetchResult& www);

    // The last "//" behind the scheme (position above 6 for "http..." paths, above 1 otherwise)
    // loses one slash unless a "/" or ":" stands before it; then behind every "!" each run of
    // slashes becomes one "/". "http://host/a//b" -> "http://host/a/b",
    // "jar:file:///base.apk!/assets//db/x" -> "jar:file:///base.apk!/assets/db/x".
    static std::string NormalizePath(std::string_view path);

    // Queues a fetch; ProcessRequests starts it once the ones before it have finished.
    static void Request(const std::string& path, std::function<void(const Engine::FetchResult&)> succeeded,
                        std::function<void(const std::string&)> failed = {});
    // Hands over the active request when its fetch has finished, then starts the next one.
    static void ProcessRequests();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
