#include "product/OpenworkHandler.h"

#include <string>

#include "geometry/Axis.h"
#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/math/Quaternion.h"

namespace Configurator {

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Quorvel::Tools::SizeTools;

// The turn of a bar about the forward axis, in degrees.
float BarAngle(OpenworkHandler::Orientation orientation, OpenworkHandler::Direction extrusion) {
    const bool positive = extrusion == OpenworkHandler::Direction::Positif;
    if (orientation == OpenworkHandler::Orientation::Vertical) return positive ? 0.0f : 180.0f;
    return positive ? -90.0f : 90.0f;
}

}  // namespace

std::vector<Vector3> OpenworkHandler::ComputePositions() const {
    std::vector<Vector3> positions;
    const SceneObject* bar = templateElement.Get();
    const Vector3 origin = GetObject()->GetLocalPosition();  // in the parent's space, as the steps
    for (int i = 0; i < numberOfElements; ++i) {
        const float boxMinX = SizeTools::GetLocalSceneBounds(bar, false).GetMin().x;
        const float width = SizeTools::GetSize(bar, false).x;
        float p = (offset - boxMinX) + (interval + width) * static_cast<float>(i);
        if (directionDuplication == Direction::Negatif) p = -p;
        const Vector3 step = orientation == Orientation::Vertical ? Vector3(p, 0.0f, 0.0f) : Vector3(0.0f, p, 0.0f);
        positions.push_back(origin + step);
    }
    return positions;
}

void OpenworkHandler::UpdateOpenwork() {
    SceneObject* self = GetObject();
    const std::vector<Vector3> positions = ComputePositions();

    const SceneObject* bar = templateElement.Get();
    // Taken now: a template kept among the children must never be counted as a bar, or it would be
    // moved, resized and, as surplus, destroyed.
    const std::string barName = bar ? bar->name : std::string();
    elements.clear();
    for (int i = 0; i < self->GetChildCount(); ++i)
        if (self->GetChild(i) != bar) elements.emplace_back(self->GetChild(i));

    // The positions and the bars' turn are in the space of the handler's parent; bars are placed
    // in the scene, so they go through that space (the same as using them as they are when the
    // parent sits at the origin unturned, as templates are laid out, but right once it moves).
    const SceneObject* parent = self->GetParent();
    const Quaternion rotation = Quaternion::AngleAxis(BarAngle(orientation, directionExtrusion), Vector3::forward());
    for (int i = 0; i < numberOfElements; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= elements.size()) {
            if (!bar) {
                Engine::Log::Warning("OpenworkHandler " + self->name + ": no template to copy, " +
                                     std::to_string(numberOfElements - i) + " bar(s) missing");
                break;
            }
            SceneObject* copy = Engine::Instantiate(bar, self);
            if (!copy) break;
            copy->name = bar->name;
            elements.emplace_back(copy);
        }
        SceneObject* element = elements[at].Get();
        if (!element) continue;
        element->SetPosition(parent ? parent->TransformPoint(positions[at]) : positions[at]);
        element->SetRotation(parent ? parent->GetRotation() * rotation : rotation);
        SizeTools::SetSize(element, Quorvel::Enums::Axis::Y, length);
    }

    while (!elements.empty() && static_cast<std::int64_t>(elements.size()) > numberOfElements) {
        if (SceneObject* last = elements.back().Get()) Engine::DestroyImmediate(last);
        elements.pop_back();
    }

    self->name = barName + "@" + std::to_string(numberOfElements);
}

void OpenworkHandler::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(refHelper);
    map.Remap(templateElement);
    map.Remap(elements);
}

}  // namespace Configurator
