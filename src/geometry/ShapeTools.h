#pragma once
// Reshaping a part by zones: every vertex of a zone moves by that zone's offset from its rest
// position. The rest data comes from the part's mesh-data file (file preset "meshData", named
// after the source mesh), read once per file and kept for the next requests of the same mesh.
//
// Requests are queued and handled one at a time, in the order they were posted; a part is hidden
// from its request until the request closes. Every request closes: a destroyed part is skipped,
// a part without mesh, a missing file or a damaged one closes with a log line and shows the part
// again in its own shape. The queue is idle when nothing is processed and nothing waits.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "geometry/MeshData.h"
#include "geometry/ZoneOffsetData.h"

namespace Engine {
class SceneObject;
}

namespace Quorvel::Tools::MeshModifiers {

class ShapeTools {
public:
    using ZonePositions = std::vector<Configuration::ZoneOffsetData>;

    struct ShapeRequest {
        ShapeData shapeData;
        // A copy of the posted list: the poster may change or drop its own before the request runs.
        ZonePositions zonePositions;
    };

    static std::deque<ShapeRequest> shapeRequests;
    static bool isProcessingRequest;

    static bool IsIdle() { return !isProcessingRequest && shapeRequests.empty(); }

    static void RequestMeshModification(Engine::SceneObject* object, const ZonePositions& zonePositions);
    static void RegisterShapeRequest(ShapeRequest request);
    // The synchronous variant: reads "/meshData/" + name + ".dat" under the shipped assets.
    static void ApplyConfig(Engine::SceneObject* object, const ZonePositions& zonePositions);
    static bool InitializeMeshData(Engine::SceneObject* object, std::shared_ptr<const MeshData>& originalMeshData);
    // Reads the shipped file "/meshData/" + meshName + ".dat".
    static bool LoadMeshData(const std::string& meshName, std::shared_ptr<const MeshData>& originalMeshData);

    // Every zone of the rest data: its first entry's offset, or none (rest position).
    static void SetAllZonePositions(ShapeData& shapeData, const ZonePositions& zonePositions);
    // Only the zones that have an entry, one after the other.
    static void SetZonePositions(ShapeData& shapeData, const ZonePositions& zonePositions);
    static void SetPositionForZone(ShapeData& shapeData, int zoneID, const Engine::Vector3& offset);

    // The rest data of a mesh-data file's bytes; null (with the log lines) when they are no such
    // record. Cached by path until the static state is reset.
    static std::shared_ptr<const MeshData> ReadMeshData(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static std::shared_ptr<const MeshData> CachedMeshData(const std::string& path);

private:
    static void ProcessRequests();
    // True when the request finished at once; false while its file is being fetched.
    static bool StartRequest(ShapeRequest& request);
    static void Reshape(ShapeRequest& request);
    static void CloseRequest();
    static void MoveZone(ShapeData& shapeData, int zoneID, const Engine::Vector3& offset);
    static void UpdateMesh(ShapeData& shapeData);
};

}  // namespace Quorvel::Tools::MeshModifiers
