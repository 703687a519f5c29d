#pragma once
// Internal to the fetcher: the background thread that runs every web transfer side by side.
// Finished requests wait in a queue until the main thread takes them; cancelled ones are aborted
// and never queued. No log lines come from the worker thread.
#include <memory>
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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
