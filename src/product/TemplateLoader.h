#pragma once
// Product templates: glTF 2.0 files (".gltf", or ".glb") under the resources folder, loaded by
// path without extension ("3D/Portail/PortailLisse", "tole/pan_remp_10s"). A template becomes a
// scene hierarchy: one object per node (the scene's single root node is the hierarchy's root;
// several root nodes are gathered under an object named after the template), with its local
// transform, a MeshHolder and a MeshRendererComponent for a node with a mesh (sub-mesh i drawn
// with the material of primitive i), and the components its extras name.
//
// Node extras, every key optional:
//   { "active": false,              the object starts inactive (template objects)
//     "layer": 11, "tag": "...",
//     "components": [ { "kind": "<kind>", ...settings... }, ... ] }
// Built-in kinds and their settings (paths name descendants of the component's object,
// "Child/Grandchild"; vectors are [x, y, z]; bags are ordered [id, value] pairs):
//   "Product"            type, gamme, modele, reference (texts); largeur, hauteur, ecartMurPivot,
//                        espaceCentralBattue, talonDuBas, talonDuHaut (numbers); strings, floats,
//                        ints, editorTools (bags); templates ([code, path] pairs); domains
//                        ([{ "reference", "bottom", "exterior", "top", "interior" }]). The object
//                        table is filled from the element helpers once the hierarchy is active.
//   "ElementHelper"      productComponentID
//   "ConfigurationHelper" id (text); the description is read from the product when it starts
//   "DefaultFinish"      ref (a T_TEXTURES reference placed on the node's materials once loaded)
//   "ElementProperties"  dependencies ([{ dependency, anchorReference, positionToAnchorByReference
//                        (paths), anchor, localReference, positionToAnchor, scalingModifier
//                        (vectors), isParent, scaleWithParent }]), zoneOffsetData
//                        ([{ zoneID, offset }])
//   "Assembly"           layers ([{ id, canChangeSize, items: [{ model (path), includeInBounds
//                        ([bool, bool, bool]) }] }]), updateBounds (bool: build the box mesh at load)
//   "OpenworkHandler"    templateElement (path), orientation, directionExtrusion,
//                        directionDuplication (0 or 1), largeurTotale, largeurZoneVantail,
//                        ecartSouhaite, offset, interval, length (numbers), numberOfElements
//   "BoxCollider"        center, size, isTrigger (bool: reports what enters, TriggerContacts.h)
//   "MeshCollider"       (the node's mesh)
//   "Animator"           controller (resource path of an animator controller), speed
// Other kinds are built by the builders registered with Engine::ComponentKinds; a kind without
// builder is kept as JSON on the object's TemplateExtras.
//
// Components are added once every object exists, while the hierarchy is still inactive; it is
// activated at the end, so components wake with the whole template in place. A template that
// cannot be read, or whose extras break the format (bad JSON, a wrong type, a path that names no
// object), gives no hierarchy and one error line "TPL - <source>: <reason>"; nothing of it stays
// in the scene.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/core/SceneObject.h"
#include "product/TemplateAsset.h"

namespace Configuration {

class TemplateLoader {
public:
    // The template-file extensions, the one the generator writes first. Catalogue rows and
    // product descriptions name templates without extension; ResourcePath cuts a stored path
    // that carries one.
    static constexpr std::string_view kExtension = ".gltf";
    static constexpr std::string_view kBinaryExtension = ".glb";
    static constexpr std::array<std::string_view, 2> kTemplateExtensions = {kExtension, kBinaryExtension};
    static constexpr std::string_view kLogPrefix = "TPL - ";

    // Lets Engine::Resources find template files; harmless to call again.
    static void RegisterResourceExtensions();
    // The resource path of a stored template path: the text before the first template-file
    // extension it holds ("3D/Vg/VgTh.gltf" gives "3D/Vg/VgTh"), the whole path without one.
    static std::string_view ResourcePath(std::string_view storedPath);

    // The template at a resource path (cut by ResourcePath), read once and cached by
    // Engine::Resources. None (with a log line) when it is missing or refused.
    static std::shared_ptr<const TemplateAsset> LoadAsset(std::string_view path);
    // A new hierarchy built from the template at a resource path, under parent (a root object
    // without parent); none when the template is missing or refused.
    static Engine::SceneObject* Instantiate(std::string_view path, Engine::SceneObject* parent = nullptr);

    // A new hierarchy from a template already read.
    static Engine::SceneObject* Build(const TemplateAsset& asset, Engine::SceneObject* parent = nullptr);
    // Reads the bytes as a template and builds it (tests and tools; not cached).
    static Engine::SceneObject* BuildFromBytes(std::span<const std::uint8_t> bytes, std::string_view source,
                                               Engine::SceneObject* parent = nullptr);
};

}  // namespace Configuration
