/*
 * Features fill small tables that are merged once into a single map, and lookups then read from
 * that map. The WordForms helpers build the closures stored in its entries.
 */
#include "ScriptWords.h"

#include "CoreCommands.h"
#include "InterfaceCommands.h"
#include "PhotoCommands.h"
#include "PlacementCommands.h"
#include "ProjectCommands.h"
#include "SceneCommands.h"
#include "ScreenCommands.h"
#include "ScriptRunner.h"
#include "TransferCommands.h"
#include "platform/core/Log.h"

namespace App {

ScriptWords CollectScriptWords(std::vector<std::string>* twice) {
    ScriptWords table;
    // One line per feature file.
    for (void (*add)(ScriptWords&) : {AddCoreWords, AddScreenWords, AddProjectWords, AddPlacementWords, AddTransferWords,
                                      AddPhotoWords, AddInterfaceWords, AddSceneWords}) {
        // Each feature fills a table of its own, so a word already taken shows up in the merge
        // instead of replacing the earlier entry.
        ScriptWords part;
        add(part);
        for (auto& [name, word] : part) {
            // Two features claiming one word: the first keeps it.
            if (table.emplace(name, std::move(word)).second) continue;
            Engine::Log::Error("Script word registered twice: " + name);
            if (twice) twice->push_back(name);
        }
    }
    return table;
}

const ScriptWords& AllScriptWords() {
    // Built on the first call and constant from then on, so the pointers FindScriptWord hands out
    // stay valid while the program runs.
    static const ScriptWords words = CollectScriptWords(nullptr);
    return words;
}

const ScriptWord* FindScriptWord(const std::string& name) {
    const ScriptWords& words = AllScriptWords();
    const auto found = words.find(name);
    return found == words.end() ? nullptr : &found->second;
}

namespace WordForms {

ScriptWord::Read NeedsText(const std::string& what) {
    // Captures the description by value, because the reader is kept in the table long after this
    // call returns.
    return [what](const std::string& rest, ScriptCommand& command) -> std::string {
        if (rest.empty()) return command.name + " needs " + what;
        command.text = rest;
        return {};
    };
}

ScriptWord::Read NoArgument() {
    return [](const std::string& rest, ScriptCommand& command) -> std::string {
        if (!rest.empty()) return command.name + " takes no argument, not '" + rest + "'";
        return {};
    };
}

ScriptWord::Play Once(std::function<std::string(const ScriptCommand&)> run) {
    return [run = std::move(run)](ScriptRunner& runner, const ScriptCommand& command, bool) {
        const std::string failure = run(command);
        if (!failure.empty()) runner.Fail(command, failure);
        // Done even after a failure: Fail has already ended the run, so answering false would gain
        // nothing.
        return true;
    };
}

}  // namespace WordForms

}  // namespace App
