#include "product/ConfigurationHelper.h"

#include <algorithm>

#include "catalogue/Database.h"
#include "geometry/AncestorSearch.h"
#include "geometry/ShapeTools.h"
#include "materials/MaterialTools.h"
#include "materials/TextureManager.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "product/Product.h"

namespace Configuration {

namespace {
int waitingHelpers = 0;
const bool registered = Engine::StaticState::Register([] { waitingHelpers = 0; });
}  // namespace

int ConfigurationHelper::WaitingCount() { return waitingHelpers; }

void ConfigurationHelper::Wait() {
    if (wait_.waiting) return;
    wait_.waiting = true;
    ++waitingHelpers;
}

void ConfigurationHelper::StopWaiting() {
    if (!wait_.waiting) return;
    wait_.waiting = false;
    --waitingHelpers;
}

// Counted from the moment it is switched on, so that the frame between loading a product and the
// helpers' start counts too. Once started, a helper switched off and on again does not start
// again, and so waits for nothing.
void ConfigurationHelper::OnEnable() {
    if (!wait_.started) Wait();
}

void ConfigurationHelper::Start() {
    wait_.started = true;
    Wait();
    StartRoutine(StartRoutineBody());
}

// Switched off, the object's routines stop: this helper's description will not be applied.
void ConfigurationHelper::OnDisable() { StopWaiting(); }
void ConfigurationHelper::OnDestroy() { StopWaiting(); }

void ConfigurationHelper::ReadDescription() {
    Engine::SceneObject* self = GetObject();
    Product* product = nullptr;
    for (Engine::SceneObject* up = self->GetParent(); up && !product; up = up->GetParent()) product = up->GetComponent<Product>();
    areaDescription = product ? product->parameters.strings.GetByID(self->name) : std::string();
    areaDescriptionParameters = StringParameters();
    for (const std::string& piece : Quorvel::Tools::SplitKeepingEmpty(areaDescription, '|')) {
        const std::vector<std::string> parts = Quorvel::Tools::SplitKeepingEmpty(piece, '@');
        areaDescriptionParameters.Register(parts.empty() ? std::string() : parts[0], parts.size() > 1 ? parts[1] : std::string());
    }
}

Engine::Routine ConfigurationHelper::StartRoutineBody() {
    ReadDescription();
    using Quorvel::Tools::MeshModifiers::ShapeTools;
    // The texture rows too: a description applied before they arrive would place every texture
    // with the default row (a product shown in the first seconds of the program).
    while (!ShapeTools::IsIdle() || TextureManager::RowsPending()) co_await Engine::NextFrame{};
    ApplyDynamicDescriptionConfig();
    StopWaiting();
}

void ConfigurationHelper::ApplyDynamicDescriptionConfig() {
    configMask.clear();
    Engine::SceneObject* self = GetObject();
    Engine::Log::Info("Applying Dynamic Description Config for " + self->name + "\n" + areaDescriptionParameters.GetDebugLog());
    for (const std::string& value : areaDescriptionParameters.valuesList) {
        if (value.find(':') == std::string::npos) continue;
        Engine::Log::Info("ADP " + value);
        const std::vector<std::string> words = Quorvel::Tools::SplitKeepingEmpty(value, ':');
        configMask.insert(configMask.end(), words.begin(), words.end());
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            Engine::Log::Info("ADP " + word);
            std::string known;
            try {
                known = Quorvel::Database::Database::GetItem("T_TEXTURES", "ref", word, "ref");
            } catch (const std::exception& error) {
                Engine::Log::Error("ADP " + word + ": " + error.what());
            }
            if (known.empty()) continue;
            for (const char* group : {"tole_centrale*", "pan*"}) {
                using Quorvel::Tools::MaterialTools;
                MaterialTools::ApplyColorToHierarchy(self, "_Color", Engine::Color(0.78f, 0.78f, 0.78f, 1.0f), group, "£");
                MaterialTools::ApplyParametersToHierarchy(self, word, group, "£");
                MaterialTools::LockMaterials(self, group, "£");
            }
        }
    }
}

void ConfigurationHelper::ApplyConfig(const std::string& configId, const std::string&) {
    if (std::find(configMask.begin(), configMask.end(), configId) != configMask.end()) return;
}

}  // namespace Configuration
