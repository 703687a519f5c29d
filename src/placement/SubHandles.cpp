#include "placement/SubHandles.h"

#include "placement/ElementHandleManager.h"
#include "placement/InputData.h"
#include "placement/PlacementLayers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

namespace Configurator {

void FollowPointerGesture(bool& inGesture, HandleSubHandle& activeSubHandle, Engine::Vector3& hitPoint, std::uint32_t layerMask,
                          HandleSubHandle (*subHandleFor)(const std::string&)) {
    using namespace Engine;
    if (Input::GetPointerDown()) {
        inGesture = !ElementHandleManager::IsOnGUI(Input::GetPointerPosition(), PlacementLayers::kIgnoreOnGUI);
        if (inGesture) {
            if (const auto hit = Physics::Raycast(InputData::GetRay(), Mathf::Infinity, layerMask)) {
                const std::string name = hit->object ? hit->object->name : std::string();
                Log::Info(name);
                hitPoint = hit->point;
                activeSubHandle = subHandleFor(name);
            }
        }
    }
    if (Input::GetPointerUp()) {
        activeSubHandle = HandleSubHandle::None;
        inGesture = false;
    }
}

}  // namespace Configurator
