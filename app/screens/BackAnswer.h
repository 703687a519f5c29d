#pragma once
// A question shown outside the screen manager's dialogs (the configuration menu's compatibility
// question) names the button that back (Escape, a tablet's back key) presses while it is shown,
// so that back answers it instead of leaving it open over another screen.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace App {

class BackAnswer : public Engine::ComponentOf<BackAnswer> {
public:
    Engine::Ref<Engine::Button> answer;
};

}  // namespace App
