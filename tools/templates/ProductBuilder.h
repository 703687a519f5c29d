#pragma once
// Turns a product definition into a template: the node tree with its components (see
// product/TemplateLoader.h for the extras) and the meshes it uses.
//
// Every template has a root carrying the Product (bags, domains, templates), a box collider on
// the selection layer and, for products that open, an Animator with the opening controller and
// the moving parts of the opening ("ElementAnimation", kept as extras). Member objects carry
// ElementHelpers with the element codes of the product model; a frame's members share one parent
// object so that its domains are measured in one plane: rails lie along their own y axis (a
// quarter turn about z) starting at the inner face of the first stile, stiles stand on their own
// y axis. Each field between two rails and two stiles is a domain <prefix>D<n> and an element
// "R#<prefix><n>" placed at the field's lower left corner: a panel (its first child, a unit
// square scaled to the field) or a row of bars of unit height scaled to it.
//
// Each placed mesh is its node's own ("<template>_<node path>_<shape>"), with light-map
// coordinates over the product's front face (u across, v up; the files' v runs down), so that
// one light map per product covers it; template objects share the plain shapes.
//
// Layouts: "swing" (leaves on pivots "pivotG", "pivotD" (mirrored) or "pivotP", posts "PoteauG",
// "PoteauD"), "sliding" (the leaf under pivotC/refProfondeur/SensOuverture, a ground rail and
// rollers), "section" (fences, screens, railings between posts), "wall".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "templates/MeshRecord.h"
#include "templates/NodeRecord.h"
#include "templates/ProductSource.h"

namespace Quorvel::Templates {

struct TemplateBuild {
    // Below the resources folder, without extension ("3D/Portail/PortailLisse").
    std::string resourcePath;
    NodeRecord root;
    std::map<std::string, MeshRecord> meshes;
};

class ProductBuilder {
public:
    static std::optional<TemplateBuild> Build(const ProductSource& source, std::string& error);

    // The infill panels by mesh name: "pan_remp_2s", "pan_remp_10s", "pan_remp_2s18mm",
    // "pan_remp_10s18mm" (sheets: core "tole_centrale", skins "tole_ext" and "tole_int"),
    // "pan_bande" (a sheet strip), "pan_verre" (glass), "pan_lames", "pan_decor", "pan_volet", "pan_persienne".
    static std::optional<MeshRecord> PanelMesh(const std::string& name);
    static std::vector<std::string> PanelMeshNames();
};

}  // namespace Quorvel::Templates
