#include "geometry/ComponentRegistry.h"

#include <map>

#include "platform/core/StaticState.h"

namespace Quorvel::Tools {

namespace {

using KindTable = std::map<std::string, ComponentRegistry::Finder, std::less<>>;

KindTable& Kinds(ComponentRegistry::KindGroup group) {
    static KindTable application;
    static KindTable engine;
    return group == ComponentRegistry::KindGroup::Application ? application : engine;
}

const bool registeredReset = Engine::StaticState::Register([] { ComponentRegistry::Clear(); });

const ComponentRegistry::Finder* FindIn(const KindTable& table, std::string_view name) {
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

void ComponentRegistry::Register(const std::string& name, Finder finder, KindGroup group) {
    (void)registeredReset;
    if (finder) Kinds(group)[name] = std::move(finder);
}

bool ComponentRegistry::Unregister(const std::string& name, KindGroup group) { return Kinds(group).erase(name) > 0; }

const ComponentRegistry::Finder* ComponentRegistry::Find(std::string_view name) {
    if (const Finder* finder = FindIn(Kinds(KindGroup::Application), name)) return finder;
    return FindIn(Kinds(KindGroup::Engine), name);
}

Engine::Component* ComponentRegistry::FindOn(const Engine::SceneObject& object, std::string_view name) {
    const Finder* finder = Find(name);
    return finder ? (*finder)(object) : nullptr;
}

void ComponentRegistry::Clear() {
    Kinds(KindGroup::Application).clear();
    Kinds(KindGroup::Engine).clear();
}

}  // namespace Quorvel::Tools
