#pragma once
// Searches up the parent chain, used by the snapping pieces.
#include "platform/core/SceneObject.h"

namespace Snaploom {

// The T on start or on its nearest ancestor; none when the chain ends without one.
template <class T>
T* firstComponentOnAncestor(const Engine::SceneObject* start) {
    for (const Engine::SceneObject* at = start; at; at = at->GetParent())
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

// start or its nearest ancestor that has a T; none when the chain ends without one.
template <class T>
Engine::SceneObject* firstAncestorWithComponent(Engine::SceneObject* start) {
    for (Engine::SceneObject* at = start; at; at = at->GetParent())
        if (at->GetComponent<T>()) return at;
    return nullptr;
}

}  // namespace Snaploom
