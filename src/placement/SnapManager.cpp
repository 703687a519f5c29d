/*
 * Keeps the snap handler and its toggle in the same on/off state, leaving alone whichever already
 * matches.
 */
#include "placement/SnapManager.h"

#include "placement/SnapHandler.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Toggle.h"

namespace Snaploom {

using namespace Engine;

void SnapManager::Start() {
    // A toggle assigned beforehand wins. This comes before SetSnapState, which would otherwise
    // have no toggle to set to off.
    if (!toggle) toggle = GetObject()->GetComponent<Toggle>();
    SetSnapState(false);
}

void SnapManager::SetSnapState(bool state) {
    Log::Info(std::string("SetSnapState to ") + (state ? "True" : "False"));
    if (SnapHandler* handler = SnapHandler::instance.Get(); handler && handler->IsEnabled() != state) handler->SetEnabled(state);
    // Set last: the toggle's notification comes back here and finds nothing left to change.
    if (Toggle* shown = toggle.Get(); shown && shown->IsOn() != state) shown->SetIsOn(state);
}

void SnapManager::AssertToggleState() {
    if (SnapHandler* handler = SnapHandler::instance.Get()) handler->UpdateState();
}

}  // namespace Snaploom
