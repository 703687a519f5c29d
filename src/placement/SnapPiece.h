#pragma once
// A piece that carries sockets (here: the root object of a placed product). Its sockets are the
// SnapSocket components on the direct children of its "Sockets" child, in child order; the holder
// is made at the piece's origin whenever it is looked for and missing. Each frame in which the
// primary pointer is released, the piece drops its connections and hands the place snapping gave
// it to its element handle: the piece goes back to its rest placement in the handle (where it
// stood when it started or was marked, the handle's origin for a piece placed there) and the
// handle moves and turns so that it stays where it is seen.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {
class Camera;
}

namespace Snaploom {

class SnapGroup;
class SnapSocket;

class SnapPiece : public Engine::ComponentOf<SnapPiece> {
public:
    enum class Implementation { ComponentsOnly = 0 };
    static constexpr const char* kHolderName = "Sockets";

    Engine::SceneObject* GetHolder();
    std::vector<SnapSocket*> sockets();
    SnapGroup* group() const;
    // Design-time drawing settings; a scale of 0 takes the scene's socketMeshDefaultScale at start.
    float editor_ScaleSockets = 0.0f;
    bool randomizedGizmoColour = false;
    bool editor_showBackfacingSockets = false;
    // A world box from the piece's position grown over every collider below the piece.
    Engine::Bounds roomBounds() const;

    // The local placement the piece has in its handle when snapping has not moved it.
    Engine::Vector3 restLocalPosition;
    Engine::Quaternion restLocalRotation = Engine::Quaternion::Identity();
    bool hasRest = false;
    void MarkRest();

    SnapSocket* CreateSocket(const std::optional<std::string>& name = std::nullopt);
    SnapSocket* GetFirstSocketNamed(const std::string& name);
    int CountTotalSockets();
    int CountUnconnectedSockets();
    std::vector<SnapSocket*> GetAllConnectedSockets();
    std::vector<SnapSocket*> GetAllUnconnectedSockets();
    SnapSocket* GetFirstUnconnectedSocket();
    bool HasSocketAvailableToConnectTo(const SnapSocket& other);
    std::vector<SnapSocket*> GetAllSocketsAvailableFor(const SnapSocket& other);
    SnapSocket* GetFirstAvailableSocketForSocket(const SnapSocket& other);
    SnapSocket* GetRandomSocket();
    SnapSocket* GetRandomUnconnectedSocket();
    SnapSocket* GetRandomAvailableSocket(const SnapSocket& other);

    SnapSocket* NearestUnconnectedSocket(const Engine::Vector3& point, float maxDistance, const SnapSocket* socketToConnectTo,
                                         bool showDebugMessages);
    // By the pixel distance of each free, compatible socket's attach point to screenPoint (ties keep
    // the earlier socket); none when the nearest is farther than maxPixels (0: no limit). Sockets
    // behind the camera are not candidates.
    SnapSocket* NearestUnconnectedSocketScreenSpace(const Engine::Vector2& screenPoint, const Engine::Camera& camera,
                                                    float maxPixels, const SnapSocket* socketToConnectTo, bool showDebugMessages);
    SnapPiece* FirstSnapPieceAlongRayWithAvailableSockets(const Engine::Ray& ray, std::vector<Engine::RaycastHit>& hits,
                                                          const SnapSocket* socketToConnectTo);
    void DisconnectAllSockets();

    // The piece at or above an object.
    static SnapPiece* PieceOf(const Engine::SceneObject* object);

protected:
    void Start() override;
    void Update() override;
};

class SnapGroup : public Engine::ComponentOf<SnapGroup> {
public:
    enum class ShowConnectedSocketsMode { OnlyWhenSelected = 0, Always = 1, Never = 2 };
    ShowConnectedSocketsMode editorShowConnections = ShowConnectedSocketsMode::Always;

    std::vector<SnapPiece*> pieces() const;
    // The union of the pieces' room bounds (the first piece's alone to start); empty at the
    // group's position without pieces.
    Engine::Bounds AggregatedBounds() const;
    std::vector<Engine::Bounds> CongregatedBounds() const;
    // Places the group at newCenter; its children keep their world placement.
    void ReCenter(const Engine::Vector3& newCenter);
};

}  // namespace Snaploom
