#include "geometry/ShapeTools.h"

#include <cstdio>
#include <map>
#include <utility>

#include "geometry/IAppliedShape.h"
#include "geometry/MeshTools.h"
#include "io/Download.h"
#include "io/FileManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/mesh/Mesh.h"
#include "platform/resources/FetchResult.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/StorageRoots.h"
#include "platform/serialization/MeshZonesData.h"

namespace Quorvel::Tools::MeshModifiers {

std::deque<ShapeTools::ShapeRequest> ShapeTools::shapeRequests;
bool ShapeTools::isProcessingRequest = false;

namespace {

// Rest data by file path: the files are shipped data, the same for the whole run.
std::map<std::string, std::shared_ptr<const MeshData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const MeshData>> cache;
    return cache;
}

struct Seam;
std::map<const MeshData*, std::shared_ptr<const Seam>>& Seams();

// A generation count, so that a fetch answered after a reset of the static state is dropped.
unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

const bool registered = Engine::StaticState::Register([] {
    ShapeTools::shapeRequests.clear();
    ShapeTools::isProcessingRequest = false;
    Cache().clear();
    Seams().clear();
    ++Generation();
});

// Zones move rigidly, so a triangle whose corners all belong to the same zone (or to none) keeps
// its normal; only the vertices of triangles across zone borders need their normals again. The
// seam of a mesh is found once per rest data and mesh triangles.
struct Seam {
    std::weak_ptr<const MeshData> rest;  // a freed rest data's address may come back
    std::size_t triangleCount = 0;
    std::vector<std::int32_t> vertices;       // seam vertices
    std::vector<std::size_t> firstTriangle;   // per seam vertex, into `triangles`; one more at the end
    std::vector<std::int32_t> triangles;      // triangle start indices into the mesh's index list
};

std::map<const MeshData*, std::shared_ptr<const Seam>>& Seams() {
    static std::map<const MeshData*, std::shared_ptr<const Seam>> seams;
    return seams;
}

std::shared_ptr<const Seam> FindSeam(const std::shared_ptr<const MeshData>& restData, const std::vector<int>& indices) {
    const MeshData& rest = *restData;
    auto& seams = Seams();
    if (const auto found = seams.find(&rest);
        found != seams.end() && found->second->triangleCount == indices.size() && found->second->rest.lock() == restData)
        return found->second;
    const std::size_t count = rest.vertices.size();
    std::vector<std::int32_t> owner(count, -1);
    for (std::size_t z = 0; z < rest.zones.size(); ++z)
        if (rest.zones[z])
            for (const std::int32_t v : *rest.zones[z]) owner[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(z);
    std::vector<char> onSeam(count, 0);
    auto valid = [count](int v) { return v >= 0 && static_cast<std::size_t>(v) < count; };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        if (owner[a] != owner[b] || owner[a] != owner[c]) onSeam[a] = onSeam[b] = onSeam[c] = 1;
    }
    auto seam = std::make_shared<Seam>();
    seam->rest = restData;
    seam->triangleCount = indices.size();
    std::vector<std::int32_t> slot(count, -1);
    for (std::size_t v = 0; v < count; ++v)
        if (onSeam[v]) {
            slot[v] = static_cast<std::int32_t>(seam->vertices.size());
            seam->vertices.push_back(static_cast<std::int32_t>(v));
        }
    std::vector<std::size_t> degree(seam->vertices.size() + 1, 0);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            if (valid(indices[i + k]) && onSeam[indices[i + k]]) ++degree[static_cast<std::size_t>(slot[indices[i + k]]) + 1];
    for (std::size_t i = 1; i < degree.size(); ++i) degree[i] += degree[i - 1];
    seam->firstTriangle = degree;
    seam->triangles.resize(degree.back());
    std::vector<std::size_t> fill(degree.begin(), degree.end() - 1);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            if (valid(indices[i + k]) && onSeam[indices[i + k]])
                seam->triangles[fill[static_cast<std::size_t>(slot[indices[i + k]])]++] = static_cast<std::int32_t>(i);
    seams[&rest] = seam;
    return seam;
}

// The normals of the mesh's seam vertices from their triangles, as the mesh would compute them.
void UpdateSeamNormals(Engine::Mesh& mesh, const std::shared_ptr<const MeshData>& rest, const std::vector<int>& indices) {
    const std::shared_ptr<const Seam> seam = FindSeam(rest, indices);
    std::vector<Engine::Vector3> normals = mesh.GetNormals();
    const std::vector<Engine::Vector3>& p = mesh.GetVertices();
    for (std::size_t s = 0; s < seam->vertices.size(); ++s) {
        Engine::Vector3 sum;
        for (std::size_t t = seam->firstTriangle[s]; t < seam->firstTriangle[s + 1]; ++t) {
            const std::size_t i = static_cast<std::size_t>(seam->triangles[t]);
            const Engine::Vector3& a = p[static_cast<std::size_t>(indices[i])];
            sum += Engine::Vector3::Cross(p[static_cast<std::size_t>(indices[i + 1])] - a, p[static_cast<std::size_t>(indices[i + 2])] - a);
        }
        normals[static_cast<std::size_t>(seam->vertices[s])] = sum.Normalized();
    }
    mesh.SetNormals(std::move(normals));
}

std::string NameOf(const Engine::SceneObject* object) { return object ? object->name : std::string("null"); }

void Show(ShapeData& data) {
    if (Engine::SceneObject* object = data.obj.Get()) object->SetActive(true);
}

std::shared_ptr<MeshData> FromMesh(const Engine::Mesh& mesh) {
    auto data = std::make_shared<MeshData>();
    data->Set(mesh.GetVertices(), mesh.GetUV(), mesh.GetTriangles());
    return data;
}

}  // namespace

