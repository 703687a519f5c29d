#pragma once
// Finding objects by name in a hierarchy, components on ancestors, materials of a hierarchy, and
// copies of template objects.
#include <memory>
#include <string_view>
#include <vector>

#include "geometry/Alignment.h"
#include "params/PartialString.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Material;
}

namespace Quorvel::Tools {

class ObjectTools {
public:
    using PartialString = DynamicParameters::PartialString;

    // The first object among parent and all its descendants (inactive ones included; each object
    // before its children, children in order) whose name passes the filter against `name`
    // (Identical without filter). None when nothing matches or parent is none.
    static Engine::SceneObject* FindObjectInChildren(PartialString filter, std::string_view name, Engine::SceneObject* parent);
    static Engine::SceneObject* FindObjectInChildren(std::string_view name, Engine::SceneObject* parent);
    // Every such object, in the same order.
    static std::vector<Engine::SceneObject*> FindObjectsInChildren(PartialString filter, std::string_view name, Engine::SceneObject* parent);
    static std::vector<Engine::SceneObject*> FindObjectsInChildren(std::string_view name, Engine::SceneObject* parent);

    // The distinct own material instances of every renderer of the object and its descendants
    // (inactive included), in order of first appearance. Asking makes each renderer's own copies.
    static std::vector<std::shared_ptr<Engine::Material>> GetHierarchyMaterials(Engine::SceneObject* object);
    // The same with the renderers' shared materials.
    static std::vector<std::shared_ptr<Engine::Material>> GetHierarchySharedMaterials(const Engine::SceneObject* object);

    // The T on the object (only when includeSelf) or on its nearest ancestor that has one.
    template <class T>
    static T* FindInParents(const Engine::SceneObject* object, bool includeSelf) {
        const Engine::SceneObject* at = object && !includeSelf ? object->GetParent() : object;
        for (; at; at = at->GetParent())
            if (T* found = at->GetComponent<T>()) return found;
        return nullptr;
    }
    // The object (only when includeSelf) or its nearest ancestor that has a T.
    template <class T>
    static Engine::SceneObject* FindParentWith(Engine::SceneObject* object, bool includeSelf) {
        Engine::SceneObject* at = object && !includeSelf ? object->GetParent() : object;
        for (; at; at = at->GetParent())
            if (at->GetComponent<T>()) return at;
        return nullptr;
    }
    template <class T>
    static bool HasComponent(const Engine::SceneObject* object) {
        return object && object->GetComponent<T>() != nullptr;
    }

    static void SetPO(Engine::SceneObject* object, const Engine::Vector3& localPosition, const Engine::Quaternion& localRotation);

    // A copy of the template under parent (named as Instantiate names copies), then placed at the
    // given local position, rotation and scale (defaults: origin, identity, (1, 1, 1)). None
    // without template.
    static Engine::SceneObject* CreateFromTemplate(const Engine::SceneObject* templateObject, Engine::SceneObject* parent);
    static Engine::SceneObject* CreateFromTemplate(const Engine::SceneObject* templateObject, Engine::SceneObject* parent,
                                                   const Engine::Vector3& localPosition);
    static Engine::SceneObject* CreateFromTemplate(const Engine::SceneObject* templateObject, Engine::SceneObject* parent,
                                                   const Engine::Vector3& localPosition, const Engine::Quaternion& localRotation);
    static Engine::SceneObject* CreateFromTemplate(const Engine::SceneObject* templateObject, Engine::SceneObject* parent,
                                                   const Engine::Vector3& localPosition, const Engine::Vector3& localScale);
    static Engine::SceneObject* CreateFromTemplate(const Engine::SceneObject* templateObject, Engine::SceneObject* parent,
                                                   const Engine::Vector3& localPosition, const Engine::Quaternion& localRotation,
                                                   const Engine::Vector3& localScale);

    // Destroys the object (at the end of the frame) when there is one.
    static void DestroyObject(Engine::SceneObject* object);

    // Makes an unparented copy of the template and puts it at rawPosition, x shifted by minus
    // min.x, centre.x or max.x of the copy's scaled box for xLeft, xCenter, xRight. Returns the
    // position given to the copy (rawPosition when there is no template and nothing is made).
    static Engine::Vector3 CreateObjectFromTemplate(const Engine::SceneObject* templateObject, const Engine::Vector3& rawPosition,
                                                    Enums::Alignment alignment);
};

}  // namespace Quorvel::Tools
