#pragma once
// Plays a script (Script.h) in the frame loop: one command after the other, each finishing in
// this frame or a later one. When the last command is done, or a command fails, it asks the
// runtime to quit; `Failed()` then says whether the run failed and `FailureText()` why.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script.h"
#include "placement/ElementHandleManager.h"
#include "platform/core/Component.h"

namespace Engine {
class ScriptedInput;
}

namespace Configuration {
class ChangeConfiguration;
}

namespace App {

class ProductLoader;

class ScriptRunner : public Engine::ComponentOf<ScriptRunner> {
public:
    // Wiring.
    Script script;
    ProductLoader* products = nullptr;
    Configuration::ChangeConfiguration* selections = nullptr;
    std::shared_ptr<Engine::ScriptedInput> input;  // none with a window
    int screenHeight = 0;
    // Switches the placement tool (the tool bar's toggles follow).
    std::function<void(Configurator::ElementHandleManager::Tool)> useTool;
    // Runs a snapping or spawning command; empty on success, otherwise why it failed.
    std::function<std::string(const ScriptCommand&)> placementCommand;
    // Asks for a screenshot at the end of this frame; the answer comes through ScreenshotDone.
    std::function<void(const std::string& path)> requestScreenshot;
    // Every log line so far (the app keeps them while a script runs).
    const std::vector<std::string>* logLines = nullptr;
    // Seconds wait-idle waits before the run fails.
    float idleTimeout = 60.0f;

    void ScreenshotDone(bool written);
    bool Finished() const { return finished_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& FailureText() const { return failure_; }

    // For the commands as they play (ScriptWords.h).
    // Ends the run as failed at the command's line.
    void Fail(const ScriptCommand& command, const std::string& reason);
    // A script's point (from the top-left corner) as the input counts it.
    Engine::Vector2 ToScreen(const Engine::Vector2& point) const;
    // The command begins again in the next frame (it could not start in this one).
    void BeginAgain() { started_ = false; }
    // Scratch of the command playing, set when it begins: frames left, seconds waited.
    int stepFrames = 0;
    float stepSeconds = 0.0f;

protected:
    void Update() override;

private:
    // True when the command is done; false to come back next frame.
    bool Step(const ScriptCommand& command);

    std::size_t next_ = 0;
    bool started_ = false;  // the current command has begun
    bool finished_ = false;
    std::string failure_;
};

}  // namespace App
