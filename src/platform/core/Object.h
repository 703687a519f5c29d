#pragma once
// Base of everything the scene owns (scene objects and components). Each object carries a
// lifetime token that weak handles (Ref<T>) share, so a handle reads as none once the object is
// destroyed, whether or not its memory is already released.
#include <memory>
#include <string>

namespace Engine {

class Object;

namespace detail {
struct Lifetime {
    Object* object = nullptr;
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    virtual ~Object();

    std::string name;

    // False once the object is really destroyed: at once for DestroyImmediate, at the end of the
    // frame for Destroy (until then the object stays usable).
    bool IsAlive() const { return life_->alive; }
    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<detail::Lifetime>& Lifetime() const { return life_; }

protected:
    Object();
    explicit Object(std::string objectName);
    // A copy is a new object: same name, its own identity and lifetime.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    // Called by the engine when the object is destroyed; handles read as none from then on.
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<detail::Lifetime> life_;
    int instanceId_;
};

}  // namespace Engine
