#pragma once
// Components keep the static state the system describes (an `instance`, shared settings). Each
// class registers a function that puts its statics back to their start values; test fixtures call
// ResetAll between tests so that no test sees another's state.
#include <functional>

namespace Engine::StaticState {

// Returns a token so it can be used to initialise a namespace-scope static:
//   static const bool registered = Engine::StaticState::Register([] { instance = nullptr; });
bool Register(std::function<void()> reset);
void ResetAll();

}  // namespace Engine::StaticState
