#pragma once
// A one-line text entry. A press focuses it (it becomes the selected object); while focused the
// frame's typed text is appended, Backspace removes the last character, Return or Escape ends the
// edit, and so does selecting something else. onValueChanged follows every change of the text,
// onEndEdit carries the text when an edit ends. The text component shows the text, the
// placeholder shows while it is empty.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Text;

class InputField : public ComponentOf<InputField, Selectable>, public ISelectHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (counted in characters, not bytes)
    bool readOnly = false;

    const std::string& GetText() const { return text_; }
    // Replaces the text (cut to the limit) and notifies onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerPress(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(std::string text, bool notify);
    void RefreshDisplay() const;

    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
