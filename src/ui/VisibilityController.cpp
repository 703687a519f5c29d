/*
 * Gives each object in a content list a state described by text, and can carry those states over
 * to the next start through the stored preferences. Initialize applies the default state and then
 * the stored ones; Show changes one object and has the whole list stored again. Apply turns a
 * state text into a change on an object, and StateOf reads the same text back, so the two must
 * agree for every type. Stored states are tied to objects by their position in the content list.
 */
#include "ui/VisibilityController.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/SceneObject.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Configurator {

using Engine::SceneObject;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "True" and "False" in any case; anything else is no boolean.
bool ReadBool(const std::string& text, bool& value) {
    const std::string lower = Lower(text);
    if (lower == "true") value = true;
    else if (lower == "false") value = false;
    else return false;
    return true;
}

// Keeps empty parts, so "a|" gives "a" and "", and a text without the separator gives one part.
// The callers rely on this when they test for exactly two parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

void VisibilityController::Start() { Initialize(false); }

// The default goes first and the stored states after it, so a stored state wins and an object
// without one keeps the default. A forced call repeats both steps, but collects the children again
// only if the list is still empty.
void VisibilityController::Initialize(bool forceInitialization) {
    if (isInitialized && !forceInitialization) return;
    isInitialized = true;
    if (content.empty())
        for (int i = 0; i < GetObject()->GetChildCount(); ++i) content.emplace_back(GetObject()->GetChild(i));
    if (!defaultState.empty())
        for (const auto& object : content)
            if (object) Apply(*object, defaultState);
    if (!saveState || stateName.empty() || !Engine::Preferences::HasKey(stateName)) return;
    for (const std::string& pair : Split(Engine::Preferences::GetString(stateName), '|')) {
        const auto parts = Split(pair, '@');
        if (parts.size() != 2) continue;
        int index = -1;
        // from_chars reports errors without throwing and stops at the first character that is no
        // digit: "1x" reads as 1, and only the test on `end` rejects it. The range tests must stay
        // ahead of the access to `content`.
        const auto [end, error] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), index);
        if (error != std::errc() || end != parts[0].data() + parts[0].size() || index < 0 ||
            index >= static_cast<int>(content.size()) || !content[static_cast<std::size_t>(index)]) {
            Engine::Log::Warning("VisibilityController - saved state \"" + pair + "\" names no content object");
            continue;
        }
        Apply(*content[static_cast<std::size_t>(index)], parts[1]);
    }
}

void VisibilityController::Show(const std::string& controlNameAndState) {
    // Show may come before Start. Initializing here fills the list and applies the stored states
    // first; Start then returns early and cannot undo the change made below.
    Initialize(false);
    const auto parts = Split(controlNameAndState, '|');
    if (parts.size() != 2) {
        Engine::Log::Error("Invalid controlNameAndState: " + controlNameAndState);
        return;
    }
    int index = -1;
    // The first object of that name wins; a later one with the same name is not reached. Without a
    // match the index stays -1 and no state changes.
    for (std::size_t i = 0; i < content.size(); ++i)
        if (content[i] && content[i]->name == parts[0]) {
            index = static_cast<int>(i);
            break;
        }
    Engine::Log::Info(controlNameAndState + " : " + parts[0] + " = " + std::to_string(index));
    if (index >= 0) {
        SceneObject& object = *content[static_cast<std::size_t>(index)];
        bool shown = false;
        if (type == VisibilityType::ShowHide && ReadBool(parts[1], shown))
            Engine::Log::Info(object.name + ".SetActive(" + (shown ? "True" : "False") + ")");
        Apply(object, parts[1]);
    }
    UpdateSavedState();
}

// Under ChildObject, a state that names no child hides all the children. A text that is no boolean
// leaves the object as it was: ShowHide logs a warning, ButtonState says nothing.
void VisibilityController::Apply(SceneObject& object, const std::string& state) const {
    switch (type) {
        case VisibilityType::ShowHide: {
            bool shown = false;
            if (ReadBool(state, shown)) object.SetActive(shown);
            else Engine::Log::Warning("VisibilityController - \"" + state + "\" is not True or False");
            break;
        }
        case VisibilityType::ChildObject:
            for (int i = 0; i < object.GetChildCount(); ++i) object.GetChild(i)->SetActive(object.GetChild(i)->name == state);
            break;
        case VisibilityType::Sprite: {
            auto* image = object.GetComponent<Engine::Image>();
            const auto picture = Engine::Resources::LoadImage(state);
            if (!image || !picture) {
                Engine::Log::Warning("VisibilityController - picture \"" + state + "\" not shown on " + object.name);
                break;
            }
            // StateOf reports the sprite's name as the state, so that name has to remain the
            // resource path for a stored state to load again.
            image->sprite = Engine::SpriteFromPicture(*picture, state, state);
            break;
        }
        case VisibilityType::ButtonState: {
            bool pressable = false;
            auto* selectable = object.GetComponent<Engine::Selectable>();
            if (selectable && ReadBool(state, pressable)) selectable->SetInteractable(pressable);
            break;
        }
    }
}

// For ChildObject the first active child counts, even if several are active. Empty means there is
// nothing to store, as with no active child, no sprite or no selectable.
std::string VisibilityController::StateOf(const SceneObject& object) const {
    switch (type) {
        case VisibilityType::ShowHide: return object.activeSelf() ? "True" : "False";
        case VisibilityType::ChildObject:
            for (int i = 0; i < object.GetChildCount(); ++i)
                if (object.GetChild(i)->activeSelf()) return object.GetChild(i)->name;
            return {};
        case VisibilityType::Sprite: {
            const auto* image = object.GetComponent<Engine::Image>();
            return image && image->sprite ? image->sprite->name : std::string();
        }
        case VisibilityType::ButtonState: {
            const auto* selectable = object.GetComponent<Engine::Selectable>();
            if (!selectable) return {};
            return selectable->GetInteractable() ? "True" : "False";
        }
    }
    return {};
}

void VisibilityController::UpdateSavedState() {
    if (!saveState || stateName.empty()) return;
    std::string saved;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (!content[i]) continue;
        const std::string state = StateOf(*content[i]);
        if (state.empty()) continue;
        if (!saved.empty()) saved += "|";
        // Writes the position in `content`, not a running count, so objects passed over leave a
        // gap: with nothing to tell for the second of three, the text is "0@True|2@False".
        // Reordering the list would hand stored states to other objects.
        saved += std::to_string(i) + "@" + state;
    }
    Engine::Preferences::SetString(stateName, saved);
    Engine::Preferences::Save();
}

}  // namespace Configurator
