#include "product/ConfigurationData.h"

#include <array>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

namespace Configuration {

ConfigurationData* ConfigurationData::instance = nullptr;

namespace {
const bool registered = Engine::StaticState::Register([] { ConfigurationData::instance = nullptr; });
}

void ConfigurationData::Awake() { instance = this; }

void ConfigurationData::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string ConfigurationData::GuidText(const std::array<unsigned char, 16>& id) {
    // The byte order of the text form: the first three groups are little-endian numbers.
    static constexpr int kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", id[static_cast<std::size_t>(kOrder[i])]);
        text += pair;
    }
    return text;
}

void ConfigurationData::SetActiveProduct(std::shared_ptr<Configurator::ModifiedElement> product) {
    Engine::Log::Error("SetActiveProduct");
    activeProduct = std::move(product);
}

void ConfigurationData::SetupConfig(const std::array<unsigned char, 16>& configID, const std::string& reference) {
    auto record = std::make_shared<Configurator::ModifiedElement>();
    record->configID = GuidText(configID);
    record->productReference = reference;
    activeProduct = std::move(record);
}

void ConfigurationData::SetupNewConfiguration(const std::array<unsigned char, 16>& configID, const std::string& reference) {
    if (instance) instance->SetupConfig(configID, reference);
}

void ConfigurationData::RegisterModification(const std::string& id, const std::string& value) {
    if (activeProduct) activeProduct->modifications.Register(id, value);
}

void ConfigurationData::SaveModifiedConfiguration() {
    if (activeProduct) onSaveModifiedConfiguration.Invoke(*activeProduct);
}

void ConfigurationData::ClearActiveProduct() {
    Engine::Log::Info("Clearing ActiveProduct");
    activeProduct.reset();
}

}  // namespace Configuration