std::shared_ptr<const MeshData> ShapeTools::CachedMeshData(const std::string& path) {
    const auto found = Cache().find(path);
    return found == Cache().end() ? nullptr : found->second;
}

std::shared_ptr<const MeshData> ShapeTools::ReadMeshData(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    auto read = Engine::MeshZonesData::Read(bytes);
    if (!read) {
        std::fprintf(stdout, "Failed to deserialize. Reason: %s\n", read.Error().c_str());
        std::fflush(stdout);
        Engine::Log::Error("meshData is null");
        return nullptr;
    }
    Engine::MeshZonesData record = std::move(read).GetValue();
    if (!record.vertices) {
        Engine::Log::Error("meshData is null");
        return nullptr;
    }
    const std::size_t count = record.vertices->size();
    if (record.uv && record.uv->size() != count) {
        Engine::Log::Error("meshData of " + path + " has " + std::to_string(record.uv->size()) + " texture coordinates for " +
                           std::to_string(count) + " vertices");
        return nullptr;
    }
    std::vector<std::shared_ptr<const MeshData::Zone>> zones;
    if (record.zones) {
        zones.reserve(record.zones->size());
        for (auto& zone : *record.zones) {
            std::vector<std::int32_t> indices = zone ? std::move(*zone) : std::vector<std::int32_t>();
            // A zone naming a vertex that is not there would write past the mesh.
            for (const std::int32_t index : indices) {
                if (index < 0 || static_cast<std::size_t>(index) >= count) {
                    Engine::Log::Error("meshData of " + path + ": zone " + std::to_string(zones.size()) + " names vertex " +
                                       std::to_string(index) + " of " + std::to_string(count));
                    return nullptr;
                }
            }
            zones.push_back(std::make_shared<const MeshData::Zone>(std::move(indices)));
        }
    }
    auto data = std::make_shared<MeshData>();
    data->Set(std::move(*record.vertices), record.uv ? std::move(*record.uv) : std::vector<Engine::Vector2>(count),
              record.triangles ? std::move(*record.triangles) : std::vector<std::int32_t>(), std::move(zones));
    Cache()[path] = data;
    return data;
}

void ShapeTools::RequestMeshModification(Engine::SceneObject* object, const ZonePositions& zonePositions) {
    Engine::Log::Info("Registering Mesh ConfigRequest for " + NameOf(object));
    if (object) object->SetActive(false);
    ShapeRequest request;
    request.shapeData.obj = object;
    request.shapeData.mesh = MeshTools::GetMesh(object, true);
    request.zonePositions = zonePositions;
    RegisterShapeRequest(std::move(request));
}

void ShapeTools::RegisterShapeRequest(ShapeRequest request) {
    shapeRequests.push_back(std::move(request));
    if (isProcessingRequest) {
        Engine::Log::Info("Mesh processor is not available - Request has been queued");
        return;
    }
    ProcessRequests();
}

void ShapeTools::ProcessRequests() {
    while (!shapeRequests.empty()) {
        ShapeRequest& request = shapeRequests.front();
        Engine::SceneObject* object = request.shapeData.obj.Get();
        if (!object) {
            Engine::Log::Warning("Invalid shape request - skipping");
            shapeRequests.pop_front();
            continue;
        }
        Engine::Log::Info("Processing shape request for " + NameOf(object->GetParent()) + "/" + object->name);
        isProcessingRequest = true;
        if (!StartRequest(request)) return;  // the file is on its way
        CloseRequest();
    }
    if (isProcessingRequest) Engine::Log::Info("All shapeRequests processed");
    isProcessingRequest = false;
}

