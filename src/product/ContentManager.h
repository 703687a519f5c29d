#pragma once
// ContentManager: loads the 3D content of a catalogue product by keyword, keeps the one content
// displayed under its "Pivot" child, records the product's catalogue code in ActiveProduct and
// runs the product's post-instantiation methods of T_3D ("SETLM", "SETCUSTOMIZABLEZONES",
// "SETCOLOR"). It also selects the materials of a hierarchy by the name patterns of T_MATERIALS.
//
// The lookups go through the product-loading connection (::Database); without an open catalogue
// they raise Quorvel::Database::DatabaseError to the caller.
//
// `contentIsVisible` starts false: nothing here shows content by itself. The scene that shows
// products in 3D sets it true when it builds the component (see app/), so a loaded product's
// renderers and colliders are enabled; a scene that reveals content later leaves it false.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

class MenuElement;

namespace Engine {
class Material;
}

namespace Configuration {

class ContentManager : public Engine::ComponentOf<ContentManager> {
public:
    class ActiveProduct {
    public:
        struct Code {
            std::string id;
            std::string type;
            std::string gamme;
            std::string variente;
            std::string spriteName;
            std::string objectName;
        };
        struct Meta {
            Engine::Ref<Engine::SceneObject> obj;
            std::string name;
            std::string description;
        };

        Code code;
        Meta meta;
        static std::string uniqueZoneCondition;

        ActiveProduct();
        explicit ActiveProduct(const std::string& pKeyword);

        void Set(const std::string& keyword);
        void Set(const MenuElement& menuElement);
        void ApplyPostInstantiationActions(const std::string& keyword);
        void DisplayInfo() {}

        static void SetLightmap(const std::vector<std::shared_ptr<Engine::Material>>& materials, const std::string& lmBaseName);
        // Shared materials of the active renderers below parent (parent included), renderer by
        // renderer in slot order, repeats kept; empty for none.
        static std::vector<std::shared_ptr<Engine::Material>> GetHierarchyMaterials(Engine::SceneObject* parent);
        // Those whose names pass the pattern list chosen by ma ("LM", "APPLYCUSTOMCOLOR" or the
        // product's own groups up to its maxMatID).
        static std::vector<std::shared_ptr<Engine::Material>> GetHierarchyMaterials(Engine::SceneObject* parent, const std::string& ma);
        // The name-pattern test: an empty list and a pattern with no piece left pass every name;
        // otherwise a pattern passes a name holding every piece between its stars.
        static bool ArrayContains(const std::vector<std::string>& array, const std::string& testValue);
        template <class T>
        static std::vector<T> ConvertArrayToList(const std::vector<T>& array) {
            return std::vector<T>(array.begin(), array.end());
        }
    };

    static ContentManager* instance;
    static std::shared_ptr<ActiveProduct> activeProduct;
    static Engine::Ref<Engine::SceneObject> displayedContent;
    static bool contentIsVisible;
    static Engine::Ref<Engine::SceneObject> pivot;

    static void SetActiveContent(const std::string& pModelReference);
    static Engine::SceneObject* LoadContent(const std::string& pModelPath);
    static Engine::SceneObject* LoadContent(const std::string& pModelPath, const Engine::Vector3& pPosition);
    static void UpdateContentVisibility();
    static Engine::Vector3 DecodeToVector(const std::string& pCodedVector);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Configuration
