#pragma once
// Rebuilds one saved element of the open project: it names the product to load (onLoad), then
// replays the element's saved selections onto it (onApplyModifier) in two passes, the form and the
// colour first, everything a second later, and says when it is done (onDone). It lives on the
// element's object; a reference that names no saved element removes that object.
#include <optional>
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Configurator {

class XProject;
struct ModifiedElement;

class LoadSavedElement : public Engine::ComponentOf<LoadSavedElement> {
public:
    static constexpr float kSecondPassDelay = 1.0f;
    static constexpr float kDoneDelay = 0.1f;

    int activeIndex = -1;
    std::string activeGUID;
    std::string activeElement;
    Quorvel::StandardEvents::StringEvent onLoad;
    // Present once an element was found; an element without selections has an empty one.
    std::optional<Quorvel::DynamicParameters::StringParameters> loadedElementModifiers;
    Quorvel::StandardEvents::DoubleStringEvent onApplyModifier;
    Quorvel::StandardEvents::BasicEvent onDone;
    // The element set to restore from; the open project's (ElementManager::instance) when none.
    XProject* elementSet = nullptr;

    void LoadElement(const std::string& elementReference);
    void LoadElementModifiers(const std::string& elementReference);
    void SetLoadedModifiers(const Quorvel::DynamicParameters::StringParameters& modifiers);
    void ApplyLoadedModifiers();

    // The replay order of selection ids: ids of different bases (the text before the first "@")
    // by the whole ids; ids of one base with the plain id first, then the one for all zones
    // ("Z#All"), then the others by their zone. True when x is replayed before y.
    static bool ReplaysBefore(const std::string& x, const std::string& y);
    // The first pass replays only these ids.
    static bool IsFirstPassId(const std::string& id) { return id == "formes" || id == "coloris"; }
    // The order of the French texts: letters compared without case, an accented letter as its
    // plain letter, then the bytes.
    static int CompareText(const std::string& a, const std::string& b);

private:
    XProject* ElementSet() const;
    const ModifiedElement* FindElement(const std::string& reference) const;
    Engine::Routine Replay(std::vector<std::string> ids, Quorvel::DynamicParameters::StringParameters modifiers);
};

}  // namespace Configurator
