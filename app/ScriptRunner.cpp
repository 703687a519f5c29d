/*
 * Each frame, Update feeds the command at next_ to Step until one answers false or the run ends,
 * so commands that finish at once play back to back within a frame. started_ carries across frames
 * whether the current command has begun; it has to be cleared whenever next_ moves, or the next
 * command would skip its opening work. A screenshot is the exception: Step answers false for it,
 * and ScreenshotDone moves the script on. Errors meet in Fail, which sets finished_ and so stops
 * both Update and the loop inside it.
 */
#include "ScriptRunner.h"

#include "ProductLoader.h"
#include "InterfaceCommands.h"
#include "PhotoCommands.h"
#include "SceneCommands.h"
#include "ProjectCommands.h"
#include "ScreenCommands.h"
#include "ProjectScene.h"
#include "SystemScene.h"
#include "TransferCommands.h"
#include "io/DeviceImageHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "product/ChangeConfiguration.h"

namespace App {

using Kind = ScriptCommand::Kind;

// Only y is flipped, so screenHeight must hold the real display height before input plays: with
// 1080, the point (200, 100) becomes (200, 980).
Engine::Vector2 ScriptRunner::ToScreen(const Engine::Vector2& point) const {
    // Scripts count from the top-left corner; the input counts from the bottom-left.
    return {point.x, static_cast<float>(screenHeight) - point.y};
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason) {
    // Failed() tests whether this text is empty. The separators keep it non-empty even when the
    // reason is blank.
    failure_ = script.file + ":" + std::to_string(command.line) + ": " + reason;
    Engine::Log::Error("Script failed: " + failure_);
    finished_ = true;
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->RequestQuit();
}

// Moves next_ without checking which command stands there, so it must be called once for each
// screenshot command, while that command is current. After a failed write next_ stays, so the
// message carries the screenshot's own line.
void ScriptRunner::ScreenshotDone(bool written) {
    screenshotPending_ = false;
    if (!written && next_ < script.commands.size()) Fail(script.commands[next_], "the screenshot was not written");
    else if (written) {
        ++next_;
        started_ = false;
    }
}

void ScriptRunner::Update() {
    if (finished_) return;
    while (next_ < script.commands.size() && !finished_) {
        const ScriptCommand& command = script.commands[next_];
        // started_ stays set here, so the next frame's Step continues the command instead of
        // beginning it again.
        if (!Step(command)) return;
        // Several cases in Step call Fail and still return true; this check keeps such a command
        // from being counted as done.
        if (finished_) return;
        ++next_;
        started_ = false;
    }
    // Also reached by an empty script in its first frame, and in the frame after a closing
    // screenshot was written.
    if (!finished_ && next_ >= script.commands.size()) {
        finished_ = true;
        Engine::Log::Info("Script done: " + script.file);
        if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->RequestQuit();
    }
}

bool ScriptRunner::Step(const ScriptCommand& command) {
    // The flag is raised before the switch, so a case that finds it cannot begin yet has to lower
    // it again itself.
    const bool first = !started_;
    started_ = true;
    switch (command.kind) {
        case Kind::Product:
            Engine::Log::Info("Script: product " + command.text);
            if (products) products->Load(command.text);
            return true;
        case Kind::Frames:
            if (first) framesLeft_ = command.count;
            // The test comes before the decrement: a count of 2 answers false at 2 and 1 and true
            // at 0, letting two frames pass. A count of 0 is done at once.
            return framesLeft_-- <= 0;
        case Kind::WaitIdle:
            if (first) waited_ = 0.0f;
            // All the loaders must be quiet in the same frame. A missing product loader counts as
            // quiet.
            if (SystemScene::Idle() && !(products && products->IsLoading()) && !ProjectScene::IsBusy() &&
                !DeviceImageHandler::TakingCameraPhoto())
                return true;
            // Time is added only after a busy check, so a scene that is already idle passes even
            // with a timeout of zero.
            waited_ += Engine::Time::deltaTime();
            if (waited_ > idleTimeout) Fail(command, "wait-idle: still loading after " + std::to_string(static_cast<int>(idleTimeout)) + " s");
            return false;
        case Kind::Screenshot:
            if (first) {
                // Set ahead of the request, so that an answer given during the call is not
                // overwritten.
                screenshotPending_ = true;
                if (requestScreenshot) requestScreenshot(command.text);
            }
            // ScreenshotDone moves on (or fails) at the end of the frame.
            return false;
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Touch:
        case Kind::TouchDrag:
        case Kind::Key:
            if (!input) {
                Fail(command, "input commands need the headless display");
                return false;
            }
            // The whole gesture is scripted in the command's first frame, with NextFrame between
            // its steps; later calls only wait for the input to run dry. Scripting it again each
            // frame would repeat the gesture and keep the input busy.
            if (first) {
                if (command.kind == Kind::Tap) {
                    input->Click(ToScreen(command.from));
                } else if (command.kind == Kind::Touch) {
                    input->Tap(0, ToScreen(command.from));
                } else if (command.kind == Kind::TouchDrag) {
                    const Engine::Vector2 from = ToScreen(command.from), to = ToScreen(command.to);
                    input->TouchBegan(0, from);
                    for (int i = 1; i <= command.count; ++i) {
                        // With a count of 4, t runs 0.25, 0.5, 0.75, 1, so the last move already
                        // lies on the end point before the finger lifts. A count of 0 skips the
                        // loop and its division, and the touch ends at the target directly.
                        const float t = static_cast<float>(i) / static_cast<float>(command.count);
                        input->NextFrame().TouchMoved(0, from + (to - from) * t);
                    }
                    input->NextFrame().TouchEnded(0, to);
                } else if (command.kind == Kind::Drag) {
                    const Engine::Vector2 from = ToScreen(command.from), to = ToScreen(command.to);
                    input->Press(from);
                    for (int i = 1; i <= command.count; ++i) {
                        // Same steps as the touch drag, with the pointer: from x 100 to x 300 in 4
                        // moves gives 150, 200, 250, 300.
                        const float t = static_cast<float>(i) / static_cast<float>(command.count);
                        input->NextFrame().Move(from + (to - from) * t);
                    }
                    input->NextFrame().Release(to);
                } else {
                    input->KeyStroke(command.key);
                }
                input->NextFrame();
            }
            return input->IsIdle();
        case Kind::ProjectNew:
        case Kind::ProjectOpen:
        case Kind::ProjectSave:
        case Kind::ElementAdd:
        case Kind::Configuration:
        case Kind::ElementEdit:
        case Kind::ElementClone:
        case Kind::ElementDelete: {
            // A project command starts once the elements being added or restored are in the
            // scene, and ends once those it asks for are.
            if (first) {
                if (ProjectScene::IsBusy()) {
                    // Without this the next frame would see the command as begun, skip
                    // RunProjectCommand and report it done as soon as the scene is quiet.
                    started_ = false;
                    return false;
                }
                const std::string failure = RunProjectCommand(command);
                if (!failure.empty()) Fail(command, failure);
            }
            return !ProjectScene::IsBusy();
        }
        case Kind::TapText:
        case Kind::TouchText:
        case Kind::Back:
        case Kind::Type:
        case Kind::Screen:
        case Kind::Show:
        case Kind::LayoutCheck:
            // Screen, Show and LayoutCheck also play without scripted input, so RunScreenCommand
            // can receive a null input for these three.
            if (command.kind != Kind::Screen && command.kind != Kind::Show && command.kind != Kind::LayoutCheck && !input) {
                Fail(command, "input commands need the headless display");
                return false;
            }
            if (first) {
                const std::string failure = RunScreenCommand(command, input.get());
                if (!failure.empty()) {
                    Fail(command, failure);
                    return false;
                }
                if (input) input->NextFrame();
            }
            // Without input there is nothing to wait for, and the command ends in its first frame.
            return !input || input->IsIdle();
        case Kind::Photo:
        case Kind::PhotoMove:
        case Kind::PhotoScale:
        case Kind::Export:
        case Kind::Drop:
        case Kind::Sun:
        case Kind::Snapshot:
        case Kind::Capture: {
            const std::string failure = RunPhotoCommand(command);
            if (!failure.empty()) Fail(command, failure);
            return true;
        }
        case Kind::Scene: {
            const std::string failure = RunSceneCommand(command);
            if (!failure.empty()) Fail(command, failure);
            return true;
        }
        case Kind::Interface: {
            const std::string failure = RunInterfaceCommand(command);
            if (!failure.empty()) Fail(command, failure);
            return true;
        }
        case Kind::Tool:
            Engine::Log::Info("Script: tool " + command.text);
            if (useTool) useTool(command.tool);
            return true;
        case Kind::Placement: {
            // With no handler wired, the fixed text becomes the failure itself, so the script
            // stops here instead of passing over the command.
            const std::string failure = placementCommand ? placementCommand(command) : "placement commands need the 3D scene";
            if (!failure.empty()) Fail(command, failure);
            return true;
        }
        case Kind::Transfer: {
            if (first) StartTransfer(command);
            std::string failure;
            // The failure text is looked at only once the transfer has stopped running; until then
            // the command comes back each frame.
            if (TransferRunning(failure)) return false;
            if (!failure.empty()) Fail(command, failure);
            return true;
        }
        case Kind::Select:
            Engine::Log::Info("Script: select " + command.id + " " + command.text);
            if (!selections) {
                Fail(command, "select needs the 3D scene");
                return false;
            }
            selections->ApplySelection(command.id, command.text);
            return true;
        case Kind::Selections: {
            if (!selections) {
                Fail(command, "selections needs the 3D scene");
                return false;
            }
            const auto& recorded = selections->selectedParameterList;
            Engine::Log::Info("Selections recorded: " + std::to_string(recorded.idList.size()));
            // Ids and values are matched by index, and the shorter list sets the end. Only the
            // first value of each entry is logged, or an empty text if it has none.
            for (std::size_t i = 0; i < recorded.idList.size() && i < recorded.valuesList.size(); ++i) {
                const auto& values = *recorded.valuesList[i].list;
                Engine::Log::Info("Selection " + recorded.idList[i] + " = " + (values.empty() ? std::string() : values.front()));
            }
            for (std::size_t i = 0; i < selections->waitingList.idList.size(); ++i)
                Engine::Log::Info("Selection waiting " + selections->waitingList.idList[i] + " = " + selections->waitingList.valuesList[i]);
            return true;
        }
        case Kind::Log: {
            bool found = false;
            if (logLines)
                for (const std::string& line : *logLines) found = found || line.find(command.text) != std::string::npos;
            // The search runs once and does not wait: a line logged later does not count, so a
            // script must place its waits before this command. Any part of a line may match, and
            // without a log list the command fails.
            if (!found) Fail(command, "no log line so far contains \"" + command.text + "\"");
            return true;
        }
    }
    return true;
}

}  // namespace App
