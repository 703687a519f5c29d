#include "product/ElementAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/math/Quaternion.h"
#include "product/Product.h"

namespace Configuration {

using Engine::SceneObject;

float ElementAnimation::commonAnimationProgress = 0.0f;

namespace {

const bool kStaticsRegistered = Engine::StaticState::Register([] { ElementAnimation::commonAnimationProgress = 0.0f; });

// The part at a child path; a bare name is looked for anywhere below (pivots sit at any depth).
SceneObject* FindPart(SceneObject& root, const std::string& path) {
    if (SceneObject* found = root.Find(path)) return found;
    if (path.find('/') != std::string::npos) return nullptr;
    for (int i = 0; i < root.GetChildCount(); ++i) {
        SceneObject* child = root.GetChild(i);
        if (child->name == path) return child;
        if (SceneObject* deeper = FindPart(*child, path)) return deeper;
    }
    return nullptr;
}

std::string PartNames(const std::vector<ElementAnimation::ElementData>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part.refName;
    return text.empty() ? "none" : text;
}

Engine::Vector3 Lerp(const Engine::Vector3& a, const Engine::Vector3& b, float t) { return a + (b - a) * t; }

}  // namespace

void ElementAnimation::Init(SceneObject& etf) {
    (void)kStaticsRegistered;
    const Product* product = etf.GetComponentInChildren<Product>(true);
    const std::string type = product ? product->parameters.strings.GetByID("$type") : std::string();
    const float width = product ? product->parameters.floats.GetByID("$width") : 0.0f;
    const TypeElementData* own = nullptr;
    for (const auto& entry : elementData) {
        Engine::Log::Info("ElementAnimation - moving parts of " + entry.productType + ": " + PartNames(entry.data));
        if (!own && entry.productType == type) own = &entry;
    }
    Engine::Log::Info("ElementAnimation - default moving parts: " + PartNames(defaultData));
    data = own ? own->data : defaultData;
    if (data.empty()) {
        Engine::Log::Error("data is null");
        return;
    }
    SceneObject& root = product ? *product->GetObject() : etf;
    for (ElementData& part : data) {
        Engine::Log::Info("Initializing animation " + part.refName);
        SceneObject* found = FindPart(root, part.refName);
        part.tf = found;
        if (!found) continue;
        part.startPos = found->GetLocalPosition();
        part.startRot = found->GetLocalEulerAngles();
        if (part.refName == kSlidingPart) part.offsetPos.x = type == kSlidingType ? width : 0.0f;
        part.endPos = part.startPos + part.offsetPos;
        part.endRot = part.startRot + part.offsetRot;
    }
    lastAnimationProgress = animationProgress;
    InitProgress();
}

void ElementAnimation::InitProgress() {
    // A product prepared while the others stand open (or closed) runs to join them.
    if (commonAnimationProgress != animationProgress) Play();
    Engine::Log::Info("Initializing Animation progress to " + std::to_string(commonAnimationProgress));
}

void ElementAnimation::Play() {
    if (!animator) {
        animator = GetObject()->GetComponent<Engine::Animator>();
        if (animator) InitProgress();
    }
    if (Engine::Animator* player = animator.Get()) player->SetTrigger("toggle");
    else Engine::Log::Warning("Animator is null");
}

bool ElementAnimation::SetAnimatedFloat(std::string_view name, float value) {
    if (name != kProgressProperty) return false;
    animationProgress = value;
    return true;
}

std::optional<float> ElementAnimation::GetAnimatedFloat(std::string_view name) const {
    if (name != kProgressProperty) return std::nullopt;
    return animationProgress;
}

void ElementAnimation::RemapReferences(const Engine::CloneMap& map) {
    for (auto* parts : {&data, &defaultData})
        for (ElementData& part : *parts) map.Remap(part.tf);
    for (TypeElementData& entry : elementData)
        for (ElementData& part : entry.data) map.Remap(part.tf);
    map.Remap(animator);
}

void ElementAnimation::Update() {
    if (animationProgress == lastAnimationProgress) return;
    Apply(animationProgress);
    lastAnimationProgress = animationProgress;
    commonAnimationProgress = animationProgress;
}

void ElementAnimation::Apply(float progress) {
    for (const ElementData& part : data) {
        SceneObject* moving = part.tf.Get();
        if (!moving) continue;
        moving->SetLocalPosition(Lerp(part.startPos, part.endPos, progress));
        moving->SetLocalRotation(Engine::Quaternion::Euler(Lerp(part.startRot, part.endRot, progress)));
    }
}

}  // namespace Configuration
