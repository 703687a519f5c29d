#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TimedCallQueue.h"

namespace Engine {

namespace {
// Runtimes in the order they were made; the last one is current.
std::vector<Runtime*>& Runtimes() {
    static std::vector<Runtime*> runtimes;
    return runtimes;
}

template <class Visit>
void VisitSubtree(SceneObject* object, Visit& visit) {
    visit(object);
    for (int i = 0; i < object->GetChildCount(); ++i) VisitSubtree(object->GetChild(i), visit);
}
}  // namespace

Runtime::Runtime()
    : hooks_(std::make_unique<FrameHooks>()),
      routines_(std::make_unique<RoutineScheduler>()),
      calls_(std::make_unique<TimedCallQueue>()),
      startedAt_(std::chrono::steady_clock::now()) {
    static std::uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
    Runtimes().push_back(this);
}

Runtime::~Runtime() {
    DestroyEverything();
    routines_->Clear();
    calls_->Clear();
    hooks_->Clear();
    std::erase(Runtimes(), this);
}

Runtime* Runtime::Current() {
    const auto& runtimes = Runtimes();
    return runtimes.empty() ? nullptr : runtimes.back();
}

float Runtime::GetRealtimeSinceStartup() const {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - startedAt_).count();
}

int Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook) { return hooks_->Add(phase, std::move(hook)); }

void Runtime::RemoveFrameHook(int id) { hooks_->Remove(id); }

std::vector<SceneObject*> Runtime::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) roots.push_back(root.get());
    return roots;
}

// ---- frame loop ----

void Runtime::Step(float deltaTime) {
    if (stepping_) {
        Log::Error("Runtime::Step: called from within a frame; ignored");
        return;
    }
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) {
        Log::Warning("Runtime::Step: invalid frame time; 0 is used");
        deltaTime = 0.0f;
    }
    stepping_ = true;
    ++frameCount_;
    deltaTime_ = deltaTime;
    time_ += deltaTime;

    hooks_->Run(FramePhase::Input);
    hooks_->Run(FramePhase::BeforeUpdate);
    RunStarts();
    RunUpdates(false);
    routines_->RunPhase(false, frameCount_, time_);
    calls_->RunDue(time_);
    RunUpdates(true);
    hooks_->Run(FramePhase::Render);
    routines_->RunPhase(true, frameCount_, time_);
    hooks_->Run(FramePhase::EndOfFrame);
    ProcessDeferredDestruction();

    stepping_ = false;
    if (updateHoles_ > 0) CompactUpdateList();
}

void Runtime::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);  // components enabled from here on start next frame
    for (const Ref<Component>& ref : queue) {
        Component* component = ref.Get();
        if (!component) continue;
        component->queuedForStart_ = false;
        if (component->started_ || !component->enabledCalled_) continue;  // queued again on its next OnEnable
        if (component->IsDestroyPending()) {
            QueueStart(component);  // it may still be saved (taken out of a doomed hierarchy)
            continue;
        }
        component->started_ = true;
        Component::Call(component, &Component::Start, "Start");
    }
}

void Runtime::RunUpdates(bool late) {
    // Components added meanwhile are appended and not started yet: they wait for the next frame.
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = updateList_[i];
        if (!component || !component->started_ || !component->enabledCalled_) continue;
        if (component->destroyPending_ || (pendingObjectDestroys_ > 0 && component->object_->IsDestroyPending())) continue;
        try {
            if (late)
                component->LateUpdate();
            else
                component->Update();
        } catch (const std::exception& e) {
            // The slot tells whether the component survived its own call.
            const std::string who = updateList_[i] == component ? component->object_->name : std::string("a destroyed component");
            Log::Error(std::string("Exception in ") + (late ? "LateUpdate" : "Update") + " of " + who + ": " + e.what());
        } catch (...) {
            const std::string who = updateList_[i] == component ? component->object_->name : std::string("a destroyed component");
            Log::Error(std::string("Exception in ") + (late ? "LateUpdate" : "Update") + " of " + who + ": unknown exception");
        }
    }
}

