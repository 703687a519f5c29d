#include "platform/resources/WebTransfers.h"

#include <curl/curl.h>

#include <list>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/resources/ImageCodec.h"
#include "platform/resources/Location.h"

namespace Engine {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::shared_ptr<FetchRequest> request;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    bool overLimit = false;
    // An existence check whose HEAD was refused now asks for the first byte with a GET; the body
    // is not kept, and the transfer stops at its first byte (`probeStopped`).
    bool probing = false;
    bool probeStopped = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t length = size * count;
    if (transfer->request->cancelled.load()) return 0;
    if (transfer->probing) {
        // Any byte of the answer is enough; a server that ignores the range would send it all.
        transfer->probeStopped = true;
        return 0;
    }
    if (transfer->body.size() + length > transfer->request->options.sizeLimit) {
        transfer->overLimit = true;
        return 0;  // aborts the transfer
    }
    transfer->body.insert(transfer->body.end(), data, data + length);
    return length;
}

std::string SizeLimitText(std::uint64_t limit) {
    return "Size limit of " + std::to_string(limit) + " bytes exceeded";
}

}  // namespace

const char* WebTransfers::AllowedProtocols(std::string_view url) {
    return StartsWithNoCase(url, "https://") ? "https" : "http,https";
}

namespace {

CURL* MakeEasy(Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    const FetchRequest& request = *transfer.request;
    const FetchOptions& options = request.options;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An https request never goes on in the clear, not even through a redirection.
    const char* protocols = WebTransfers::AllowedProtocols(request.url);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // Certificates are always checked (these are libcurl's defaults, spelled out on purpose).
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    // Announced sizes over the limit fail before any byte; the write callback catches the rest
    // (no length announced, or more bytes than announced after decompression).
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.sizeLimit));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quorvel/0.1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (request.headOnly) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    return easy;
}

long ResponseStatus(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Some servers refuse HEAD (405, 501) for things that are there; the existence check then asks
// for the first byte instead.
bool RetryWithGet(const Transfer& transfer, CURLcode code) {
    if (!transfer.request->headOnly || transfer.probing || code != CURLE_OK) return false;
    const long status = ResponseStatus(transfer.easy);
    return status == 405 || status == 501;
}

void SwitchToFirstByteGet(Transfer& transfer) {
    transfer.probing = true;
    transfer.probeStopped = false;
    transfer.body.clear();
    transfer.errorText[0] = '\0';
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);  // also ends NOBODY
    curl_easy_setopt(transfer.easy, CURLOPT_RANGE, "0-0");
    // The body is never kept, so an announced size does not matter.
    curl_easy_setopt(transfer.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
}

// libcurl's own text, led by what went wrong in our words for the failures a caller meets most.
std::string TransferErrorText(const Transfer& transfer, CURLcode code) {
    const std::string detail = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    switch (code) {
        case CURLE_GOT_NOTHING: return "Connection closed before any answer (" + detail + ")";
        case CURLE_PARTIAL_FILE: return "Connection closed before the whole answer arrived (" + detail + ")";
        case CURLE_TOO_MANY_REDIRECTS:
            return "More than " + std::to_string(transfer.request->options.maxRedirects) + " redirections (" + detail + ")";
        // The first URL is always http or https, so only a redirection can lead here.
        case CURLE_UNSUPPORTED_PROTOCOL: return "Redirection refused: its protocol is not allowed (" + detail + ")";
        case CURLE_PEER_FAILED_VERIFICATION: return "The server's certificate could not be verified (" + detail + ")";
        default: return detail;
    }
}

void Finish(Transfer& transfer, CURLcode code) {
    FetchRequest& request = *transfer.request;
    FetchResult& result = request.result;  // its url was set before the request came here
    const long status = ResponseStatus(transfer.easy);
    result.httpStatus = static_cast<int>(status);
    if (transfer.probing && transfer.probeStopped && code == CURLE_WRITE_ERROR) code = CURLE_OK;
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = SizeLimitText(request.options.sizeLimit);
    } else if (code != CURLE_OK) {
        result.error = TransferErrorText(transfer, code);
    } else if (transfer.probing && status == 416) {
        // The range lies beyond an empty file: the file is there.
    } else if (status >= 400) {
        result.error = "HTTP " + std::to_string(status);
    } else if (status >= 300) {
        result.error = "HTTP " + std::to_string(status) + " (redirection not followed)";
    } else {
        result.bytes = std::move(transfer.body);
        if (request.options.decodeImage && !request.headOnly) {
            DecodedImage decoded = ImageCodec::Decode(result.bytes, request.options.flipVertically);
            if (decoded.Succeeded()) {
                result.image = std::move(decoded.image);
            } else {
                result.error = std::move(decoded.error);
            }
        }
    }
    if (!result.error.empty()) result.bytes.clear();
}

}  // namespace

