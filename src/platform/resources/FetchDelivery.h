#pragma once
// Plugs a fetcher into the frame loop: its finished results are handed over once per frame in the
// BeforeUpdate phase, so callbacks (and routines waiting on a fetch) see them before Update.
#include "platform/core/Routine.h"
#include "platform/resources/Fetcher.h"

namespace Engine {

class Runtime;

class FetchDelivery {
public:
    // Returns the hook id for Runtime::RemoveFrameHook. The fetcher must outlive the hook (the
    // shared one lives as long as the program).
    static int Install(Runtime& runtime, Fetcher& fetcher = Fetcher::Shared());

    // In a routine: co_await FetchDelivery::Finished(handle) resumes once the fetch was delivered
    // (or cancelled), then handle.Result() holds the outcome.
    static Until Finished(FetchHandle handle);
};

}  // namespace Engine
