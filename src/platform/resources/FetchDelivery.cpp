#include "platform/resources/FetchDelivery.h"

#include "platform/core/Runtime.h"

namespace Engine {

int FetchDelivery::Install(Runtime& runtime, Fetcher& fetcher) {
    return runtime.AddFrameHook(FramePhase::BeforeUpdate, [&fetcher] { fetcher.DeliverFinished(); });
}

Until FetchDelivery::Finished(FetchHandle handle) {
    return Until{[handle] { return handle.IsDone() || handle.IsCancelled() || !handle.IsValid(); }};
}

}  // namespace Engine
