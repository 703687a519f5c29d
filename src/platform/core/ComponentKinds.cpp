#include "platform/core/ComponentKinds.h"

#include <map>
#include <set>
#include <utility>

#include "platform/core/StaticState.h"

namespace Engine {

namespace {

struct Kind {
    ComponentKinds::Finder finder;
    ComponentKinds::Builder builder;
};

using KindTable = std::map<std::string, Kind, std::less<>>;

KindTable& Kinds(ComponentKinds::Group group) {
    static KindTable application;
    static KindTable engine;
    return group == ComponentKinds::Group::Application ? application : engine;
}

const bool registeredReset = StaticState::Register([] { ComponentKinds::Clear(); });

// The first kind of that name, application group first, whose `member` is set.
template <class Member>
const Member* Lookup(std::string_view name, Member Kind::*member) {
    for (const ComponentKinds::Group group : {ComponentKinds::Group::Application, ComponentKinds::Group::Engine}) {
        const KindTable& table = Kinds(group);
        const auto it = table.find(name);
        if (it != table.end() && it->second.*member) return &(it->second.*member);
    }
    return nullptr;
}

}  // namespace

void ComponentKinds::Register(const std::string& name, Finder finder, Group group) {
    (void)registeredReset;
    if (finder) Kinds(group)[name].finder = std::move(finder);
}

void ComponentKinds::RegisterBuilder(const std::string& name, Builder builder, Group group) {
    (void)registeredReset;
    if (builder) Kinds(group)[name].builder = std::move(builder);
}

bool ComponentKinds::Unregister(const std::string& name, Group group) { return Kinds(group).erase(name) > 0; }

const ComponentKinds::Finder* ComponentKinds::Find(std::string_view name) { return Lookup(name, &Kind::finder); }

Component* ComponentKinds::FindOn(const SceneObject& object, std::string_view name) {
    const Finder* finder = Find(name);
    return finder ? (*finder)(object) : nullptr;
}

const ComponentKinds::Builder* ComponentKinds::FindBuilder(std::string_view name) { return Lookup(name, &Kind::builder); }

std::vector<std::string> ComponentKinds::BuilderNames() {
    std::set<std::string> names;
    for (const Group group : {Group::Application, Group::Engine})
        for (const auto& [name, kind] : Kinds(group))
            if (kind.builder) names.insert(name);
    return {names.begin(), names.end()};
}

void ComponentKinds::Clear() {
    Kinds(Group::Application).clear();
    Kinds(Group::Engine).clear();
}

}  // namespace Engine
