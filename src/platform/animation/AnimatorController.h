#pragma once
// The description an Animator plays: parameters, states and their transitions, and the state it
// starts in. Controllers are read from JSON and shared by every animator that plays them:
//
//   { "parameters": [ { "name": "toggle", "type": "trigger" },
//                     { "name": "closed", "type": "bool", "default": false },
//                     { "name": "speed", "type": "float", "default": 1 } ],
//     "defaultState": "Ferme",
//     "states": [
//       { "name": "Ferme", "property": "animationProgress", "to": 0, "duration": 1.5,
//         "transitions": [ { "to": "Ouvert", "trigger": "toggle" } ] },
//       { "name": "Ouvert", "property": "animationProgress", "from": 0, "to": 1, "duration": 1.5,
//         "target": "Leaf",
//         "transitions": [ { "to": "Ferme", "bool": "closed", "value": true, "exitTime": 1 } ] } ] }
//
// "defaultState" is optional (the first state otherwise); a state's "property", "target" and
// "from" are optional (see AnimatorState.h), "to" is needed with a property, "duration" defaults
// to 0. A transition names a trigger, or a bool and the value it waits for ("value", default
// true), and/or an "exitTime". Unknown keys are errors, so that a misspelt key is not ignored.
//
// A description that cannot be read gives an empty controller (no states, no parameters) whose
// GetError() says why; the error is logged.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorState.h"

namespace Engine {

class AnimatorController {
public:
    static constexpr std::string_view fileExtension = ".controller";

    AnimatorController() = default;

    // `sourceName` names the description in the log line of an error.
    static AnimatorController FromJson(std::string_view text, std::string_view sourceName = "");
    // A controller resource by path, with or without its extension ("anim/Portail.controller",
    // "anim/Portail"): the ".controller" file, else a ".json" one. Cached by Resources. A missing
    // resource logs an error and gives an empty controller; never null.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    const std::string& GetName() const { return name_; }
    bool IsEmpty() const { return states_.empty(); }
    // Why the description was refused; empty for a good one.
    const std::string& GetError() const { return error_; }

    const std::vector<AnimatorParameter>& GetParameters() const { return parameters_; }
    const std::vector<AnimatorState>& GetStates() const { return states_; }
    // Index of the parameter or state of that name, -1 when there is none.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // -1 for an empty controller.
    int GetDefaultState() const { return states_.empty() ? -1 : defaultState_; }

private:
    friend class AnimatorControllerReader;

    std::string name_;
    std::string error_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    int defaultState_ = 0;
};

}  // namespace Engine
