#pragma once
// A product definition as written under assets/products/: what the product is (type, range,
// model, reference), its sizes, its members and their sections, its infill fields and the
// materials of its parts. ProductBuilder turns one into a template.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel::Templates {

// A member's section: width across the product face and depth through it, in metres.
struct Section {
    float width = 0.0f;
    float depth = 0.0f;
};

// An element that fills one field of a frame (or a strip across it).
struct FieldSource {
    std::string zone;
    // "Tole" (sheet), "Panneau" (panel) or "Ajoure" (bars).
    std::string type;
    // The references the element accepts, written after its type ("Tole:tal_lisse:tal").
    std::vector<std::string> accepts;
    // The panel mesh of a sheet or a panel (see ProductBuilder.h).
    std::string panel;
    std::string matConfig;
    std::string anchor;
    // "all": the texture pattern spans every field of the element's prefix; otherwise its own domain.
    std::string linked;
    // Bars of an openwork field.
    float barWidth = 0.025f;
    float barGap = 0.11f;
    // A strip across the field (height > 0): its own element, in the middle of the field.
    float stripHeight = 0.0f;
    std::vector<std::string> stripAccepts;
    // The catalogue finish (a T_TEXTURES reference) the panel wears once loaded; none: the
    // panel's own material.
    std::string finish;
};

struct ProductSource {
    std::filesystem::path file;
    // Resource path below "3D/" ("Portail/PortailLisse").
    std::string templatePath;
    // "swing", "sliding", "section" or "wall".
    std::string layout;
    std::string type;
    std::string gamme;
    std::string modele;
    std::string reference;
    float width = 0.0f;
    float height = 0.0f;
    // Posts (section 0: none).
    float postSection = 0.0f;
    float postHeight = 0.0f;
    float postBuried = 0.0f;
    // Clearances: under the leaves or the frame, at the hinges, between the meeting stiles.
    float groundGap = 0.0f;
    float hingeGap = 0.0f;
    float centreGap = 0.0f;
    Section stile;
    Section rail;
    Section intermediate;
    // Walls: thickness, and the coping's height and overhang on each face.
    float depth = 0.0f;
    float copingHeight = 0.0f;
    float copingOverhang = 0.0f;
    // Sliding gates with a stile shared by their two fields.
    bool sharedStile = false;
    // Centre heights of the intermediate rails above the frame's bottom.
    std::vector<float> railHeights;
    // Places of the intermediate stiles, as fractions of the distance between the outer ones.
    std::vector<float> stileFractions;
    // Bottom to top, then left to right.
    std::vector<FieldSource> fields;
    // Height of the handle above the leaf's bottom (0: no handle).
    float handleHeight = 0.0f;
    // Materials by part: "stile", "rail", "post", "cap", "hinge", "body", "coping".
    std::map<std::string, std::string> materials;
    // Catalogue finishes (T_TEXTURES references) by part, worn once loaded: "body" (walls).
    std::map<std::string, std::string> finishes;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, int>> ints;

    std::string Material(const std::string& part, const std::string& fallback) const;
    // The finish of a part; empty when it has none.
    std::string Finish(const std::string& part) const;

    // Reads and checks one definition; none with `error` naming the file and the problem.
    static std::optional<ProductSource> ReadFile(const std::filesystem::path& file, std::string& error);
    // Every "*.json" of a folder, by file name.
    static std::vector<ProductSource> ReadFolder(const std::filesystem::path& folder, std::string& error);
};

}  // namespace Quorvel::Templates
