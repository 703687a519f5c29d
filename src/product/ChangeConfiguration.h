#pragma once
// ChangeConfiguration: turns selections (id, value) into changes of the active product. It
// records every selection (per zone when the id names one: "toles@Z1", or "toles@Z#All" for all
// zones), raises onSelectedItem and onSelectionChanged with the record, and applies the value to
// the materials of the concerned elements:
//
//   "coloris"   the colour texture of the whole product (materials ending with "$" untouched)
//   "toles"     the sheet type of the sheet elements, chosen by the value's token (up to "_")
//   "lames"     a panel texture placed over the elements' linked domains
//   "formes"    the product's form (top rail and intermediate rail shapes)
//   any other   the sheet texture of the elements whose "Type@Tole" lists that id
//
// Selections that arrive while no product is active wait and are replayed, in a fixed order,
// when one becomes active; setting no product discards them. A selection that names nothing the
// catalogue or the product knows is a warning with its id and value and changes nothing (it is
// not recorded either).
//
// It also holds the material operations the branches use on a hierarchy (static).
#include <memory>
#include <string>
#include <vector>

#include "materials/BlendMode.h"
#include "params/FloatParameters.h"
#include "params/StandardEvents.h"
#include "params/StringListParameters.h"
#include "params/StringParameters.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"

namespace Engine {
class Material;
class SceneObject;
class Texture2D;
}  // namespace Engine

namespace Configuration {

class Product;

// How materials are changed: the hierarchy's shared materials, or each renderer's own copies.
enum class ResourceType { Shared = 0, Instantiated = 1 };

// A scene setting kept for the menu wiring; nothing here reads it.
struct IDAction {
    std::string id;
    bool isUnique = false;
    std::string action;
};

class ChangeConfiguration : public Engine::ComponentOf<ChangeConfiguration> {
public:
    using StringParameters = Quorvel::DynamicParameters::StringParameters;
    using StringListParameters = Quorvel::DynamicParameters::StringListParameters;

    ResourceType materialType = ResourceType::Instantiated;
    std::vector<IDAction> idAction;
    StringListParameters defaultParameters;
    bool isLoggingEnabled = false;

    // (id, value) of every recorded selection.
    Quorvel::StandardEvents::DoubleStringEvent onSelectedItem;
    // The recorded selections: id (possibly "id@zone") -> a one-value list.
    StringListParameters selectedParameterList;
    // selectedParameterList after each announced recording.
    Engine::Event<const StringListParameters&> onSelectionChanged;
    // Selections received while no product was active.
    StringParameters waitingList;
    Quorvel::DynamicParameters::FloatParameters temp;

    // The formulas of the current form, and whether a non-flat form has been applied to the
    // active product since it was set.
    std::string activeFormulaTop = "0";
    std::string activeFormulaBottom = "0";
    bool formApplied = false;

    Product* ActiveProduct() const;
    // Stores the product and replays the waiting selections onto it (none: they are discarded).
    void ActiveProduct(Product* value);

    // The Product of productGO (or below it) becomes active; then InitializeConfiguration.
    void RegisterLoadedConfig(Engine::SceneObject* productGO);
    // In Shared mode, resets the colour and textures of the product's shared materials.
    void InitializeConfiguration();
    // The main entry: records the selection and applies it to the active product.
    void ApplySelection(const std::string& id, const std::string& value);
    void RegisterSelection(const std::string& id, const std::string& value);
    // Records and raises onSelectedItem, without a log line or onSelectionChanged.
    void SilentRegisterSelection(const std::string& id, const std::string& value);
    void VerifyConfigValidity(const std::string& /*lockedID*/, const std::string& /*lockedValue*/) {}

    // The order in which waiting selections are replayed: true when id x goes before id y.
    static bool ReplaysBefore(const std::string& x, const std::string& y);
    // The part of a value up to its first "_" (the whole value without one).
    static std::string Token(const std::string& value);

    // ---- forms ----
    // The shape letters (top, then intermediate rail) of a form value: two letters as they are,
    // "J" "DF", "K" "FD", "L" "EG", "M" "GE", empty "AA", any other value followed by "A".
    static std::string TranslateToTechnicalShape(const std::string& value);
    // The formula in x of a shape letter for the active product: "B" and "C" slopes, "D" the
    // double curve, "E" the arc, "F" and "G" their inverses, anything else straight ("0").
    std::string GetFormula(const std::string& shapeID) const;
    // The arc over the domains under the product's top rail.
    static std::string GetArcFormula(const Product& targetProduct);
    // The double curve for the product's "[$width]" (evaluated with Formula::parameters).
    static std::string GetGendarmeFormula(const Product& targetProduct);
    // The double curve for a product `width` wide, centred on width / n / 2 (n = 1 for a
    // pedestrian gate, 2 for each leaf of a swing gate); the pieces name "[$width]" themselves.
    static std::string GendarmeFormula(float width, int n);
    // Reshapes the panels and openwork bars of the domains whose top side is topElementID so
    // that they follow the two formulas (sampled at negative x on right leaves).
    void ApplyForm(const std::string& formID, const std::string& topElementID, const std::string& topShapeFormula,
                   const std::string& bottomShapeFormula);

    // ---- material operations on a hierarchy ----
    static void ApplyColorToHierarchyMaterials(Engine::SceneObject* go, const std::string& colorID, const Engine::Color& col,
                                               const std::string& searchPattern, const std::string& exlusionPattern);
    // A row that fails is logged with its reference and the material; the others go on.
    static void ApplyParametersToHierarchyMaterials(Engine::SceneObject* go, const std::string& texID, const std::string& searchPattern,
                                                    const std::string& exlusionPattern, const Engine::Rect& patternRect = Engine::Rect());
    static void ApplyTextureToHierarchyMaterials(Engine::SceneObject* go, const std::string& texSlot, std::shared_ptr<Engine::Texture2D> tex,
                                                 const std::string& searchPattern, const std::string& exclusionPattern,
                                                 Quorvel::Enums::BlendMode blendMode = Quorvel::Enums::BlendMode::UnChanged);
    // Transparent and Cutout also turn "_ALPHABLEND_ON" on (TextureManager's does not).
    static void SetupBlendMode(Engine::Material& material, Quorvel::Enums::BlendMode blendMode);

private:
    struct SheetChoice {
        std::string group;
        Engine::Color colour;
    };
    // The element objects a branch changes, found before anything is recorded so that a
    // selection the product cannot take changes nothing.
    std::vector<Engine::SceneObject*> TolesTargets(const std::string& token, const std::vector<std::string>& zones) const;
    std::vector<Engine::SceneObject*> SheetGroupTargets(const std::string& id, const std::string& token) const;
    std::vector<Engine::SceneObject*> PanelTargets(StringParameters& descriptions) const;
    // Whether the catalogue (or the shipped colour textures) knows the texture reference.
    static bool KnownTexture(const std::string& ref);

    void ApplyColoris(const std::string& value);
    void ApplySheets(const std::vector<Engine::SceneObject*>& objects, const std::string& value, const SheetChoice& choice,
                     bool otherGroups);
    void ApplyPanels(const std::vector<Engine::SceneObject*>& objects, const StringParameters& descriptions, const std::string& value);
    Engine::Rect LinkedRect(const std::string& linked) const;
    void ApplyFormSelection(const std::string& value);

    Engine::Ref<Product> activeProduct_;
};

}  // namespace Configuration
