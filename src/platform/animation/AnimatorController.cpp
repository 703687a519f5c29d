#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/JsonLimits.h"
#include "platform/resources/Resources.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

struct DescriptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || key == name;
        if (!known) throw DescriptionError(where + ": unknown key " + Quoted(key));
    }
}

const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Text(const Json& object, const char* key, const std::string& where, bool required) {
    const Json* value = Member(object, key);
    if (!value) {
        if (required) throw DescriptionError(where + ": " + Quoted(key) + " is missing");
        return {};
    }
    if (!value->is_string()) throw DescriptionError(where + ": " + Quoted(key) + " is not a text");
    return value->get<std::string>();
}

float Number(const Json& value, const char* key, const std::string& where) {
    if (!value.is_number()) throw DescriptionError(where + ": " + Quoted(key) + " is not a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > 3.0e38) throw DescriptionError(where + ": " + Quoted(key) + " is out of range");
    return static_cast<float>(number);
}

std::optional<float> OptionalNumber(const Json& object, const char* key, const std::string& where) {
    const Json* value = Member(object, key);
    if (!value) return std::nullopt;
    return Number(*value, key, where);
}

}  // namespace

class AnimatorControllerReader {
public:
    static void Read(const Json& root, AnimatorController& controller) {
        if (!root.is_object()) throw DescriptionError("the description is not a JSON object");
        CheckKeys(root, {"name", "parameters", "defaultState", "states"}, "controller");
        controller.name_ = Text(root, "name", "controller", false);

        if (const Json* parameters = Member(root, "parameters")) {
            if (!parameters->is_array()) throw DescriptionError("\"parameters\" is not a list");
            for (const Json& entry : *parameters) controller.parameters_.push_back(ReadParameter(entry, controller));
        }

        const Json* states = Member(root, "states");
        if (!states || !states->is_array() || states->empty()) throw DescriptionError("\"states\" is missing or empty");
        // Names first, so that transitions may point at later states.
        for (size_t i = 0; i < states->size(); ++i) {
            const Json& entry = (*states)[i];
            const std::string where = "state " + std::to_string(i + 1);
            if (!entry.is_object()) throw DescriptionError(where + " is not an object");
            AnimatorState state;
            state.name = Text(entry, "name", where, true);
            if (state.name.empty()) throw DescriptionError(where + ": the name is empty");
            if (controller.FindState(state.name) >= 0) throw DescriptionError("two states are named " + Quoted(state.name));
            controller.states_.push_back(std::move(state));
        }
        for (size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], controller.states_[i], controller);

        if (Member(root, "defaultState")) {
            const std::string defaultState = Text(root, "defaultState", "controller", true);
            controller.defaultState_ = controller.FindState(defaultState);
            if (controller.defaultState_ < 0) throw DescriptionError("the default state " + Quoted(defaultState) + " does not exist");
        }
    }