// ---- components ----

void Runtime::RegisterComponent(Component* component) {
    if (!stepping_ && updateHoles_ > 32 && updateHoles_ * 2 > static_cast<int>(updateList_.size())) CompactUpdateList();
    component->updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(component);
}

void Runtime::UnregisterComponent(Component* component) {
    const int slot = component->updateSlot_;
    if (slot >= 0 && slot < static_cast<int>(updateList_.size()) && updateList_[static_cast<size_t>(slot)] == component) {
        updateList_[static_cast<size_t>(slot)] = nullptr;
        ++updateHoles_;
    }
    component->updateSlot_ = -1;
    routines_->StopAll(component, true);
    calls_->CancelAll(component);
}

void Runtime::CompactUpdateList() {
    std::erase(updateList_, nullptr);
    for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<int>(i);
    updateHoles_ = 0;
}

void Runtime::QueueStart(Component* component) {
    if (component->queuedForStart_) return;
    component->queuedForStart_ = true;
    startQueue_.emplace_back(component);
}

void Runtime::RefreshActivation(SceneObject* object) {
    // First every flag of the subtree, so callbacks see the final state of the whole hierarchy;
    // then the callbacks, top down.
    std::vector<Ref<SceneObject>> changed;
    auto update = [&](auto& self, SceneObject* current) -> void {
        const bool now = current->activeSelf_ && (!current->parent_ || current->parent_->activeInHierarchy_);
        if (now == current->activeInHierarchy_) return;
        current->activeInHierarchy_ = now;
        changed.emplace_back(current);
        if (!now)
            for (const auto& component : current->components_) routines_->StopAll(component.get(), false);
        for (const auto& child : current->children_) self(self, child.get());
    };
    update(update, object);
    if (silent_) return;
    for (const Ref<SceneObject>& ref : changed) {
        SceneObject* current = ref.Get();
        if (!current) continue;
        std::vector<Ref<Component>> components;
        components.reserve(current->components_.size());
        for (const auto& component : current->components_) components.emplace_back(component.get());
        for (const Ref<Component>& componentRef : components) {
            Component* component = componentRef.Get();
            if (component && component->object_ == current) component->SyncState();
        }
    }
}

// ---- objects ----

SceneObject* Runtime::CreateObject(std::string name, SceneObject* parent) {
    if (parent && parent->runtime_ != this) {
        Log::Error("CreateObject: the parent " + parent->name + " belongs to another scene; " + name + " was not created");
        return nullptr;
    }
    if (parent && parent->destroying_) {
        Log::Error("CreateObject: the parent " + parent->name + " is being destroyed; " + name + " was not created");
        return nullptr;
    }
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), this));
    SceneObject* raw = object.get();
    raw->parent_ = parent;
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return raw;
}

SceneObject* Runtime::FindObject(std::string_view name) const {
    auto search = [&](auto& self, SceneObject* object) -> SceneObject* {
        if (!object->activeInHierarchy_) return nullptr;
        if (object->name == name) return object;
        for (const auto& child : object->children_)
            if (SceneObject* found = self(self, child.get())) return found;
        return nullptr;
    };
    for (const auto& root : roots_)
        if (SceneObject* found = search(search, root.get())) return found;
    return nullptr;
}

