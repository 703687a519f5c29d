/*
 * Builds ready-made products for the tests that include it. Product makes the object, its collider
 * and its piece, then has AddSocket add the two ends with joints shared by all products of that
 * test file. The unnamed namespace gives each including source file its own copy of the helpers
 * and of those joints.
 */
#pragma once
// Snap pieces for the tests: 2 x 1.6 m products standing on their origin with a box collider and
// a left and a right side socket ("LeftSnap" mating with "RightSnap").
#include <memory>
#include <string>

#include "placement/SnapJoint.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSocket.h"
#include "platform/core/Runtime.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"

namespace {

using namespace Snaploom;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kProductWidth = 2.0f, kProductHeight = 1.6f, kDepth = -4.0f;

std::shared_ptr<SideJoint> Side(const std::string& id, const std::string& connects) {
    auto joint = std::make_shared<SideJoint>();
    joint->name = "SideJoint_" + id;
    joint->id = id;
    joint->connectsToIDs = connects;
    return joint;
}

// Built on the first call and then reused, so every product here holds the same joint object; a
// change to it would reach them all.
const std::shared_ptr<SideJoint>& LeftJoint() {
    static const auto joint = Side("Left", "Right");
    return joint;
}
const std::shared_ptr<SideJoint>& RightJoint() {
    static const auto joint = Side("Right", "Left");
    return joint;
}

SnapSocket* AddSocket(SnapPiece& piece, const std::string& name, float x, float turn, std::shared_ptr<SnapJoint> joint) {
    SnapSocket* socket = piece.CreateSocket(name);
    socket->GetObject()->SetLocalPosition(Vector3(x, 0, 0));
    // A turn of -90 degrees about the vertical points the socket's +z axis to -x, and +90 points
    // it to +x, so both ends face outwards.
    socket->GetObject()->SetLocalRotation(Quaternion::AngleAxis(turn, Vector3::up()));
    socket->sharedJoint = std::move(joint);
    return socket;
}

SnapPiece* Product(const std::string& name, SceneObject* parent) {
    SceneObject* object = Engine::CreateObject(name, parent);
    auto* box = object->AddComponent<Engine::BoxCollider>();
    box->size = Vector3(kProductWidth, kProductHeight, 0.1f);
    // Raised by half its height, so the box runs from y = 0 to 1.6.
    box->center = Vector3(0, kProductHeight / 2, 0);
    auto* piece = object->AddComponent<SnapPiece>();
    AddSocket(*piece, "LeftSnap", -kProductWidth / 2, -90, LeftJoint());
    AddSocket(*piece, "RightSnap", kProductWidth / 2, 90, RightJoint());
    return piece;
}

}  // namespace
