#include "platform/animation/AnimationKinds.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentKinds.h"

namespace Engine {

void RegisterAnimationKinds() { ComponentKinds::Register<Animator>("Animator", ComponentKinds::Group::Engine); }

}  // namespace Engine
