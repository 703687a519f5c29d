#pragma once
// ConfigurationHelper: sits on an element object inside a product. When it starts it reads the
// element's description from the nearest Product above it (the value its parameters.strings hold
// under this object's name), parses it ("key@value|..."), waits until the mesh reshaping queue
// is idle and applies the material part of the description: every word of a description value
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

protected:
    void Start() override;

private:
    Engine::Routine StartRoutineBody();
};

}  // namespace Configuration
