#include "platform/core/PageMessages.h"

namespace Engine::PageMessages {

void SetHandler(Handler) {}
void DeliverPending() {}

}  // namespace Engine::PageMessages
