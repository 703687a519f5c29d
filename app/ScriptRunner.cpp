#include "ScriptRunner.h"

#include "ScriptWords.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace App {

Engine::Vector2 ScriptRunner::ToScreen(const Engine::Vector2& point) const {
    // Scripts count from the top-left corner; the input counts from the bottom-left.
    return {point.x, static_cast<float>(screenHeight) - point.y};
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason) {
    failure_ = script.file + ":" + std::to_string(command.line) + ": " + reason;
    Engine::Log::Error("Script failed: " + failure_);
    finished_ = true;
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->RequestQuit();
}

void ScriptRunner::ScreenshotDone(bool written) {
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
        if (!Step(command)) return;
        if (finished_) return;
        ++next_;
        started_ = false;
    }
    if (!finished_ && next_ >= script.commands.size()) {
        finished_ = true;
        Engine::Log::Info("Script done: " + script.file);
        if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->RequestQuit();
    }
}

bool ScriptRunner::Step(const ScriptCommand& command) {
    const bool first = !started_;
    started_ = true;
    const ScriptWord* word = FindScriptWord(command.name);
    if (!word || !word->play) {
        Fail(command, "unknown command '" + command.name + "'");
        return false;
    }
    return word->play(*this, command, first);
}

}  // namespace App
