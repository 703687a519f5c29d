#pragma once
// ConfigurationHelper: sits on an element object inside a product. When it starts it reads the
// element's description from the nearest Product above it (the value its parameters.strings hold
// under this object's name), parses it ("key@value|..."), waits until the mesh reshaping queue
// is idle and the catalogue's texture rows have arrived (or cannot), and applies the material
// part of the description: every word of a description value
// with ":" that is a texture reference paints, textures and locks the element's sheet
// ("tole_centrale*") and panel ("pan*") materials.
#include <string>
#include <vector>

#include "materials/IElementDescription.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"

namespace Configuration {

class ConfigurationHelper : public Engine::ComponentOf<ConfigurationHelper>, public Quorvel::IElementDescription {
public:
    using StringParameters = Quorvel::DynamicParameters::StringParameters;

    std::string id;
    std::string areaDescription;
    StringParameters areaDescriptionParameters;
    StringParameters appliedConfiguration;
    std::vector<std::string> configMask;

    void ConfigureDomain(const std::string& configID, const std::string& configValue) { appliedConfiguration.Register(configID, configValue); }
    void ApplyDynamicDescriptionConfig();
    // Selections for the element. Masked ids return at once; what an unmasked one should change
    // on the element is not settled, so nothing is applied.
    void ApplyConfig(const std::string& id, const std::string& value);

    const StringParameters& GetDescriptionParameters() const override { return areaDescriptionParameters; }

    // Reads and parses the description (the first step of the start).
    void ReadDescription();

    // Helpers woken and not yet done with their description (applied, or given up because their
    // object was switched off): a scripted run waits for none to be left before it goes on.
    static int WaitingCount();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine StartRoutineBody();
    void Wait();
    void StopWaiting();

    // Not copied: a copy starts a fresh life and applies its description again.
    struct WaitFlag {
        bool waiting = false;
        bool started = false;
        WaitFlag() = default;
        WaitFlag(const WaitFlag&) {}
        WaitFlag& operator=(const WaitFlag&) { return *this; }
    };
    WaitFlag wait_;
};

}  // namespace Configuration
