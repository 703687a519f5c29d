#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

TEST(InputFieldTest, TapFocusesTypingEditsReturnEnds) {
    UiScene scene;
    SceneObject* object = UiScene::Panel("Name", scene.canvas, {100, 100, 400, 60});
    auto* field = object->AddComponent<InputField>();
    auto* shown = UiScene::Box("Text", object, {0, 0, 400, 60})->AddComponent<Text>();
    field->textComponent = shown;
    field->characterLimit = 8;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&changes](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&ends](const std::string& t) { ends.push_back(t); });

    scene.input->Text("ignored").NextFrame();  // not focused yet
    scene.input->Tap(1, {150, 120}).NextFrame();
    scene.input->Text("Jardiné").NextFrame();
    scene.input->KeyStroke(Key::Backspace).NextFrame();
    scene.input->Text("e 2024").NextFrame();
    scene.input->KeyStroke(Key::Return);
    scene.Step(7);

    EXPECT_EQ(field->GetText(), "Jardine ");
    EXPECT_EQ(shown->text, "Jardine ");
    EXPECT_EQ(changes, (std::vector<std::string>{"Jardiné", "Jardin", "Jardine "}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Jardine "}));
    EXPECT_FALSE(field->IsFocused());

    // Tapping elsewhere also ends an edit.
    scene.input->Tap(1, {150, 120}).NextFrame().Text("!").NextFrame().Tap(1, {900, 900});
    scene.Step(5);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(field->GetText(), "Jardine ");
}

}  // namespace