struct WebTransfers::Impl {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<FetchRequest>> incoming;
    std::vector<std::shared_ptr<FetchRequest>> finished;
    size_t running = 0;  // taken by the worker, not finished yet
    std::uint64_t cancelGeneration = 0;  // CancelAll counts up; the worker then drops what runs
    bool stop = false;
    CURLM* multi = nullptr;
    std::thread thread;

    void Run() {
        std::list<Transfer> active;
        std::uint64_t seenGeneration = 0;
        while (true) {
            std::vector<std::shared_ptr<FetchRequest>> started;
            std::uint64_t generation = 0;
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                started.swap(incoming);
                running += started.size();
                generation = cancelGeneration;
            }
            if (generation != seenGeneration) {
                // Everything that ran before CancelAll; requests started after it are in `started`.
                for (auto& transfer : active) transfer.request->cancelled = true;
                seenGeneration = generation;
            }
            for (auto& request : started) {
                Transfer& transfer = active.emplace_back();
                transfer.request = std::move(request);
                transfer.easy = MakeEasy(transfer);
                if (!transfer.easy || curl_multi_add_handle(multi, transfer.easy) != CURLM_OK) {
                    transfer.request->result.error = "Cannot start the transfer";
                    Complete(active, transfer, !transfer.request->cancelled.load());
                }
            }
            for (auto it = active.begin(); it != active.end();) {
                auto next = std::next(it);
                if (it->request->cancelled.load()) {
                    curl_multi_remove_handle(multi, it->easy);
                    DropFinished(active, it, false);
                }
                it = next;
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
                const CURLcode code = message->data.result;
                curl_multi_remove_handle(multi, transfer->easy);
                const bool keep = !transfer->request->cancelled.load();
                if (keep && RetryWithGet(*transfer, code)) {
                    SwitchToFirstByteGet(*transfer);
                    if (curl_multi_add_handle(multi, transfer->easy) == CURLM_OK) continue;
                    transfer->request->result.error = "Cannot start the transfer";
                    Complete(active, *transfer, true);
                    continue;
                }
                if (keep) Finish(*transfer, code);
                Complete(active, *transfer, keep);
            }
            curl_multi_poll(multi, nullptr, 0, 250, nullptr);
        }
        for (auto& transfer : active) curl_multi_remove_handle(multi, transfer.easy);
    }

    void Complete(std::list<Transfer>& active, Transfer& transfer, bool keep) {
        for (auto it = active.begin(); it != active.end(); ++it) {
            if (&*it == &transfer) {
                DropFinished(active, it, keep);
                return;
            }
        }
    }

    void DropFinished(std::list<Transfer>& active, std::list<Transfer>::iterator it, bool keep) {
        std::shared_ptr<FetchRequest> request = std::move(it->request);
        active.erase(it);
        std::lock_guard lock(mutex);
        --running;
        if (keep) finished.push_back(std::move(request));
    }
};

WebTransfers::WebTransfers() : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

WebTransfers::~WebTransfers() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    curl_multi_wakeup(impl_->multi);
    impl_->thread.join();
    curl_multi_cleanup(impl_->multi);
}

void WebTransfers::Start(std::shared_ptr<FetchRequest> request) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(request));
    }
    curl_multi_wakeup(impl_->multi);
}

std::vector<std::shared_ptr<FetchRequest>> WebTransfers::TakeFinished() {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::shared_ptr<FetchRequest>> taken;
    taken.swap(impl_->finished);
    return taken;
}

bool WebTransfers::HasFinished() const {
    std::lock_guard lock(impl_->mutex);
    return !impl_->finished.empty();
}

size_t WebTransfers::Count() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->incoming.size() + impl_->running + impl_->finished.size();
}

void WebTransfers::Wake() { curl_multi_wakeup(impl_->multi); }

void WebTransfers::CancelAll() {
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& request : impl_->incoming) request->cancelled = true;
        impl_->incoming.clear();
        for (auto& request : impl_->finished) request->cancelled = true;
        impl_->finished.clear();
        ++impl_->cancelGeneration;
    }
    Wake();
}

}  // namespace Engine