private:
    static AnimatorParameter ReadParameter(const Json& entry, const AnimatorController& controller) {
        const std::string where = "parameter " + std::to_string(controller.parameters_.size() + 1);
        if (!entry.is_object()) throw DescriptionError(where + " is not an object");
        CheckKeys(entry, {"name", "type", "default"}, where);
        AnimatorParameter parameter;
        parameter.name = Text(entry, "name", where, true);
        if (parameter.name.empty()) throw DescriptionError(where + ": the name is empty");
        if (controller.FindParameter(parameter.name) >= 0) throw DescriptionError("two parameters are named " + Quoted(parameter.name));
        const std::string named = "parameter " + Quoted(parameter.name);
        const std::string type = Text(entry, "type", named, true);
        const Json* value = Member(entry, "default");
        if (type == "trigger") {
            parameter.type = AnimatorParameterType::Trigger;
            if (value) throw DescriptionError(named + ": a trigger has no default");
        } else if (type == "bool") {
            parameter.type = AnimatorParameterType::Bool;
            if (value && !value->is_boolean()) throw DescriptionError(named + ": \"default\" is not true or false");
            parameter.defaultBool = value && value->get<bool>();
        } else if (type == "float") {
            parameter.type = AnimatorParameterType::Float;
            if (value) parameter.defaultFloat = Number(*value, "default", named);
        } else {
            throw DescriptionError(named + ": unknown type " + Quoted(type) + " (trigger, bool or float)");
        }
        return parameter;
    }

    static void ReadState(const Json& entry, AnimatorState& state, const AnimatorController& controller) {
        const std::string where = "state " + Quoted(state.name);
        CheckKeys(entry, {"name", "property", "target", "from", "to", "duration", "transitions"}, where);
        state.property = Text(entry, "property", where, false);
        state.target = Text(entry, "target", where, false);
        state.from = OptionalNumber(entry, "from", where);
        const std::optional<float> to = OptionalNumber(entry, "to", where);
        if (!state.property.empty() && !to) throw DescriptionError(where + ": \"to\" is missing");
        state.to = to.value_or(0.0f);
        state.duration = OptionalNumber(entry, "duration", where).value_or(0.0f);
        if (state.duration < 0.0f) throw DescriptionError(where + ": the duration is negative");

        const Json* transitions = Member(entry, "transitions");
        if (!transitions) return;
        if (!transitions->is_array()) throw DescriptionError(where + ": \"transitions\" is not a list");
        for (size_t i = 0; i < transitions->size(); ++i)
            state.transitions.push_back(ReadTransition((*transitions)[i], where + ", transition " + std::to_string(i + 1), controller));
    }

    static AnimatorTransition ReadTransition(const Json& entry, const std::string& where, const AnimatorController& controller) {
        if (!entry.is_object()) throw DescriptionError(where + " is not an object");
        CheckKeys(entry, {"to", "trigger", "bool", "value", "exitTime"}, where);
        AnimatorTransition transition;
        const std::string target = Text(entry, "to", where, true);
        transition.targetState = controller.FindState(target);
        if (transition.targetState < 0) throw DescriptionError(where + ": no state " + Quoted(target));

        const Json* trigger = Member(entry, "trigger");
        const Json* flag = Member(entry, "bool");
        if (trigger && flag) throw DescriptionError(where + ": both a trigger and a bool");
        if (Member(entry, "value") && !flag) throw DescriptionError(where + ": \"value\" without \"bool\"");
        if (trigger || flag) {
            const bool isTrigger = trigger != nullptr;
            const std::string name = Text(entry, isTrigger ? "trigger" : "bool", where, true);
            transition.parameter = controller.FindParameter(name);
            const AnimatorParameterType wanted = isTrigger ? AnimatorParameterType::Trigger : AnimatorParameterType::Bool;
            if (transition.parameter < 0 || controller.parameters_[static_cast<size_t>(transition.parameter)].type != wanted)
                throw DescriptionError(where + ": no " + (isTrigger ? "trigger" : "bool") + " parameter " + Quoted(name));
            transition.condition = isTrigger ? AnimatorConditionKind::Trigger : AnimatorConditionKind::Bool;
            if (const Json* value = Member(entry, "value")) {
                if (!value->is_boolean()) throw DescriptionError(where + ": \"value\" is not true or false");
                transition.boolValue = value->get<bool>();
            }
        }
        transition.exitTime = OptionalNumber(entry, "exitTime", where);
        if (transition.exitTime && *transition.exitTime < 0.0f) throw DescriptionError(where + ": the exit time is negative");
        if (transition.condition == AnimatorConditionKind::None && !transition.exitTime)
            throw DescriptionError(where + ": neither a condition nor an exit time");
        return transition;
    }
};

AnimatorController AnimatorController::FromJson(std::string_view text, std::string_view sourceName) {
    AnimatorController controller;
    std::string error;
    try {
        if (std::string tooDeep = JsonLimits::DepthError(text); !tooDeep.empty()) throw DescriptionError(tooDeep);
        const Json root = Json::parse(text.begin(), text.end());
        AnimatorControllerReader::Read(root, controller);
    } catch (const Json::parse_error& e) {
        // The library's text begins with its own prefix; the position is what helps.
        error = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty()) return controller;

    AnimatorController empty;
    empty.name_ = controller.name_;
    empty.error_ = error;
    Log::Error("Animator controller " + Quoted(sourceName.empty() ? std::string_view("(text)") : sourceName) + ": " + error);
    return empty;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    Resources::RegisterExtension(std::string(fileExtension));
    std::string_view stem = path;
    std::vector<std::string> extensions = {std::string(fileExtension), ".json"};
    if (stem.size() > fileExtension.size() && stem.substr(stem.size() - fileExtension.size()) == fileExtension) {
        stem.remove_suffix(fileExtension.size());
        extensions = {std::string(fileExtension)};
    }
    const std::string source(path);
    auto controller = Resources::Load<AnimatorController>(
        stem, extensions, [&source](const std::vector<std::uint8_t>& bytes, std::string&) {
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return std::make_shared<const AnimatorController>(FromJson(text, source));
        });
    if (controller) return controller;

    Log::Error("Animator controller " + Quoted(path) + " not found");
    auto missing = std::make_shared<AnimatorController>();
    missing->error_ = "not found";
    return missing;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
