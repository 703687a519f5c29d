#include "platform/core/Object.h"

namespace Engine {

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string objectName)
    : name(std::move(objectName)),
      life_(std::make_shared<detail::Lifetime>()),
      instanceId_(NextInstanceId()) {
    life_->object = this;
}

Object::Object(const Object& other) : Object(other.name) {}

Object::~Object() {
    life_->alive = false;
    life_->object = nullptr;
}

}  // namespace Engine
