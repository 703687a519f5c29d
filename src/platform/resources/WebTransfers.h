#pragma once
// Internal to the fetcher: the background thread that runs every web transfer side by side.
// Finished requests wait in a queue until the main thread takes them; cancelled ones are aborted
// and never queued. No log lines come from the worker thread. An existence check (HEAD) that the
// server refuses with 405 or 501 is asked again as a GET of the first byte, whose body is dropped.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/resources/FetchRequest.h"

namespace Engine {

class WebTransfers {
public:
    WebTransfers();
    ~WebTransfers();  // aborts what is still running and joins the thread
    WebTransfers(const WebTransfers&) = delete;
    WebTransfers& operator=(const WebTransfers&) = delete;

    void Start(std::shared_ptr<FetchRequest> request);
    std::vector<std::shared_ptr<FetchRequest>> TakeFinished();
    bool HasFinished() const;
    // Started and not yet taken (finished ones waiting in the queue included).
    size_t Count() const;
    // Makes the worker look at its requests again (after a cancellation).
    void Wake();
    void CancelAll();

    // The protocols a transfer of `url` may use, redirections included: "https" for an https URL,
    // so that a request meant for TLS never goes on in the clear; "http,https" for an http one.
    static const char* AllowedProtocols(std::string_view url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
