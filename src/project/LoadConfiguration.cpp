/*
 * Names a configuration from the chosen parameters, then loads and builds it in separate steps.
 * SetParameters stores the choice and GenerateConfigurationID announces the resulting name through
 * an event; nothing here calls LoadFromXML in answer, so that is left to a listener or caller.
 * LoadFromXML fetches the text and hands it to Populate, which builds the product, fills in
 * missing assembly meshes and schedules OnDoneLoading to announce it.
 */
#include "project/LoadConfiguration.h"

#include <cctype>
#include <filesystem>

#include "geometry/Assembly.h"
#include "io/Download.h"
#include "io/Paths.h"
#include "params/StringTools.h"
#include "placement/ElementHandle.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/MeshHolder.h"
#include "project/XProductFile.h"

namespace Configurator {

using Quorvel::DynamicParameters::StringListParameters;
using Quorvel::Tools::StringTools;

// Scans once from left to right, so braces inside an inserted value are not expanded again. With
// the values A and B, "{0}_{1}" gives "A_B", "{{0}}" gives "{0}" and "{2}" gives nothing.
std::string LoadConfiguration::FormatName(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t end = i + 1;
        while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) ++end;
        // Rejects a brace without digits, one that is not closed and a number of more than 8
        // digits, which keeps std::stoul below from overflowing. Only the brace is copied then,
        // and the scan goes on with the next character, so "{x}" comes out unchanged.
        if (end == i + 1 || end >= format.size() || format[end] != '}' || end - i > 9) {
            out += c;  // not a placeholder: kept as written
            continue;
        }
        const std::size_t index = std::stoul(format.substr(i + 1, end - i - 1));
        if (index < values.size()) out += values[index];
        // Stops on the closing brace; the loop's own increment steps past it.
        i = end;
    }
    return out;
}

std::string LoadConfiguration::ConfigurationName(const std::string& format, const std::vector<std::string>& components,
                                                 const StringListParameters& choice) {
    std::vector<std::string> values;
    for (const std::string& component : components) {
        const int index = choice.FindIndexFor(component);
        const auto& list = index >= 0 ? choice.valuesList[static_cast<std::size_t>(index)].list : nullptr;
        // A missing parameter still adds an empty value, so the later ones keep their positions:
        // if the first of two is missing and the second is X, "{0}_{1}" gives "_X".
        values.push_back(list && !list->empty() ? list->front() : std::string());
    }
    return StringTools::RemoveSpaces(StringTools::RemoveAccents(FormatName(format, values)));
}

void LoadConfiguration::SetParameters(const StringListParameters& param) {
    parameterList = param;
    GenerateConfigurationID();
}

std::string LoadConfiguration::GenerateConfigurationID() {
    std::string entry = "GenerateConfigurationID filnameComponents (" + std::to_string(filenameComponents.size()) + ")";
    for (const std::string& component : filenameComponents) {
        const int index = parameterList.FindIndexFor(component);
        const auto& list = index >= 0 ? parameterList.valuesList[static_cast<std::size_t>(index)].list : nullptr;
        entry += "\n" + component + " : " + (list && !list->empty() ? list->front() : std::string());
    }
    const std::string name = ConfigurationName(filenameFormat, filenameComponents, parameterList);
    entry += "\nconfigName: " + name;
    Engine::Log::Info(entry + " (" + GetObject()->name + ")");
    // loadedConfig changes in LoadFromXML, not here, so the same name is announced again on each
    // call until it has been loaded.
    if (name != loadedConfig) onConfigurationID.Invoke(name);
    return name;
}

void LoadConfiguration::LoadFromXML(const std::string& configName) {
    if (configName.empty()) {
        // Forgetting the loaded name lets the next non-empty name be announced, even if it is the
        // same as before.
        loadedConfig.clear();
        Populate(std::string());
        return;
    }
    const std::string path = Quorvel::IO::Paths::GetFolderPath(Quorvel::IO::PresetPath::StreamingAssets) + "/configs/" + configName + ".xml";
    std::error_code ignored;
    // Addresses starting with "jar:" or "http" are not file system paths and would fail the file
    // test, so they go straight to the download.
    if (!std::filesystem::is_regular_file(path, ignored) && !path.starts_with("jar:") && !path.starts_with("http")) {
        Engine::Log::Info("File not found: " + path);
        return;
    }
    // The callback goes through a reference and checks it, in case the component is gone by the
    // time the text arrives.
    const Engine::Ref<LoadConfiguration> self(this);
    ::Download::Text(path, [self, configName](const std::string& text) {
        LoadConfiguration* loader = self.Get();
        if (!loader) return;
        loader->Populate(text);
        Engine::Log::Info("Loaded " + configName);
        if (loader->lastProduct) loader->loadedConfig = configName;
    });
}

void LoadConfiguration::Populate(const std::string& text) {
    Engine::Log::Info("Populate: " + text);
    if (text.empty()) return;
    const auto read = Configuration::XProduct::LoadFromText(text);
    // Covers two cases: the reader reported an error, or it read the text but found no product.
    if (!read.product) {
        Engine::Log::Error("The configuration could not be read" + (read.error.empty() ? std::string(": it holds no product") : ": " + read.error));
        return;
    }
    Engine::Log::Info("Generate");
    Engine::SceneObject* product = read.product->Generate();
    if (!product) return;
    ElementHandle::PrepOpening(product);
    auto* animator = product->GetComponent<Engine::Animator>();
    if (!animator) animator = product->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::Load(kAnimatorController));
    // Must be set before the delayed call fires, because OnDoneLoading takes the product from this
    // field.
    lastProduct = product;
    GenerateAssemblyMeshes(product);
    ScheduleCall("done", 0.1f, [this] { OnDoneLoading(); });
}

void LoadConfiguration::GenerateAssemblyMeshes(Engine::SceneObject* masterObject) {
    Engine::Log::Info("GenerateAssemblyMeshes " + std::string(masterObject ? masterObject->name : "null"));
    if (!masterObject) return;
    for (Configuration::Assembly* assembly : masterObject->GetComponentsInChildren<Configuration::Assembly>()) {
        const auto* holder = assembly->GetObject()->GetComponent<Engine::MeshHolder>();
        // Assemblies that already have a mesh keep it; a missing holder counts as having none.
        if (holder && holder->GetSharedMesh()) continue;
        Engine::Log::Warning(assembly->GetObject()->name + " assembly has no mesh - generating one");
        assembly->UpdateBoundsMesh();
    }
}

void LoadConfiguration::OnDoneLoading() { onConfig3dLoaded.Invoke(lastProduct.Get()); }

}  // namespace Configurator