SceneObject* Runtime::Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is none");
        return nullptr;
    }
    if (original->runtime_ != this || (parent && parent->runtime_ != this)) {
        Log::Error("Instantiate: " + original->name + " and the parent belong to different scenes");
        return nullptr;
    }
    if (original->destroying_ || (parent && parent->destroying_)) {
        Log::Error("Instantiate: " + original->name + " or the parent is being destroyed");
        return nullptr;
    }
    CloneMap map;
    std::vector<Component*> copies;
    // The copy is built apart from the scene (inactive, no callbacks), then joins it in one step.
    auto copyTree = [&](auto& self, const SceneObject* source, SceneObject* copyParent) -> std::unique_ptr<SceneObject> {
        std::unique_ptr<SceneObject> copy(new SceneObject(source->name, this));
        copy->parent_ = copyParent;
        copy->layer = source->layer;
        copy->tag = source->tag;
        copy->activeSelf_ = source->activeSelf_;
        copy->activeInHierarchy_ = false;
        copy->localPosition_ = source->localPosition_;
        copy->localRotation_ = source->localRotation_;
        copy->localScale_ = source->localScale_;
        map.Add(source, copy.get());
        for (const auto& component : source->components_) {
            std::unique_ptr<Component> clone;
            try {
                clone = component->Clone();
            } catch (const std::exception& e) {
                Log::Error("Instantiate: copying a component of " + source->name + " failed: " + e.what());
            }
            if (!clone) {
                Log::Warning("Instantiate: a component of " + source->name + " cannot be copied and was left out");
                continue;
            }
            Component* raw = clone.get();
            raw->object_ = copy.get();
            map.Add(component.get(), raw);
            copy->components_.push_back(std::move(clone));
            RegisterComponent(raw);
            copies.push_back(raw);
        }
        for (const auto& child : source->children_) copy->children_.push_back(self(self, child.get(), copy.get()));
        return copy;
    };
    std::unique_ptr<SceneObject> root = copyTree(copyTree, original, parent);
    root->name = original->name + "(Clone)";
    for (Component* component : copies) {
        try {
            component->RemapReferences(map);
        } catch (const std::exception& e) {
            Log::Error("Instantiate: remapping the references of a component of " + component->object_->name + " failed: " + e.what());
        }
    }

    SceneObject* raw = root.get();
    const bool keepWorld = (!parent || worldPositionStays) && parent != original->parent_;
    (parent ? parent->children_ : roots_).push_back(std::move(root));
    if (keepWorld) raw->SetLocalFromWorld(original->GetLocalToWorldMatrix(), original->GetRotation());
    const Ref<SceneObject> handle(raw);
    RefreshActivation(raw);
    return handle.Get();
}

void Runtime::Destroy(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* component = dynamic_cast<Component*>(target)) {
        if (component->destroyPending_ || component->destroying_) return;
        component->destroyPending_ = true;
        destroyQueue_.emplace_back(component);
    } else if (auto* object = dynamic_cast<SceneObject*>(target)) {
        if (object->destroyPending_ || object->destroying_) return;
        object->destroyPending_ = true;
        ++pendingObjectDestroys_;
        destroyQueue_.emplace_back(object);
    }
}

void Runtime::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* component = dynamic_cast<Component*>(target))
        DestroyComponentNow(component);
    else if (auto* object = dynamic_cast<SceneObject*>(target))
        DestroyObjectNow(object);
}

void Runtime::ProcessDeferredDestruction() {
    // Objects destroyed by OnDisable / OnDestroy of others are appended and go in the same frame.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i].Get();
        if (!target) continue;
        if (auto* component = dynamic_cast<Component*>(target))
            DestroyComponentNow(component);
        else if (auto* object = dynamic_cast<SceneObject*>(target))
            DestroyObjectNow(object);
    }
    destroyQueue_.clear();
    pendingObjectDestroys_ = 0;
}

