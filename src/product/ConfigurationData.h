#pragma once
// ConfigurationData: the record of the product being configured (its configID, product reference
// and selections), kept while it is configured and handed to the scene-element store when it is
// saved. The store lives above this folder: the scene wiring connects onSaveModifiedConfiguration
// to its SaveElement.
#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "project/records/ModifiedElement.h"

namespace Configuration {

class ConfigurationData : public Engine::ComponentOf<ConfigurationData> {
public:
    static ConfigurationData* instance;
    std::shared_ptr<Configurator::ModifiedElement> activeProduct;
    // Raised by SaveModifiedConfiguration with the record.
    Engine::Event<Configurator::ModifiedElement&> onSaveModifiedConfiguration;

    void SetActiveProduct(std::shared_ptr<Configurator::ModifiedElement> product);
    // configID: 16 bytes of an identifier, written as text in the 8-4-4-4-12 hexadecimal form.
    void SetupConfig(const std::array<unsigned char, 16>& configID, const std::string& reference);
    static void SetupNewConfiguration(const std::array<unsigned char, 16>& configID, const std::string& reference);
    void RegisterModification(const std::string& id, const std::string& value);
    void SaveModifiedConfiguration();
    void ClearActiveProduct();

    // The 8-4-4-4-12 text of an identifier, lower-case hexadecimal.
    static std::string GuidText(const std::array<unsigned char, 16>& id);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Configuration
