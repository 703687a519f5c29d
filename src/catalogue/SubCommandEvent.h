#pragma once
// The event that carries one SQL piece: its clause, its piece id and the piece ("" removes it).
#include <string>

#include "catalogue/CommandElementType.h"
#include "platform/core/Event.h"

namespace Quorvel::Database {

using SubCommandEvent = Engine::Event<CommandElementType, const std::string&, const std::string&>;

// Components that say "when it has subscribers" skip both the work and the event without one.
template <class... Args>
bool HasSubscribers(const Engine::Event<Args...>& event) {
    return event.GetPersistentEventCount() + event.GetListenerCount() > 0;
}

}  // namespace Quorvel::Database
