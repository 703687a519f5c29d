#include "geometry/MeshTools.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/MeshHolder.h"

namespace Quorvel::Tools {

namespace {
constexpr std::string_view kNullObjectWarning = "Requested mesh of null object - return null";
}

std::shared_ptr<Engine::Mesh> MeshTools::GetMesh(Engine::SceneObject* object, bool makeUnique) {
    if (!object) {
        Engine::Log::Warning(kNullObjectWarning);
        return nullptr;
    }
    auto* holder = object->GetComponent<Engine::MeshHolder>();
    if (!holder || !holder->GetSharedMesh()) return nullptr;
    const std::shared_ptr<Engine::Mesh>& shared = holder->GetSharedMesh();
    if (!makeUnique || !isOriginalMesh(shared)) return shared;
    std::shared_ptr<Engine::Mesh> copy = shared->Clone();
    copy->name = GetUniqueMeshName(shared->name);
    holder->SetSharedMesh(copy);
    return copy;
}

bool MeshTools::SetMesh(Engine::SceneObject* object, std::shared_ptr<Engine::Mesh> mesh) {
    if (!object) {
        Engine::Log::Warning(kNullObjectWarning);
        return false;
    }
    auto* holder = object->GetComponent<Engine::MeshHolder>();
    if (!holder) return false;
    if (mesh) mesh->RecalculateBounds();
    holder->SetSharedMesh(std::move(mesh));
    return true;
}

bool MeshTools::isOriginalMesh(const std::shared_ptr<Engine::Mesh>& mesh) { return isOriginalMesh(mesh.get()); }

bool MeshTools::isOriginalMesh(const Engine::Mesh* mesh) { return !mesh || !std::string_view(mesh->name).ends_with(kUniqueMark); }

bool MeshTools::isOriginalMesh(Engine::SceneObject* object) { return isOriginalMesh(GetMesh(object, false)); }

std::string MeshTools::GetOriginalMeshName(std::string_view meshName) {
    static constexpr std::array<std::string_view, 4> kMarks = {"(Clone)", "(Instance)", " Instance", "(Unique)"};
    std::size_t pieceStart = 0;
    std::size_t at = 0;
    while (at < meshName.size()) {
        std::size_t markLength = 0;
        for (std::string_view mark : kMarks) {
            if (meshName.substr(at).starts_with(mark)) {
                markLength = mark.size();
                break;
            }
        }
        if (markLength == 0) {
            ++at;
            continue;
        }
        if (at > pieceStart) return std::string(meshName.substr(pieceStart, at - pieceStart));
        at += markLength;
        pieceStart = at;
    }
    return std::string(meshName.substr(pieceStart));
}

std::string MeshTools::GetUniqueMeshName(std::string_view meshName) {
    const std::size_t clone = meshName.find("(Clone)");
    const std::size_t instance = meshName.find("(Instance)");
    const std::size_t cut = std::min(clone, instance);
    return std::string(meshName.substr(0, cut)) + std::string(kUniqueMark);
}

bool MeshTools::HasMeshFilter(const Engine::SceneObject* object) {
    return object && object->GetComponent<Engine::MeshHolder>() != nullptr;
}

bool MeshTools::CarryLightMapCoordinates(const Engine::Mesh& from, Engine::Mesh& to) {
    const std::vector<Engine::Vector3>& points = from.GetVertices();
    const std::vector<Engine::Vector2>& coords = from.GetUV2();
    if (points.empty() || coords.size() != points.size()) return false;
    // Least squares for u = a x + b y + c (and v alike), around the mean for a stable system.
    double mx = 0, my = 0, mu = 0, mv = 0;
    for (std::size_t i = 0; i < points.size(); ++i) mx += points[i].x, my += points[i].y, mu += coords[i].x, mv += coords[i].y;
    const double n = static_cast<double>(points.size());
    mx /= n, my /= n, mu /= n, mv /= n;
    double xx = 0, xy = 0, yy = 0, xu = 0, yu = 0, xv = 0, yv = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = points[i].x - mx, y = points[i].y - my, u = coords[i].x - mu, v = coords[i].y - mv;
        xx += x * x, xy += x * y, yy += y * y, xu += x * u, yu += y * u, xv += x * v, yv += y * v;
    }
    const double det = xx * yy - xy * xy;
    if (std::fabs(det) <= 1e-12 * std::max(1.0, xx * yy)) return false;
    const double au = (xu * yy - yu * xy) / det, bu = (yu * xx - xu * xy) / det;
    const double av = (xv * yy - yv * xy) / det, bv = (yv * xx - xv * xy) / det;
    std::vector<Engine::Vector2> carried;
    carried.reserve(to.GetVertices().size());
    for (const Engine::Vector3& p : to.GetVertices()) {
        const double x = p.x - mx, y = p.y - my;
        carried.emplace_back(static_cast<float>(mu + au * x + bu * y), static_cast<float>(mv + av * x + bv * y));
    }
    to.SetUV2(std::move(carried));
    return true;
}

}  // namespace Quorvel::Tools
