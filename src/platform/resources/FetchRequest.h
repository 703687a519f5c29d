#pragma once
// Internal to the fetcher: one request shared by its handle, the fetcher and the web worker.
// Ownership of `result` passes from the worker to the main thread through the worker's finished
// queue (under its mutex); `cancelled` may be set from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/resources/FetchResult.h"
#include "platform/resources/Location.h"

namespace Engine {

class WebTransfers;

struct FetchRequest {
    std::uint64_t sequence = 0;
    std::string url;
    FetchOptions options;
    Location location;
    bool headOnly = false;  // existence check: a HEAD request on the web
    std::optional<bool> localAnswer;  // existence check of a local location, answered at once
    std::function<void(const FetchResult&)> callback;  // main thread only
    FetchResult result;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::weak_ptr<WebTransfers> transfers;  // set for web requests, to wake the worker on Cancel
};

}  // namespace Engine
