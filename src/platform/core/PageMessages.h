#pragma once
// Messages the browser page sends to the app (the steps of a drop of files on the page). The page
// queues them, and the frame loop hands them over between frames: a call into the app while the
// loop waits for the page's next frame would write over the waiting frames' stack. Outside the
// browser no page sends anything.
#include <functional>
#include <string>

namespace Engine::PageMessages {

using Handler = std::function<void(const std::string& message, const std::string& argument)>;

void SetHandler(Handler handler);
// Hands every queued message to the handler, in order; the frame loop calls it between frames.
void DeliverPending();

}  // namespace Engine::PageMessages
