#pragma once
// Fetches the content of a location (see Location.h): a local file, a file URL, an archive entry
// or a web URL, as bytes, text or a decoded picture.
//
// Fetch() works the same for every kind: the callback runs later, on the main thread, inside
// DeliverFinished() (which the frame loop calls once per frame), never inside Fetch() itself.
// Web transfers run side by side on a background thread; local files and archive entries are
// read on the main thread when they are delivered. FetchNow() reads local locations at once.
// Fetch, Exists, DeliverFinished and CancelAll are for the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/FetchResult.h"

namespace Engine {

struct FetchRequest;
class WebTransfers;

class FetchHandle {
public:
    FetchHandle() = default;

    bool IsValid() const { return request_ != nullptr; }
    // True once the result was handed over (after the callback, if any, returned).
    bool IsDone() const;
    bool IsCancelled() const;
    // The callback will not run and a running web transfer is aborted. A cancelled fetch never
    // becomes done.
    void Cancel();
    // Complete once IsDone(); before that only its url may be read.
    const FetchResult& Result() const;

private:
    friend class Fetcher;
    explicit FetchHandle(std::shared_ptr<FetchRequest> request) : request_(std::move(request)) {}
    std::shared_ptr<FetchRequest> request_;
};

class Fetcher {
public:
    using Callback = std::function<void(const FetchResult&)>;

    explicit Fetcher(FetchOptions defaultOptions = {});
    ~Fetcher();  // cancels everything not delivered yet
    Fetcher(const Fetcher&) = delete;
    Fetcher& operator=(const Fetcher&) = delete;

    // The instance the frame loop delivers for.
    static Fetcher& Shared();

    const FetchOptions& DefaultOptions() const { return defaultOptions_; }
    void SetDefaultOptions(const FetchOptions& options) { defaultOptions_ = options; }

    FetchHandle Fetch(std::string url, Callback callback = {});
    FetchHandle Fetch(std::string url, const FetchOptions& options, Callback callback = {});

    // Local files and archive entries only; a web URL gives an error result (no network on the
    // calling thread).
    static FetchResult FetchNow(std::string_view url, const FetchOptions& options = {});

    // Whether a file is there: answered at once for local files and archive entries (folders count
    // as missing); nullopt for web URLs, which cannot be checked at once.
    static std::optional<bool> ExistsNow(std::string_view url);
    // The same answer through DeliverFinished: local ones checked now and handed over later, web
    // URLs with a HEAD request (true for a final status below 300). A server that refuses HEAD
    // (405, 501) is asked for the first byte with a GET (Range: bytes=0-0, the body dropped); a
    // 416 to that range means an empty file, which is there.
    FetchHandle Exists(std::string url, std::function<void(bool)> callback);

    // Hands every result finished before this call to its callback, in the order the fetches were
    // started. Fetches started by those callbacks wait for the next call. Returns how many were
    // handed over. An exception out of a callback is logged and does not stop the others.
    size_t DeliverFinished();
    // Whether DeliverFinished would hand anything over now.
    bool HasFinished() const;
    // Fetches started and neither delivered nor cancelled.
    size_t PendingCount() const;
    void CancelAll();

private:
    FetchHandle Start(std::shared_ptr<FetchRequest> request);

    FetchOptions defaultOptions_;
    std::uint64_t nextSequence_ = 1;
    std::vector<std::shared_ptr<FetchRequest>> local_;
    std::shared_ptr<WebTransfers> transfers_;  // started with the first web fetch
};

}  // namespace Engine
