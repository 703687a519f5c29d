#pragma once
// Access to the mesh of a scene object, and copies of it that may be edited without touching the
// mesh other objects share. A copy made for editing is "unique": its name ends in "(Unique)"; any
// other mesh, and a missing one, counts as original.
#include <memory>
#include <string>
#include <string_view>

#include "platform/mesh/Mesh.h"

namespace Engine {
class SceneObject;
}

namespace Quorvel::Tools {

class MeshTools {
public:
    static constexpr std::string_view kUniqueMark = "(Unique)";

    // The object's mesh. With makeUnique an original mesh is first replaced, on this object only,
    // by a copy named after it (cut at the first "(Clone)" or "(Instance)", "(Unique)" appended);
    // a unique mesh is returned as it is. None without mesh holder or mesh; without object also the
    // warning "Requested mesh of null object - return null".
    //
    // Whether a mesh is unique is read from its name alone: the name is the only mark a mesh
    // carries (it does not record which object it was copied for), and it is what keeps a second
    // GetMesh(object, true) from copying again. So a copy of an object made after its mesh became
    // unique (Instantiate shares meshes) shares that unique mesh, and edits through either object
    // reach both. A copy that must be reshaped on its own needs its own mesh first (SetMesh with a
    // clone).
    static std::shared_ptr<Engine::Mesh> GetMesh(Engine::SceneObject* object, bool makeUnique);
    // Gives the object's mesh holder this mesh and recomputes the mesh's box from its vertices.
    // False without object (warning as GetMesh) or mesh holder.
    static bool SetMesh(Engine::SceneObject* object, std::shared_ptr<Engine::Mesh> mesh);

    static bool isOriginalMesh(const std::shared_ptr<Engine::Mesh>& mesh);
    static bool isOriginalMesh(const Engine::Mesh* mesh);
    static bool isOriginalMesh(Engine::SceneObject* object);

    // The first non-empty piece of the name split at every "(Clone)", "(Instance)", " Instance"
    // and "(Unique)" (empty when there is none).
    static std::string GetOriginalMeshName(std::string_view meshName);
    // The name a unique copy of a mesh so named gets.
    static std::string GetUniqueMeshName(std::string_view meshName);

    static bool HasMeshFilter(const Engine::SceneObject* object);

    // Gives `to` second texture coordinates (the light map's) laid out as `from` lays out its own:
    // the plane map from vertex x and y to `from`'s coordinates, fitted over all its vertices, is
    // applied to `to`'s vertices. For a mesh that replaces another in the same place (a panel of
    // more sections), so that it reads the same island of the light map. False, and `to` left as
    // it is, when `from` has no such coordinates or its vertices do not span a plane in x and y.
    static bool CarryLightMapCoordinates(const Engine::Mesh& from, Engine::Mesh& to);
};

}  // namespace Quorvel::Tools
