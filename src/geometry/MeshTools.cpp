#include "geometry/MeshTools.h"

#include <algorithm>
#include <array>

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

}  // namespace Quorvel::Tools
