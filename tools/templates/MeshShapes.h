#pragma once
// The meshes of the demo templates: boxes, members (beams along their own y axis, optionally in
// ten stations whose vertices form zones 0 to 9 from the start of the member), and infill panels
// (unit squares in vertical stations: bottom vertices in zones 0 to n-1, top vertices in zones n
// to 2n-1). Texture coordinates run 0 to 1 over each face (a panel's are its x and y).
#include <string>

#include "platform/math/Vector3.h"
#include "templates/MeshRecord.h"

namespace Quorvel::Templates {

class MeshShapes {
public:
    static constexpr int kZonedStations = 10;

    // A box between two corners, one material.
    static MeshRecord Box(const std::string& name, const Engine::Vector3& min, const Engine::Vector3& max, const std::string& material);
    // A member of the given width (x) and depth (z), centred on its axis, from y = 0 to y = length.
    // With stations > 2 its long faces are cut at `stations` equally spaced heights and station k's
    // vertices form zone k.
    static MeshRecord Beam(const std::string& name, float width, float depth, float length, const std::string& material, int stations);

    // Materials of an infill panel's faces; an empty name leaves that face out.
    struct PanelMaterials {
        std::string core;       // both faces of the panel (and its edges when it has a thickness)
        std::string frontSkin;  // a skin just in front of the front face
        std::string backSkin;   // a skin just behind the back face
    };
    // A unit square (x and y from 0 to 1) of the given thickness (z centred), cut at `stations`
    // equally spaced x; edges are modelled when the thickness is at least 5 mm.
    static MeshRecord Panel(const std::string& name, int stations, float thickness, const PanelMaterials& materials);
};

}  // namespace Quorvel::Templates
