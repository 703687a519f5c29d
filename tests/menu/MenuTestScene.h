#pragma once
// Scene helpers for the menu tests: a runtime with scripted input, toggles under groups, and a
// stand-in for the catalogue button.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "menu/ICatalogueButton.h"
#include "params/StringParameters.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Toggle.h"

// Implements what the groups read from a catalogue button.
class FakeCatalogueButton : public Engine::ComponentOf<FakeCatalogueButton>, public Quorvel::ICatalogueButton {
public:
    std::vector<Quorvel::DynamicParameters::StringParameters> buttonParameters;
    std::string parameterToDisplay = "ref";

    const std::vector<Quorvel::DynamicParameters::StringParameters>& GetButtonParameters() const override {
        return buttonParameters;
    }
    const std::string& GetParameterToDisplay() const override { return parameterToDisplay; }
};

// Runs a function in its Update (work done inside a frame).
class FrameWork : public Engine::ComponentOf<FrameWork> {
public:
    std::function<void()> work;

protected:
    void Update() override {
        if (work) work();
        work = nullptr;
    }
};

struct MenuScene {
    Engine::Runtime runtime;
    std::shared_ptr<Engine::ScriptedInput> input = std::make_shared<Engine::ScriptedInput>();

    MenuScene() {
        Engine::Input::SetSource(input);
        Engine::Input::Install(runtime);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60.0f);
    }
    // Long enough for the pending reports (0.01 s) to be made.
    void Settle() { Step(3); }

    // Runs `work` inside the next frame's Update.
    void InFrame(std::function<void()> work) {
        auto* runner = Engine::CreateObject("Work")->AddComponent<FrameWork>();
        runner->work = std::move(work);
        Step();
        Engine::Destroy(runner->GetObject());
    }

    template <class T = Engine::Toggle>
    static T* AddToggle(Engine::SceneObject* parent, const std::string& name) {
        return Engine::CreateObject(name, parent)->template AddComponent<T>();
    }

    // One parameter row: (column, value) pairs in order.
    using Row = std::vector<std::pair<std::string, std::string>>;

    // A catalogue button on a new object `name`, with `rows` and the displayed column `display`.
    static FakeCatalogueButton* AddCatalogueButton(Engine::SceneObject* parent, const std::string& name,
                                                   const std::vector<Row>& rows, const std::string& display = "ref") {
        auto* button = Engine::CreateObject(name, parent)->AddComponent<FakeCatalogueButton>();
        for (const Row& cells : rows) {
            Quorvel::DynamicParameters::StringParameters row;
            for (const auto& [column, value] : cells) row.Register(column, value);
            button->buttonParameters.push_back(row);
        }
        button->parameterToDisplay = display;
        return button;
    }

    // A catalogue button object named after its caption, showing `value` under "ref", with its
    // toggle on the child "Button".
    static Engine::Toggle* AddCatalogueEntry(Engine::SceneObject* parent, const std::string& value) {
        FakeCatalogueButton* button = AddCatalogueButton(parent, value, {{{"ref", value}, {"label", "Label " + value}}});
        return AddToggle(button->GetObject(), "Button");
    }
};
