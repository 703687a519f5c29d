#pragma once
// Components shared by the engine core tests: a recorder that writes each lifecycle step into a
// journal, with optional actions run at those steps.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace CoreTest {

using Journal = std::vector<std::string>;

class Recorder : public Engine::ComponentOf<Recorder> {
public:
    Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onEnable;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onLateUpdate;
    std::function<void(Recorder&)> onDisable;
    std::function<void(Recorder&)> onDestroy;

    const std::string& Label() const { return label_; }
    void Note(const std::string& text) { journal_->push_back(label_ + "." + text); }

protected:
    void Awake() override { Step("Awake", onAwake); }
    void OnEnable() override { Step("OnEnable", onEnable); }
    void Start() override { Step("Start", onStart); }
    void Update() override { Step("Update", onUpdate); }
    void LateUpdate() override { Step("LateUpdate", onLateUpdate); }
    void OnDisable() override { Step("OnDisable", onDisable); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }

private:
    void Step(const char* what, const std::function<void(Recorder&)>& action) {
        journal_->push_back(label_ + "." + what);
        // A copy: the action may destroy this component.
        if (!action) return;
        const auto copy = action;
        copy(*this);
    }

    Journal* journal_;
    std::string label_;
};

// A component without lifecycle work, for searches by type.
class Marker : public Engine::ComponentOf<Marker> {
public:
    explicit Marker(std::string label = {}) : label(std::move(label)) {}
    std::string label;
};

inline Recorder* AddRecorder(Engine::SceneObject* object, Journal& journal, const std::string& label) {
    return object->AddComponent<Recorder>(&journal, label);
}

}  // namespace CoreTest
