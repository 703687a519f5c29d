#include "platform/animation/AnimatedPropertyBinding.h"

#include "platform/animation/IAnimatedProperties.h"

namespace Engine {

namespace {
IAnimatedProperties* Taker(Component* component, const std::string& property) {
    auto* properties = dynamic_cast<IAnimatedProperties*>(component);
    return properties && properties->GetAnimatedFloat(property) ? properties : nullptr;
}
}  // namespace

SceneObject* AnimatedPropertyBinding::ResolvePath(SceneObject& root, std::string_view path) {
    SceneObject* object = &root;
    while (!path.empty() && object) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            object = object->GetParent();
            continue;
        }
        SceneObject* child = nullptr;
        for (int i = 0; i < object->GetChildCount() && !child; ++i)
            if (object->GetChild(i)->name == segment) child = object->GetChild(i);
        object = child;
    }
    return object;
}

IAnimatedProperties* AnimatedPropertyBinding::Resolve(SceneObject& root, const std::string& target, const std::string& property) {
    if (Component* cached = component_.Get()) {
        const SceneObject* object = cached->GetObject();
        const bool stillThere = root_ == &root && target_ == target && property_ == property && object &&
                                (target.empty() ? object->IsChildOf(&root) : ResolvePath(root, target) == object);
        if (stillThere)
            if (IAnimatedProperties* properties = Taker(cached, property)) return properties;
    }
    component_.Reset();
    root_ = &root;
    target_ = target;
    property_ = property;

    if (target.empty()) {
        for (Component* component : root.GetComponentsInChildren<Component>(true))
            if (IAnimatedProperties* properties = Taker(component, property)) {
                component_ = component;
                return properties;
            }
        return nullptr;
    }
    SceneObject* object = ResolvePath(root, target);
    if (!object) return nullptr;
    for (Component* component : object->GetAllComponents())
        if (IAnimatedProperties* properties = Taker(component, property)) {
            component_ = component;
            return properties;
        }
    return nullptr;
}

bool AnimatedPropertyBinding::Set(SceneObject& root, const std::string& target, const std::string& property, float value) {
    IAnimatedProperties* properties = Resolve(root, target, property);
    return properties && properties->SetAnimatedFloat(property, value);
}

std::optional<float> AnimatedPropertyBinding::Get(SceneObject& root, const std::string& target, const std::string& property) {
    IAnimatedProperties* properties = Resolve(root, target, property);
    return properties ? properties->GetAnimatedFloat(property) : std::nullopt;
}

}  // namespace Engine
