/*
 * Defines the basic script commands as entries in a word table. Each entry pairs a parser, which
 * checks the text after the word and stores it in a ScriptCommand, with a player, which acts on
 * the ScriptRunner. A parser returns an empty string on success and the reason otherwise. A player
 * returns true once its command is done; those that last several frames use `first` to start their
 * work once and keep their progress in the runner or its input queue.
 */
#include "CoreCommands.h"

#include <vector>

#include "PlacementTools.h"
#include "ProductLoader.h"
#include "ProjectScene.h"
#include "ScriptRunner.h"
#include "ScriptText.h"
#include "SystemScene.h"
#include "io/DeviceImageHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "product/ChangeConfiguration.h"

namespace App {

namespace {

// Reads `count` numbers and nothing more; the reason on failure.
std::string ReadNumbers(std::string rest, std::vector<float>& numbers, int count) {
    // `rest` is a copy, so words can be taken off it without touching the caller's text. For a
    // count of 2, "10 20" passes, "10" gives "needs 2 numbers" and "10 20 30" gives "unexpected
    // '30' after 2 numbers".
    for (int i = 0; i < count; ++i) {
        const std::string word = TakeWord(rest);
        float value = 0.0f;
        if (word.empty()) return "needs " + std::to_string(count) + " numbers";
        if (!ReadFloat(word, value)) return "'" + word + "' is not a number";
        numbers.push_back(value);
    }
    if (!rest.empty()) return "unexpected '" + rest + "' after " + std::to_string(count) + " numbers";
    return {};
}

// Shared by tap and touch, hence the command's own name in front of the reason. `from` and `to`
// get the same point, so neither is left unset.
std::string ReadPoint(const std::string& rest, ScriptCommand& command) {
    std::vector<float> numbers;
    if (std::string reason = ReadNumbers(rest, numbers, 2); !reason.empty()) return command.name + " " + reason;
    command.from = command.to = Engine::Vector2(numbers[0], numbers[1]);
    return {};
}

// Takes five numbers: the start x and y, the end x and y, then the number of frames the movement
// lasts.
std::string ReadStroke(const std::string& rest, ScriptCommand& command) {
    std::vector<float> numbers;
    if (std::string reason = ReadNumbers(rest, numbers, 5); !reason.empty()) return command.name + " " + reason;
    command.from = Engine::Vector2(numbers[0], numbers[1]);
    command.to = Engine::Vector2(numbers[2], numbers[3]);
    command.count = static_cast<int>(numbers[4]);
    // All five numbers are read as floats, so a fraction shows up by converting back: 2.5 becomes
    // 2, which differs and is refused. At least one frame is needed because Stroke divides by the
    // count and makes one move per frame.
    if (static_cast<float>(command.count) != numbers[4] || command.count < 1) return command.name + " needs a whole number of frames >= 1";
    return {};
}

// Queues the command's input when it begins, and is done once the input has been played.
using QueueInput = void (*)(ScriptRunner& runner, Engine::ScriptedInput& input, const ScriptCommand& command);
// Wraps a queueing function into a player. The whole input is queued on the first call; later
// calls only ask whether it has been played, since queueing again would repeat the gesture. The
// function is a plain pointer, so the lambdas passed in cannot capture anything and get all they
// need as parameters.
ScriptWord::Play PlayInput(QueueInput queue) {
    return [queue](ScriptRunner& runner, const ScriptCommand& command, bool first) {
        if (!runner.input) {
            runner.Fail(command, "input commands need the headless display");
            return false;
        }
        if (first) {
            queue(runner, *runner.input, command);
            // Moves the queue on by a frame, past the command's last event, as Stroke does between
            // its own events.
            runner.input->NextFrame();
        }
        return runner.input->IsIdle();
    };
}

// A press (or finger) moved from `from` to `to` over the command's frames, then lifted.
template <typename Begin, typename Move, typename End>
void Stroke(ScriptRunner& runner, Engine::ScriptedInput& input, const ScriptCommand& command, Begin begin, Move move, End end) {
    // Script coordinates are converted once, before anything is queued, so the entire stroke uses
    // the screen mapping of that moment.
    const Engine::Vector2 from = runner.ToScreen(command.from), to = runner.ToScreen(command.to);
    begin(input, from);
    for (int i = 1; i <= command.count; ++i) {
        // Starts at 1 so that the first move already leaves the start point. With a count of 4, t
        // is 0.25, 0.5, 0.75 and 1: the last move reaches the end point, and the lift follows
        // there one frame later.
        const float t = static_cast<float>(i) / static_cast<float>(command.count);
        move(input.NextFrame(), from + (to - from) * t);
    }
    end(input.NextFrame(), to);
}

// Only starts the load and finishes at once. A script that needs the product on screen has to
// follow it with wait-idle, which checks the same loader.
bool PlayProduct(ScriptRunner& runner, const ScriptCommand& command, bool) {
    Engine::Log::Info("Script: product " + command.text);
    if (runner.products) runner.products->Load(command.text);
    return true;
}

bool PlayFrames(ScriptRunner& runner, const ScriptCommand& command, bool first) {
    if (first) runner.stepFrames = command.count;
    // Compares before decreasing. A count of 2 gives false, false, then true on the third call; a
    // count of 0 is done on the first call.
    return runner.stepFrames-- <= 0;
}

// Done as soon as the system scene is idle and no product load, project work or camera photo is
// under way. This is tested before time is added, so a command that finds everything idle ends on
// its first call. The timeout adds up frame times and restarts from zero for each wait-idle.
bool PlayWaitIdle(ScriptRunner& runner, const ScriptCommand& command, bool first) {
    if (first) runner.stepSeconds = 0.0f;
    if (SystemScene::Idle() && !(runner.products && runner.products->IsLoading()) && !ProjectScene::IsBusy() &&
        !DeviceImageHandler::TakingCameraPhoto())
        return true;
    runner.stepSeconds += Engine::Time::deltaTime();
    if (runner.stepSeconds > runner.idleTimeout)
        runner.Fail(command, "wait-idle: still loading after " + std::to_string(static_cast<int>(runner.idleTimeout)) + " s");
    return false;
}

bool PlayScreenshot(ScriptRunner& runner, const ScriptCommand& command, bool first) {
    // Requested on the first call only; the command stays current afterwards, and asking each time
    // would repeat the request.
    if (first && runner.requestScreenshot) runner.requestScreenshot(command.text);
    // ScreenshotDone moves on (or fails) at the end of the frame.
    return false;
}

// Checks once, without waiting, the lines logged up to now. The match is a plain, case-sensitive
// substring, and having no log to search counts as not found.
bool PlayLog(ScriptRunner& runner, const ScriptCommand& command, bool) {
    bool found = false;
    if (runner.logLines)
        for (const std::string& line : *runner.logLines) found = found || line.find(command.text) != std::string::npos;
    if (!found) runner.Fail(command, "no log line so far contains \"" + command.text + "\"");
    return true;
}

bool PlaySelect(ScriptRunner& runner, const ScriptCommand& command, bool) {
    Engine::Log::Info("Script: select " + command.id + " " + command.text);
    if (!runner.selections) {
        runner.Fail(command, "select needs the 3D scene");
        return false;
    }
    runner.selections->ApplySelection(command.id, command.text);
    return true;
}

bool PlaySelections(ScriptRunner& runner, const ScriptCommand& command, bool) {
    Configuration::ChangeConfiguration* selections = runner.selections;
    if (!selections) {
        runner.Fail(command, "selections needs the 3D scene");
        return false;
    }
    const auto& recorded = selections->selectedParameterList;
    Engine::Log::Info("Selections recorded: " + std::to_string(recorded.idList.size()));
    // Ids and values are parallel lists, walked up to the shorter one. Only the first value of
    // each selection is logged, or nothing after the "=" when it has none.
    for (std::size_t i = 0; i < recorded.idList.size() && i < recorded.valuesList.size(); ++i) {
        const auto& values = *recorded.valuesList[i].list;
        Engine::Log::Info("Selection " + recorded.idList[i] + " = " + (values.empty() ? std::string() : values.front()));
    }
    for (std::size_t i = 0; i < selections->waitingList.idList.size(); ++i)
        Engine::Log::Info("Selection waiting " + selections->waitingList.idList[i] + " = " + selections->waitingList.valuesList[i]);
    return true;
}

}  // namespace

// Assigning by key means a word already in the table is replaced. The entries whose third value is
// true are exactly those that play input through PlayInput; the others leave it at its default.
void AddCoreWords(ScriptWords& words) {
    words["product"] = {WordForms::NeedsText("a keyword"), PlayProduct};
    words["screenshot"] = {WordForms::NeedsText("a path"), PlayScreenshot};
    words["log"] = {WordForms::NeedsText("a pattern"), PlayLog};
    words["frames"] = {[](const std::string& rest, ScriptCommand& command) -> std::string {
                           std::string left = rest;
                           const std::string word = TakeWord(left);
                           // Anything after the number is refused: "10 x" splits into "10" and
                           // "x", and the message puts them together again as '10 x'. Trim drops
                           // the stray space when either part is empty.
                           if (!ReadInt(word, command.count) || command.count < 0 || !left.empty())
                               return "frames needs one whole number >= 0, not '" + Trim(word + " " + left) + "'";
                           return {};
                       },
                       PlayFrames};
    words["wait-idle"] = {WordForms::NoArgument(), PlayWaitIdle};
    words["tap"] = {ReadPoint, PlayInput([](ScriptRunner& runner, Engine::ScriptedInput& input, const ScriptCommand& command) {
                        input.Click(runner.ToScreen(command.from));
                    }),
                    true};
    // Same point syntax as tap, but played as a finger with id 0 rather than as a click.
    words["touch"] = {ReadPoint, PlayInput([](ScriptRunner& runner, Engine::ScriptedInput& input, const ScriptCommand& command) {
                          input.Tap(0, runner.ToScreen(command.from));
                      }),
                      true};
    words["drag"] = {ReadStroke, PlayInput([](ScriptRunner& runner, Engine::ScriptedInput& input, const ScriptCommand& command) {
                         Stroke(
                             runner, input, command, [](Engine::ScriptedInput& in, Engine::Vector2 at) { in.Press(at); },
                             [](Engine::ScriptedInput& in, Engine::Vector2 at) { in.Move(at); },
                             [](Engine::ScriptedInput& in, Engine::Vector2 at) { in.Release(at); });
                     }),
                     true};
    words["touch-drag"] = {ReadStroke, PlayInput([](ScriptRunner& runner, Engine::ScriptedInput& input, const ScriptCommand& command) {
                               // The id 0 must be the same in all three events, so that they
                               // belong to one finger.
                               Stroke(
                                   runner, input, command, [](Engine::ScriptedInput& in, Engine::Vector2 at) { in.TouchBegan(0, at); },
                                   [](Engine::ScriptedInput& in, Engine::Vector2 at) { in.TouchMoved(0, at); },
                                   [](Engine::ScriptedInput& in, Engine::Vector2 at) { in.TouchEnded(0, at); });
                           }),
                           true};
    words["key"] = {[](const std::string& rest, ScriptCommand& command) -> std::string {
                        // The name is resolved while parsing, so an unknown key is reported there
                        // and the player always has a valid one. All the text after the word
                        // counts as the name.
                        const auto key = KeyByName(rest);
                        if (!key) return "key '" + rest + "' is not a key name";
                        command.key = *key;
                        return {};
                    },
                    PlayInput([](ScriptRunner&, Engine::ScriptedInput& input, const ScriptCommand& command) { input.KeyStroke(command.key); }),
                    true};
    words["tool"] = {[](const std::string& rest, ScriptCommand& command) -> std::string {
                         const auto tool = PlacementTools::ToolByWord(rest);
                         if (!tool) return "tool '" + rest + "' is not move, rotate, scale, depth or none";
                         // Keeps the resolved tool for the player and the typed word for its log
                         // line.
                         command.tool = *tool;
                         command.text = rest;
                         return {};
                     },
                     [](ScriptRunner& runner, const ScriptCommand& command, bool) {
                         Engine::Log::Info("Script: tool " + command.text);
                         if (runner.useTool) runner.useTool(command.tool);
                         return true;
                     }};
    words["select"] = {[](const std::string& rest, ScriptCommand& command) -> std::string {
                           std::string value = rest;
                           // The first word is the id and everything after it is the value, which
                           // may therefore contain spaces: "select a b c" gives the id "a" and the
                           // value "b c".
                           command.id = TakeWord(value);
                           if (command.id.empty() || value.empty()) return "select needs a selection id and a value";
                           command.text = value;
                           return {};
                       },
                       PlaySelect};
    words["selections"] = {WordForms::NoArgument(), PlaySelections};
}

}  // namespace App
