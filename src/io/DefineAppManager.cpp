#include "io/DefineAppManager.h"

#include "platform/core/StaticState.h"

std::string DefineAppManager::activeIdentifier;

namespace {
const bool registered = Engine::StaticState::Register([] { DefineAppManager::activeIdentifier.clear(); });
}

std::string DefineAppManager::GetID() {
    activeIdentifier = std::string();
    return activeIdentifier;
}
