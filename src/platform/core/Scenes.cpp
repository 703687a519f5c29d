#include "platform/core/Scenes.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"

namespace Engine {

namespace {

struct Registered {
    std::string name;
    Scenes::Builder build;
};

struct LoadedScene {
    std::string name;
    std::uint64_t runtime = 0;  // the serial of the runtime it was loaded into
    std::vector<Ref<SceneObject>> roots;
};

std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}

std::vector<LoadedScene>& LoadedList() {
    static std::vector<LoadedScene> loaded;
    return loaded;
}

const bool kStaticsRegistered = StaticState::Register([] {
    Registry().clear();
    LoadedList().clear();
});

Registered* FindRegistered(const std::string& name) {
    for (auto& entry : Registry())
        if (entry.name == name) return &entry;
    return nullptr;
}

// Scenes loaded into a runtime that has gone since are no longer loaded.
void ForgetOtherRuntimes() {
    const Runtime* current = Runtime::Current();
    const std::uint64_t serial = current ? current->GetSerial() : 0;
    auto& loaded = LoadedList();
    loaded.erase(std::remove_if(loaded.begin(), loaded.end(), [&](const LoadedScene& s) { return s.runtime != serial; }),
                 loaded.end());
}

std::vector<LoadedScene>::iterator FindLoaded(const std::string& name) {
    ForgetOtherRuntimes();
    auto& loaded = LoadedList();
    return std::find_if(loaded.begin(), loaded.end(), [&](const LoadedScene& s) { return s.name == name; });
}

// False, with a log line, when the number names no scene.
bool NumberKnown(int index, const std::string& name) {
    if (name.empty()) Log::Warning("Scenes - no scene number " + std::to_string(index));
    return !name.empty();
}

}  // namespace

void Scenes::Register(const std::string& name, Builder builder) {
    (void)kStaticsRegistered;
    if (Registered* known = FindRegistered(name)) {
        known->build = std::move(builder);
        return;
    }
    Registry().push_back({name, std::move(builder)});
}

bool Scenes::IsRegistered(const std::string& name) { return FindRegistered(name) != nullptr; }

std::string Scenes::NameOf(int index) {
    const auto& registry = Registry();
    if (index < 0 || index >= static_cast<int>(registry.size())) return {};
    return registry[static_cast<std::size_t>(index)].name;
}

bool Scenes::LoadAdditive(const std::string& name) {
    const Registered* scene = FindRegistered(name);
    if (!scene) {
        Log::Warning("Scenes - no scene named \"" + name + "\"");
        return false;
    }
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        Log::Warning("Scenes - no runtime to load " + name + " into");
        return false;
    }
    if (FindLoaded(name) != LoadedList().end()) {
        Log::Warning("Scenes - " + name + " is loaded already");
        return false;
    }
    // The entry goes in first, so that the builder sees its scene as loaded; the builder is
    // copied because a builder may register scenes itself.
    LoadedList().push_back({name, runtime->GetSerial(), {}});
    const Builder build = scene->build;
    const std::vector<SceneObject*> before = runtime->GetRootObjects();
    try {
        if (build) build();
    } catch (const std::exception& e) {
        Log::Error("Scenes - building " + name + " failed: " + e.what());
    }
    // The new roots, but for those of scenes the builder loaded itself.
    const auto claimed = [](const SceneObject* root) {
        for (const auto& scene : LoadedList())
            for (const auto& owned : scene.roots)
                if (owned.Get() == root) return true;
        return false;
    };
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* root : runtime->GetRootObjects())
        if (std::find(before.begin(), before.end(), root) == before.end() && !claimed(root)) roots.emplace_back(root);
    auto entry = FindLoaded(name);
    if (entry != LoadedList().end()) entry->roots = std::move(roots);
    Log::Info("Scenes - loaded " + name);
    return true;
}

bool Scenes::LoadAdditive(int index) {
    const std::string name = NameOf(index);
    return NumberKnown(index, name) && LoadAdditive(name);
}

bool Scenes::Load(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Warning("Scenes - no scene named \"" + name + "\"");
        return false;
    }
    for (const std::string& open : Loaded()) Unload(open);
    return LoadAdditive(name);
}

bool Scenes::Unload(const std::string& name) {
    auto entry = FindLoaded(name);
    if (entry == LoadedList().end()) {
        Log::Warning("Scenes - " + name + " is not loaded");
        return false;
    }
    const std::vector<Ref<SceneObject>> roots = std::move(entry->roots);
    LoadedList().erase(entry);
    for (const auto& root : roots)
        if (SceneObject* object = root.Get()) Destroy(object);
    Log::Info("Scenes - unloaded " + name);
    return true;
}

bool Scenes::Unload(int index) {
    const std::string name = NameOf(index);
    return NumberKnown(index, name) && Unload(name);
}

bool Scenes::IsLoaded(const std::string& name) { return FindLoaded(name) != LoadedList().end(); }

std::vector<std::string> Scenes::Loaded() {
    ForgetOtherRuntimes();
    std::vector<std::string> names;
    for (const auto& scene : LoadedList()) names.push_back(scene.name);
    return names;
}

}  // namespace Engine
