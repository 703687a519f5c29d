// The browser's web transfers: every request goes to the browser's own fetch (emscripten's fetch
// API), whose callbacks come on the main thread between frames; no thread of our own. The browser
// follows redirections itself and checks certificates itself; its fetch gives no way to stop a
// body at a size, so the size limit is checked when the body is there.
#include "platform/resources/WebTransfers.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string_view>

#include "platform/resources/ImageCodec.h"
#include "platform/resources/Location.h"

namespace Engine {

namespace {

// Shared by a WebTransfers and the fetches it has in flight, so that a fetch finishing after its
// WebTransfers is gone finds it closed.
struct TransferState {
    std::vector<std::shared_ptr<FetchRequest>> finished;
    size_t running = 0;
    std::uint64_t cancelGeneration = 0;
    bool closed = false;
};

struct Transfer {
    std::shared_ptr<TransferState> state;
    std::shared_ptr<FetchRequest> request;
    std::uint64_t generation = 0;
    // An existence check whose HEAD was refused asks for the first byte with a GET.
    bool probing = false;
};

void StartFetch(Transfer* transfer);

void Finish(Transfer& transfer, const emscripten_fetch_t& fetch) {
    FetchRequest& request = *transfer.request;
    FetchResult& result = request.result;
    const int status = fetch.status;
    result.httpStatus = status;
    if (status == 0) {
        result.error = std::string("No answer (network error, refused by the browser or timed out)") +
                       (fetch.statusText[0] ? std::string(": ") + fetch.statusText : std::string());
    } else if (transfer.probing && status == 416) {
        // The range lies beyond an empty file: the file is there.
    } else if (status >= 400) {
        result.error = "HTTP " + std::to_string(status);
    } else if (status >= 300) {
        result.error = "HTTP " + std::to_string(status) + " (redirection not followed)";
    } else if (!request.headOnly) {
        if (static_cast<std::uint64_t>(fetch.numBytes) > request.options.sizeLimit) {
            result.error = "Size limit of " + std::to_string(request.options.sizeLimit) + " bytes exceeded";
        } else {
            const auto* data = reinterpret_cast<const std::uint8_t*>(fetch.data);
            result.bytes.assign(data, data + fetch.numBytes);
            if (request.options.decodeImage) {
                DecodedImage decoded = ImageCodec::Decode(result.bytes, request.options.flipVertically);
                if (decoded.Succeeded()) {
                    result.image = std::move(decoded.image);
                } else {
                    result.error = std::move(decoded.error);
                }
            }
        }
    }
    if (!result.error.empty()) result.bytes.clear();
}

void OnDone(emscripten_fetch_t* fetch) {
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    TransferState& state = *transfer->state;
    const bool keep = !state.closed && !transfer->request->cancelled.load() && transfer->generation == state.cancelGeneration;
    if (keep && transfer->request->headOnly && !transfer->probing && (fetch->status == 405 || fetch->status == 501)) {
        emscripten_fetch_close(fetch);
        transfer->probing = true;
        StartFetch(transfer.release());
        return;
    }
    if (keep) Finish(*transfer, *fetch);
    emscripten_fetch_close(fetch);
    --state.running;
    if (keep) state.finished.push_back(std::move(transfer->request));
}

void StartFetch(Transfer* transfer) {
    const FetchRequest& request = *transfer->request;
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    const char* method = request.headOnly && !transfer->probing ? "HEAD" : "GET";
    std::strncpy(attributes.requestMethod, method, sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(request.options.timeout.count());
    static const char* const firstByte[] = {"Range", "bytes=0-0", nullptr};
    if (transfer->probing) attributes.requestHeaders = firstByte;
    attributes.userData = transfer;
    attributes.onsuccess = OnDone;
    attributes.onerror = OnDone;
    emscripten_fetch(&attributes, request.url.c_str());
}

}  // namespace

const char* WebTransfers::AllowedProtocols(std::string_view url) {
    return StartsWithNoCase(url, "https://") ? "https" : "http,https";
}

struct WebTransfers::Impl {
    std::shared_ptr<TransferState> state = std::make_shared<TransferState>();
};

WebTransfers::WebTransfers() : impl_(std::make_unique<Impl>()) {}

WebTransfers::~WebTransfers() { impl_->state->closed = true; }

void WebTransfers::Start(std::shared_ptr<FetchRequest> request) {
    auto* transfer = new Transfer{impl_->state, std::move(request), impl_->state->cancelGeneration};
    ++impl_->state->running;
    StartFetch(transfer);
}

std::vector<std::shared_ptr<FetchRequest>> WebTransfers::TakeFinished() {
    std::vector<std::shared_ptr<FetchRequest>> taken;
    taken.swap(impl_->state->finished);
    return taken;
}

bool WebTransfers::HasFinished() const { return !impl_->state->finished.empty(); }

size_t WebTransfers::Count() const { return impl_->state->running + impl_->state->finished.size(); }

// A cancelled request is dropped when its fetch ends: the browser's callbacks come on this thread.
void WebTransfers::Wake() {}

void WebTransfers::CancelAll() {
    for (auto& request : impl_->state->finished) request->cancelled = true;
    impl_->state->finished.clear();
    ++impl_->state->cancelGeneration;
}

}  // namespace Engine
