#pragma once
// Prebuilt product configurations: from the current choice of parameters it composes the name of
// a shipped configuration (a composite format such as "{0}_{1}" filled with the first value of
// each named parameter, without accents or blanks), announces the name when it changed, fetches
// "<shipped assets>/configs/<name>.xml" and builds the product it describes.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringListParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Configurator {

class LoadConfiguration : public Engine::ComponentOf<LoadConfiguration> {
public:
    static constexpr const char* kAnimatorController = "anim/Portail.controller";

    std::string filenameFormat;
    std::vector<std::string> filenameComponents;
    Quorvel::DynamicParameters::StringListParameters parameterList;
    Quorvel::StandardEvents::StringEvent onConfigurationID;
    Quorvel::StandardEvents::SceneObjectEvent onConfig3dLoaded;
    std::string loadedConfig;
    Engine::Ref<Engine::SceneObject> lastProduct;

    void SetParameters(const Quorvel::DynamicParameters::StringListParameters& param);
    // The configuration name of the current choice; raises onConfigurationID when it differs
    // from the one loaded last.
    std::string GenerateConfigurationID();
    void LoadFromXML(const std::string& configName);
    void Populate(const std::string& text);
    void GenerateAssemblyMeshes(Engine::SceneObject* masterObject);
    void OnDoneLoading();

    // The format with "{n}" replaced by the n-th value ("{{" and "}}" stand for the braces); a
    // placeholder with no value stays empty.
    static std::string FormatName(const std::string& format, const std::vector<std::string>& values);
    // The configuration name of a choice: the format filled, accents and blanks removed.
    static std::string ConfigurationName(const std::string& format, const std::vector<std::string>& components,
                                         const Quorvel::DynamicParameters::StringListParameters& choice);
};

}  // namespace Configurator
