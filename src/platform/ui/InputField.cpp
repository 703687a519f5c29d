#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Engine {

void InputField::Apply(std::string text, bool notify) {
    if (characterLimit > 0 && Utf8::Length(text) > characterLimit) text = Utf8::Left(text, characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    RefreshDisplay();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& text) { Apply(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Apply(text, false); }

void InputField::RefreshDisplay() const {
    if (Text* shown = textComponent.Get()) shown->text = text_;
    if (Graphic* hint = placeholder.Get()) hint->SetFadeAlpha(text_.empty() ? 1.0f : 0.0f);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    RefreshDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
    if (EventSystem* events = EventSystem::current.Get()) events->SetSelectedObject(GetObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerPress(const PointerEvent& event) {
    Selectable::OnPointerPress(event);
    ActivateInputField();
}

void InputField::OnSelect() {
    if (IsInteractable() && !readOnly) focused_ = true;
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter) || Input::GetKeyDown(Key::Escape)) {
        DeactivateInputField();
        if (EventSystem* events = EventSystem::current.Get(); events && events->GetSelectedObject() == GetObject())
            events->SetSelectedObject(nullptr);
        return;
    }
    std::string text = text_;
    if (Input::GetKeyDown(Key::Backspace)) Utf8::PopBack(text);
    for (char c : Input::GetInputString())
        if (c != '\n' && c != '\r') text += c;
    Apply(std::move(text), true);
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
}

}  // namespace Engine
