#include "io/Download.h"

#include "io/PathText.h"
#include "io/PictureNames.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Fetcher.h"

using Quorvel::IO::PathText;

Download* Download::instance = nullptr;
std::deque<DownloadRequest> Download::requestQueue;
std::optional<DownloadRequest> Download::activeRequest;
Engine::FetchHandle Download::www;

namespace {

const bool registered = Engine::StaticState::Register([] {
    Download::instance = nullptr;
    Download::requestQueue.clear();
    Download::activeRequest.reset();
    Download::www.Cancel();
    Download::www = Engine::FetchHandle();
});

// The error text of a failed fetch: the fetch's own error and its URL.
std::string FailureText(const Engine::FetchResult& result) {
    const std::string error = result.error.empty() ? std::string("Download failed") : result.error;
    return error + " : " + result.url;
}

// Fetches the normalised path; `succeeded` gets the finished fetch, `failed` (when given) the
// error text, which is logged in any case.
void StartFetch(const std::string& path, const Engine::FetchOptions& options,
                std::function<void(const Engine::FetchResult&)> succeeded, Download::FailAction failed) {
    const std::string url = Download::NormalizePath(path);
    if (Engine::Log::IsDevelopmentBuild()) Engine::Log::Info("Starting download of " + PathText::FileName(url));
    Engine::Fetcher::Shared().Fetch(url, options, [succeeded = std::move(succeeded), failed = std::move(failed)](const Engine::FetchResult& result) {
        Engine::Log::Info("Downloaded");
        if (result.Succeeded()) {
            if (succeeded) succeeded(result);
            return;
        }
        const std::string text = FailureText(result);
        Engine::Log::Error(text);
        if (failed) failed(text);
    });
}

}  // namespace

void Download::Start() { instance = this; }

void Download::Update() { ProcessRequests(); }

void Download::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Download::Text(const std::string& path, TextAction successAction, FailAction failAction) {
    Engine::Log::Info("Register Text Request: " + PathText::FileName(path));
    StartFetch(
        path, Engine::Fetcher::Shared().DefaultOptions(),
        [successAction = std::move(successAction)](const Engine::FetchResult& result) {
            const std::string text = GetTextFromWWW(result);
            Engine::Log::Info("Text: " + text);
            if (successAction) successAction(text);
        },
        std::move(failAction));
}

void Download::Bytes(const std::string& path, BytesAction successAction, FailAction failAction) {
    if (Engine::Log::IsDevelopmentBuild()) Engine::Log::Info("Register Bytes Request: " + PathText::FileName(path));
    StartFetch(
        path, Engine::Fetcher::Shared().DefaultOptions(),
        [successAction = std::move(successAction)](const Engine::FetchResult& result) {
            if (successAction) successAction(result.bytes);
        },
        std::move(failAction));
}

void Download::FetchSprite(const std::string& path, SpriteAction onSprite) {
    Engine::FetchOptions options = Engine::Fetcher::Shared().DefaultOptions();
    options.decodeImage = true;
    StartFetch(
        path, options,
        [onSprite = std::move(onSprite)](const Engine::FetchResult& result) {
            Engine::Log::Info("Image download succeeded: " + result.url);
            auto sprite = result.Succeeded() ? Engine::SpriteFromPicture(result.image, PictureNames::DownloadedTextureName(result.url),
                                                                         PictureNames::DownloadedSpriteName(result.url))
                                             : nullptr;
            if (!sprite) {
                Engine::Log::Error("No picture in " + result.url);
                return;
            }
            if (onSprite) onSprite(sprite);
        },
        {});
}

void Download::Exists(const std::string& path, std::function<void(bool)> onResult) {
    Engine::Fetcher::Shared().Exists(NormalizePath(path), std::move(onResult));
}

std::shared_ptr<Engine::Sprite> Download::GetSpriteFromTexture(std::shared_ptr<Engine::Texture2D> tex) {
    if (!tex) return nullptr;
    const Engine::Rect whole(0.0f, 0.0f, static_cast<float>(tex->GetWidth()), static_cast<float>(tex->GetHeight()));
    return Engine::Sprite::Create(std::move(tex), whole, Engine::Vector2(0.5f, 0.5f));
}

std::shared_ptr<Engine::Texture2D> Download::GetTextureFromWWW(const Engine::FetchResult& www) {
    return www.Succeeded() ? Engine::TextureFromPicture(www.image) : nullptr;
}

std::string Download::GetTextFromWWW(const Engine::FetchResult& www) { return www.Succeeded() ? www.Text() : std::string(); }

std::vector<std::uint8_t> Download::GetBytesFromWWW(const Engine::FetchResult& www) {
    return www.Succeeded() ? www.bytes : std::vector<std::uint8_t>();
}

std::string Download::NormalizePath(std::string_view path) {
    std::string result(path);
    const size_t at = result.rfind("//");
    if (at != std::string::npos) {
        const size_t schemeEnd = PathText::StartsWith(result, "http") ? 6 : 1;
        if (at > schemeEnd && result[at - 1] != '/' && result[at - 1] != ':') result.erase(at, 1);
    }
    std::vector<std::string> pieces = PathText::Split(result, "!");
    for (size_t i = 1; i < pieces.size(); ++i) pieces[i] = PathText::CollapseSlashes(pieces[i]);
    return PathText::Join(pieces, "!");
}

void Download::Request(const std::string& path, std::function<void(const Engine::FetchResult&)> succeeded,
                       std::function<void(const std::string&)> failed) {
    requestQueue.push_back({path, std::move(succeeded), std::move(failed)});
}

void Download::ProcessRequests() {
    if (activeRequest) {
        if (!www.IsDone() && !www.IsCancelled()) return;
        DownloadRequest finished = std::move(*activeRequest);
        activeRequest.reset();
        const Engine::FetchHandle fetch = std::exchange(www, Engine::FetchHandle());
        if (fetch.IsDone() && fetch.Result().Succeeded()) {
            if (finished.succeeded) finished.succeeded(fetch.Result());
        } else {
            const std::string text = fetch.IsDone() ? FailureText(fetch.Result()) : "Download cancelled : " + finished.path;
            Engine::Log::Error(text);
            if (finished.failed) finished.failed(text);
        }
    }
    if (activeRequest || requestQueue.empty()) return;
    activeRequest = std::move(requestQueue.front());
    requestQueue.pop_front();
    www = Engine::Fetcher::Shared().Fetch(NormalizePath(activeRequest->path));
}
