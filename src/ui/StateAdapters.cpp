/*
 * Derives states from texts, from an object's own activity and from the platform chosen at compile
 * time, and passes them on as events or as another object's visibility. The platform components
 * both start from CurrentPlatform: one compares its name with a list, the other picks one event
 * per platform.
 */
#include "ui/StateAdapters.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/InputField.h"

namespace Configurator {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text of blanks only ends here; substr would throw on a start of npos.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool TextdrivenState::StateOf(const std::string& given) const {
    const std::string text = Trim(given), condition = Trim(textConditionForFalse);
    // An empty text passes only when characters are counted against an empty condition; useContent
    // plays no part.
    if (text.empty()) return useCharacterCount && condition.empty();
    const bool longEnough = !useCharacterCount || text.size() >= condition.size();
    if (!longEnough) return false;
    // rfind from position 0 tests the beginning only. With condition "abc" and both options on,
    // "ab" fails on length, "abcd" fails on its beginning and "xyz" passes. An empty condition
    // matches every beginning, so useContent then rejects any text.
    return !useContent || text.rfind(condition, 0) != 0;
}

void TextdrivenState::UpdateState(const std::string& text) { onStateChanged.Invoke(StateOf(text)); }

void InputFieldEventsProxy::LaunchContentChangedEvent(const std::string& txt) {
    Engine::InputField* field = inputfield.Get();
    if (!field) return;
    field->SetText(txt);
    // Listeners get the text read back from the field, not the argument.
    field->onEndEdit.Invoke(field->GetText());
}

void LinkUI::Link() {
    linked = true;
    // The object may already be active, in which case no OnEnable follows, so the state is matched
    // at once.
    if (linkedUI) linkedUI->SetActive(GetObject()->activeInHierarchy());
}

void LinkUI::OnEnable() {
    if (linked && linkedUI) linkedUI->SetActive(true);
}

void LinkUI::OnDisable() {
    if (linked && linkedUI) linkedUI->SetActive(false);
}

RunningPlatform CurrentPlatform() {
#if defined(__EMSCRIPTEN__)
    return RunningPlatform::WebGL;
#elif defined(__ANDROID__)
    return RunningPlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE)
    return RunningPlatform::IOS;
#else
    return RunningPlatform::Standalone;
#endif
}

std::string PlatformName(RunningPlatform platform) {
    switch (platform) {
        case RunningPlatform::Standalone: return "Standalone";
        case RunningPlatform::Android: return "Android";
        case RunningPlatform::IOS: return "IOS";
        case RunningPlatform::WebGL: return "WebGL";
    }
    return "Standalone";
}

void PlatformEvent::Start() {
    const std::string name = PlatformName(CurrentPlatform());
    onPlatformEvent.Invoke(name);
    const bool listed = std::find(platforms.begin(), platforms.end(), name) != platforms.end();
    // The comparison is exact, including case. An empty list counts as not listed, which gives
    // false, or true with invertBool.
    isSpecifiedPlatformEvent.Invoke(invertBool ? !listed : listed);
}

// Raise does not look at linkedEvent, so a direct call raises the platform's event at any moment.
void BuildTargetHandler::Raise() {
    switch (CurrentPlatform()) {
        case RunningPlatform::Standalone: onStandalone.Invoke(); break;
        case RunningPlatform::Android: onAndroid.Invoke(); break;
        case RunningPlatform::IOS: onIOS.Invoke(); break;
        case RunningPlatform::WebGL: onWebGL.Invoke(); break;
    }
}

void BuildTargetHandler::Awake() {
    if (linkedEvent == EventType::WakeUp) Raise();
}
void BuildTargetHandler::Start() {
    if (linkedEvent == EventType::Start) Raise();
}
void BuildTargetHandler::OnEnable() {
    if (linkedEvent == EventType::Enable) Raise();
}
void BuildTargetHandler::OnDisable() {
    if (linkedEvent == EventType::Disable) Raise();
}

}  // namespace Configurator