bool ShapeTools::StartRequest(ShapeRequest& request) {
    ShapeData& data = request.shapeData;
    if (!data.mesh) {
        Engine::Log::Info("Selected object has no mesh.");
        return true;
    }
    Engine::Log::Info("A mesh has been found.");
    if (!data.originalMesh) data.originalMesh = std::make_shared<const MeshData>();
    const std::string path = IO::FileManager::GetFile("meshData", "", MeshTools::GetOriginalMeshName(data.mesh->name));
    if (Engine::Log::IsDevelopmentBuild()) Engine::Log::Info("Mesh data path: " + path);
    if (const auto cached = CachedMeshData(path)) {
        data.originalMesh = cached;
        Reshape(request);
        return true;
    }
    if (path.empty() || !IO::FileManager::FileExists(path)) {
        Engine::Log::Warning("ABORTING REQUEST - File not found: " + path);
        return true;
    }
    if (Engine::Log::IsDevelopmentBuild()) Engine::Log::Info("File found: " + path);
    const unsigned generation = Generation();
    Download::Bytes(
        path,
        [path, generation](const std::vector<std::uint8_t>& bytes) {
            if (generation != Generation() || shapeRequests.empty()) return;
            ShapeRequest& current = shapeRequests.front();
            if (const auto read = ReadMeshData(path, bytes)) {
                current.shapeData.originalMesh = read;
                Reshape(current);
            }
            CloseRequest();
            ProcessRequests();
        },
        [generation](const std::string&) {
            if (generation != Generation() || shapeRequests.empty()) return;
            ShapeRequest& current = shapeRequests.front();
            // Without rest data nothing moves: the part keeps its own shape.
            if (current.shapeData.mesh) current.shapeData.originalMesh = FromMesh(*current.shapeData.mesh);
            Reshape(current);
            CloseRequest();
            ProcessRequests();
        });
    return false;
}

void ShapeTools::Reshape(ShapeRequest& request) {
    request.shapeData.InitTransformedMesh();
    SetAllZonePositions(request.shapeData, request.zonePositions);
}

void ShapeTools::CloseRequest() {
    if (shapeRequests.empty()) return;
    Engine::Log::Info("Closing Request 1/" + std::to_string(shapeRequests.size()));
    Show(shapeRequests.front().shapeData);
    shapeRequests.pop_front();
}

void ShapeTools::ApplyConfig(Engine::SceneObject* object, const ZonePositions& zonePositions) {
    Engine::Log::Info(NameOf(object) + " has zones - applying config");
    ShapeData data;
    data.obj = object;
    data.mesh = MeshTools::GetMesh(object, true);
    if (!InitializeMeshData(object, data.originalMesh)) return;
    data.InitTransformedMesh();
    SetAllZonePositions(data, zonePositions);
    MeshTools::SetMesh(object, data.mesh);
}

bool ShapeTools::InitializeMeshData(Engine::SceneObject* object, std::shared_ptr<const MeshData>& originalMeshData) {
    const auto mesh = MeshTools::GetMesh(object, false);
    if (!mesh) {
        Engine::Log::Info("Selected object has no mesh.");
        return false;
    }
    Engine::Log::Info("A mesh has been found.");
    if (!originalMeshData) originalMeshData = std::make_shared<const MeshData>();
    if (LoadMeshData(MeshTools::GetOriginalMeshName(mesh->name), originalMeshData)) {
        Engine::Log::Info("We get original mesh data from file");
    } else {
        Engine::Log::Info("We get original mesh data from mesh");
        originalMeshData = FromMesh(*mesh);
    }
    return true;
}

bool ShapeTools::LoadMeshData(const std::string& meshName, std::shared_ptr<const MeshData>& originalMeshData) {
    const std::string path = Engine::StorageRoots::ShippedAssetsRoot() + "/meshData/" + meshName + ".dat";
    Engine::Log::Info(path);
    std::shared_ptr<const MeshData> data = CachedMeshData(path);
    if (!data) {
        const Engine::FetchResult fetched = Engine::Fetcher::FetchNow(path);
        if (!fetched.Succeeded()) {
            Engine::Log::Info("There is no data for this mesh that are already saved.");
            return false;
        }
        Engine::Log::Info("A file with mesh data was found .");
        data = ReadMeshData(path, fetched.bytes);
        if (!data) return false;
    }
    originalMeshData = data;
    Engine::Log::Info("Original Mesh data: " + std::to_string(originalMeshData->vertices.size()));
    return true;
}

