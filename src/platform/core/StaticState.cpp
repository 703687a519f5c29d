#include "platform/core/StaticState.h"

#include <vector>

namespace Engine::StaticState {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetAll() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace Engine::StaticState
