#include "project/LoadSavedElement.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "project/ElementManager.h"
#include "project/XProject.h"

namespace Configurator {

using Quorvel::DynamicParameters::StringParameters;

namespace {

// The base of a selection id and its zone part (between the first and the second "@"); whether
// it has one at all.
struct SplitId {
    std::string base;
    std::string zone;
    bool zoned = false;
};

SplitId Split(const std::string& id) {
    const std::size_t at = id.find('@');
    if (at == std::string::npos) return {id, {}, false};
    const std::size_t end = id.find('@', at + 1);
    return {id.substr(0, at), id.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1), true};
}

// The text with the accented Latin letters (UTF-8, U+00C0 to U+00FF, and the oe ligature) written
// as their plain letters, for a comparison that puts "é" with "e" as the French order does.
std::string PlainLetters(const std::string& text) {
    // Plain letters of U+00C0 ... U+00FF; "?" where there is none (the comparison keeps the byte).
    static constexpr char kLatin[] = "AAAAAAACEEEEIIII" "DNOOOOO?OUUUUYTs" "aaaaaaaceeeeiiii" "dnooooo?ouuuuyty";
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == 0xC3 && next >= 0x80 && next <= 0xBF && kLatin[next - 0x80] != '?') {
            plain += kLatin[next - 0x80];
            ++i;
        } else if (c == 0xC5 && (next == 0x93 || next == 0x92)) {
            plain += next == 0x93 ? "oe" : "OE";
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

}  // namespace

int LoadSavedElement::CompareText(const std::string& a, const std::string& b) {
    const std::string plainA = PlainLetters(a);
    const std::string plainB = PlainLetters(b);
    const std::size_t n = std::min(plainA.size(), plainB.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(plainA[i]));
        const int cb = std::tolower(static_cast<unsigned char>(plainB[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (plainA.size() != plainB.size()) return plainA.size() < plainB.size() ? -1 : 1;
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

bool LoadSavedElement::ReplaysBefore(const std::string& x, const std::string& y) {
    const SplitId a = Split(x), b = Split(y);
    if (a.base != b.base) return CompareText(x, y) < 0;
    // A plain id goes before the zoned ids of its base, so that a zone's own choice lands over
    // the choice for the whole product.
    if (a.zoned != b.zoned) return !a.zoned;
    if (!a.zoned) return false;
    const bool allA = a.zone == "Z#All", allB = b.zone == "Z#All";
    if (allA != allB) return allA;
    return CompareText(a.zone, b.zone) < 0;
}

XProject* LoadSavedElement::ElementSet() const {
    if (elementSet) return elementSet;
    return ElementManager::instance ? &ElementManager::instance->savedElements : nullptr;
}

const ModifiedElement* LoadSavedElement::FindElement(const std::string& reference) const {
    if (!ElementManager::ParseGuid(reference)) return nullptr;
    const XProject* set = ElementSet();
    if (!set) return nullptr;
    for (const ModifiedElement& element : set->elementList)
        if (element.configID == reference) return &element;
    return nullptr;
}

void LoadSavedElement::LoadElement(const std::string& elementReference) {
    Engine::Log::Info("Trying to load element: " + elementReference);
    const ModifiedElement* element = FindElement(elementReference);
    if (!element) {
        const std::string why = ElementManager::ParseGuid(elementReference) ? "no saved element has this id" : "unrecognized Guid format";
        Engine::Log::Error("Reference is elementPath - should be a list index (" + why + ") - removing reference");
        Engine::Destroy(GetObject());
        return;
    }
    Engine::Log::Info("Reference is existing configID");
    SetLoadedModifiers(element->modifications);
    activeGUID = element->configID;
    activeElement = element->productReference;
    Engine::Log::Info("ACTIVE ELEMENT: " + activeElement);
    if (!activeElement.empty()) onLoad.Invoke(activeElement);
}

void LoadSavedElement::LoadElementModifiers(const std::string& elementReference) {
    Engine::Log::Info("Trying to load element modifiers for: " + elementReference);
    const ModifiedElement* element = FindElement(elementReference);
    if (!element) {
        Engine::Log::Error("Reference is elementPath - should be a list index");
        return;
    }
    Engine::Log::Info("Reference is existing configID");
    SetLoadedModifiers(element->modifications);
    ApplyLoadedModifiers();
    // Raised at once as well: whoever waits for the element may go on with the product as loaded
    // while the replay runs.
    onDone.Invoke();
}

void LoadSavedElement::SetLoadedModifiers(const StringParameters& modifiers) { loadedElementModifiers = modifiers; }

void LoadSavedElement::ApplyLoadedModifiers() {
    Engine::Log::Info("APPLING LOADED MODIFIERS");
    if (!loadedElementModifiers) {
        Engine::Log::Error("No loadedElementModifiers - there should be at least a color");
        return;
    }
    std::vector<std::string> ids = loadedElementModifiers->idList;
    std::stable_sort(ids.begin(), ids.end(), ReplaysBefore);
    StartRoutine(Replay(std::move(ids), *loadedElementModifiers));
}

Engine::Routine LoadSavedElement::Replay(std::vector<std::string> ids, StringParameters modifiers) {
    // The form and the colour change what the other selections find on the product.
    for (const std::string& id : ids)
        if (IsFirstPassId(id)) onApplyModifier.Invoke(id, modifiers.GetByID(id));
    co_await Engine::Seconds{kSecondPassDelay};
    for (const std::string& id : ids) onApplyModifier.Invoke(id, modifiers.GetByID(id));
    co_await Engine::Seconds{kDoneDelay};
    onDone.Invoke();
}

}  // namespace Configurator