void ShapeTools::MoveZone(ShapeData& data, int zoneID, const Engine::Vector3& offset) {
    if (!data.originalMesh || !data.transformedMesh || zoneID < 0 || static_cast<std::size_t>(zoneID) >= data.originalMesh->zones.size())
        return;
    const auto& zone = data.originalMesh->zones[static_cast<std::size_t>(zoneID)];
    if (!zone) return;
    const std::vector<Engine::Vector3>& rest = data.originalMesh->vertices;
    std::vector<Engine::Vector3>& moved = data.transformedMesh->vertices;
    std::vector<Engine::Vector2>& uv = data.transformedMesh->uv;
    const Engine::Vector2 size = data.textureSize;
    const Engine::Vector2 anchor(size.x * data.textureAnchor.x, size.y * data.textureAnchor.y);
    const bool plainUv = size.x == 1.0f && size.y == 1.0f && anchor.x == 0.0f && anchor.y == 0.0f;
    const bool hasUv = uv.size() == moved.size();
    for (const std::int32_t index : *zone) {
        const auto v = static_cast<std::size_t>(index);
        const Engine::Vector3 p = rest[v] + offset;
        moved[v] = p;
        if (!hasUv) continue;
        uv[v] = plainUv ? Engine::Vector2(p.x, p.y) : Engine::Vector2((p.x + anchor.x) / size.x, (p.y + anchor.y) / size.y);
    }
}

void ShapeTools::UpdateMesh(ShapeData& data) {
    if (!data.mesh) {
        Engine::Log::Error("Object with meshZones has no mesh...");
        return;
    }
    if (!data.transformedMesh) return;
    // The rest data must describe this mesh: other counts would break the mesh's attributes.
    if (data.transformedMesh->vertices.size() != static_cast<std::size_t>(data.mesh->GetVertexCount())) {
        Engine::Log::Error("The mesh data of " + data.mesh->name + " has " + std::to_string(data.transformedMesh->vertices.size()) +
                           " vertices, the mesh " + std::to_string(data.mesh->GetVertexCount()) + ": left as it is");
        return;
    }
    data.mesh->SetVertices(data.transformedMesh->vertices);
    if (data.transformedMesh->uv.size() == data.transformedMesh->vertices.size()) data.mesh->SetUV(data.transformedMesh->uv);
    if (data.originalMesh && data.mesh->GetNormals().size() == data.transformedMesh->vertices.size()) {
        // One sub-mesh (the usual case) is read in place; several are joined first.
        if (data.mesh->GetSubMeshCount() == 1) UpdateSeamNormals(*data.mesh, data.originalMesh, data.mesh->GetTriangles(0));
        else UpdateSeamNormals(*data.mesh, data.originalMesh, data.mesh->GetTriangles());
    } else if (!data.mesh->GetNormals().empty()) {
        data.mesh->RecalculateNormals();
    }
    data.mesh->RecalculateBounds();
}

void ShapeTools::SetPositionForZone(ShapeData& data, int zoneID, const Engine::Vector3& offset) {
    MoveZone(data, zoneID, offset);
    UpdateMesh(data);
}

void ShapeTools::SetZonePositions(ShapeData& data, const ZonePositions& zonePositions) {
    for (const auto& entry : zonePositions) MoveZone(data, entry.zoneID, entry.offset);
    UpdateMesh(data);
}

void ShapeTools::SetAllZonePositions(ShapeData& data, const ZonePositions& zonePositions) {
    const std::size_t zoneCount = data.originalMesh ? data.originalMesh->zones.size() : 0;
    for (std::size_t i = 0; i < zoneCount; ++i) {
        Engine::Vector3 offset;
        for (const auto& entry : zonePositions)
            if (entry.zoneID == static_cast<int>(i)) {
                offset = entry.offset;
                break;
            }
        MoveZone(data, static_cast<int>(i), offset);
    }
    UpdateMesh(data);
    Engine::SceneObject* object = data.obj.Get();
    if (!object) {
        Engine::Log::Warning("Shapedata's obj is null - probably destroyed\nUnable to set zone positions on elementHelper");
        return;
    }
    auto* record = object->GetComponent<Configuration::IAppliedShape>();
    if (!record && object->GetParent()) record = object->GetParent()->GetComponent<Configuration::IAppliedShape>();
    if (record) record->SetAppliedShape(zonePositions);
}

}  // namespace Quorvel::Tools::MeshModifiers
