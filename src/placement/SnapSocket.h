#pragma once
// A connection point of a snap piece: the socket object's world position is where it attaches,
// its forward axis points out of the piece and its up axis says which way is up. A socket is free
// or connected to exactly one other socket; both sides change together. A socket without a joint
// never connects.
#include <memory>
#include <string>

#include "placement/SnapValues.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Snaploom {

class SnapJoint;
class SnapPiece;
class SnapGroup;

class SnapSocket : public Engine::ComponentOf<SnapSocket> {
public:
    Engine::Ref<SnapSocket> socketConnectedTo;
    std::shared_ptr<SnapJoint> sharedJoint;
    bool groupSnappedElements = false;

    bool isConnected() const { return static_cast<bool>(socketConnectedTo); }
    Engine::Vector3 attachPoint() const;
    Engine::Vector3 outVector() const;
    Engine::Vector3 upVector() const;
    Engine::Vector3 localOutDirection() const;
    Engine::Vector3 localOutUp() const;
    SnapPiece* parentPiece() const;
    Engine::Vector3 localAttachPoint() const;
    Engine::Vector3 localAttachPointInParent() const;
    Engine::Vector3 localOutInParent() const;

    bool CanConnectTo(const SnapSocket& other) const;
    // Turns and moves this socket's piece (or its group) so that this socket sits on `stationary`,
    // facing it; connects the two when makeConnections. Always true.
    bool SnapTo(SnapSocket& stationary, bool makeConnections);
    void ConnectWithoutMoving(SnapSocket& other);
    void DisconnectWithoutMoving(bool recursingAlready);
    bool IsGroupedWith(const SnapSocket& other) const;
    bool InSameGroup(const SnapSocket& other, bool showDebugMessages = false) const;

    Engine::Quaternion CalculateOutQuaternion() const;
    Engine::Quaternion CalculateInQuaternion() const;
    // The world rotation that turns this socket to face against `other`.
    Engine::Quaternion CalculateRotationToSnapOntoSocket(const SnapSocket& other) const;
    TransformDelta CalculateChangeForSnapTo(const SnapSocket& target) const;

    std::string ToString() const;
};

}  // namespace Snaploom