void Runtime::DestroyComponentNow(Component* component) {
    if (component->destroying_) return;
    SceneObject* owner = component->object_;
    if (owner->destroying_) return;  // goes with its object
    const Ref<Component> self(component);
    routines_->StopAll(component, false);
    calls_->CancelAll(component);
    if (!silent_ && component->enabledCalled_) {
        component->enabledCalled_ = false;
        Component::Call(component, &Component::OnDisable, "OnDisable");
        if (!self || component->destroying_) return;
    }
    component->destroying_ = true;
    if (!silent_ && component->awoken_) {
        Component::Call(component, &Component::OnDestroy, "OnDestroy");
        if (!self) return;
    }
    component->Kill();
    auto& components = owner->components_;
    const auto it = std::find_if(components.begin(), components.end(), [component](const auto& p) { return p.get() == component; });
    if (it == components.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    components.erase(it);
    doomed.reset();
}

void Runtime::DestroyObjectNow(SceneObject* object) {
    if (object->destroying_) return;
    const Ref<SceneObject> self(object);
    std::vector<Ref<SceneObject>> subtree;
    std::vector<Ref<Component>> components;
    auto collect = [&](SceneObject* current) {
        current->destroying_ = true;
        subtree.emplace_back(current);
        for (const auto& component : current->components_) components.emplace_back(component.get());
    };
    VisitSubtree(object, collect);

    // The routines and timed calls end first, then every OnDisable, then every OnDestroy, top down.
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) {
            routines_->StopAll(component, false);
            calls_->CancelAll(component);
        }
    }
    if (!silent_) {
        for (const Ref<Component>& ref : components) {
            Component* component = ref.Get();
            if (!component || component->destroying_ || !component->enabledCalled_) continue;
            component->enabledCalled_ = false;
            Component::Call(component, &Component::OnDisable, "OnDisable");
        }
    }
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (!component || component->destroying_) continue;
        component->destroying_ = true;
        if (!silent_ && component->awoken_) Component::Call(component, &Component::OnDestroy, "OnDestroy");
    }
    if (!self) return;  // a callback destroyed an ancestor at once: the whole subtree is gone

    for (const Ref<SceneObject>& ref : subtree) {
        if (SceneObject* current = ref.Get()) {
            for (const auto& component : current->components_) component->Kill();
            current->MarkDestroyedNow();
        }
    }
    auto& siblings = object->Siblings();
    const auto it = std::find_if(siblings.begin(), siblings.end(), [object](const auto& p) { return p.get() == object; });
    if (it == siblings.end()) return;
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    siblings.erase(it);
    doomed.reset();
}

void Runtime::DestroyEverything() {
    shuttingDown_ = true;
    destroyQueue_.clear();
    for (int pass = 0; !roots_.empty(); ++pass) {
        if (pass == 8) {
            Log::Error("Runtime: objects kept being made while shutting down; the rest is freed without callbacks");
            silent_ = true;
        }
        std::vector<Ref<SceneObject>> roots;
        for (const auto& root : roots_) roots.emplace_back(root.get());
        for (const Ref<SceneObject>& root : roots)
            if (SceneObject* object = root.Get()) DestroyObjectNow(object);
    }
    updateList_.clear();
    startQueue_.clear();
}

// ---- free functions ----

SceneObject* CreateObject(std::string name, SceneObject* parent) {
    Runtime* runtime = parent ? parent->GetRuntime() : Runtime::Current();
    if (!runtime) {
        Log::Error("CreateObject: there is no Runtime; " + name + " was not created");
        return nullptr;
    }
    return runtime->CreateObject(std::move(name), parent);
}

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is none");
        return nullptr;
    }
    return original->GetRuntime()->Instantiate(original, parent, worldPositionStays);
}

namespace {
Runtime* RuntimeOf(Object* target) {
    if (auto* component = dynamic_cast<Component*>(target))
        return component->GetObject() ? component->GetObject()->GetRuntime() : nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(target)) return object->GetRuntime();
    return nullptr;
}
}  // namespace

void Destroy(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (Runtime* runtime = RuntimeOf(target))
        runtime->Destroy(target);
    else
        Log::Warning("Destroy: " + target->name + " is neither a scene object nor a component");
}

void DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (Runtime* runtime = RuntimeOf(target))
        runtime->DestroyImmediate(target);
    else
        Log::Warning("DestroyImmediate: " + target->name + " is neither a scene object nor a component");
}

SceneObject* FindObject(std::string_view name) {
    const Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindObject(name) : nullptr;
}

}  // namespace Engine
