#include "templates/ProductBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "product/ElementCodes.h"
#include "templates/GltfWriter.h"
#include "templates/MeshShapes.h"

namespace Quorvel::Templates {

namespace {

using Configuration::ElementCodes;
using Engine::Quaternion;
using Engine::Vector3;
using nlohmann::json;

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Products are picked by a ray cast against this layer.
constexpr int kSelectionLayer = 11;
constexpr char kTemplatesNode[] = "Templates";
constexpr char kBarTemplate[] = "Barreau";
constexpr char kOpeningController[] = "anim/Portail";
// Hinges sit this far below the top and above the bottom of a leaf.
constexpr float kHingeInset = 0.2f;
constexpr float kCapHeight = 0.02f;

// Rails lie along their own y axis turned a quarter about z: their y runs along +x, their -x up.
const Quaternion& RailTurn() {
    static const Quaternion turn = Quaternion::Euler(0, 0, -90);
    return turn;
}

std::string Mm(float metres) { return std::to_string(std::lround(metres * 1000.0f)); }

json Vec(const Vector3& v) { return json::array({GltfWriter::Round(v.x), GltfWriter::Round(v.y), GltfWriter::Round(v.z)}); }
double Num(float value) { return GltfWriter::Round(value); }

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? separator : std::string()) + parts[i];
    return joined;
}

// One member of a frame, in the frame's plane (its parent's axes).
struct Member {
    std::string code;
    bool rail = false;
    float axis = 0.0f;    // x of a stile's axis, y of a rail's axis
    float start = 0.0f;   // y of a stile's foot, x of a rail's first end
    float length = 0.0f;
    Section section;      // width across the face (a rail's height), depth
    std::string material;
    std::string role;     // the first part of its mesh name
    bool zoned = false;
    bool post = false;    // a post: it gets a cap
};

class Frame {
public:
    void Add(Member member) {
        if (Find(member.code)) throw BuildError("member " + member.code + " is placed twice");
        members_.push_back(std::move(member));
    }
    const Member* Find(const std::string& code) const {
        for (const Member& member : members_)
            if (member.code == code) return &member;
        return nullptr;
    }
    const Member& Get(const std::string& code) const {
        const Member* member = Find(code);
        if (!member) throw BuildError("no member " + code);
        return *member;
    }
    const std::vector<Member>& Members() const { return members_; }

private:
    std::vector<Member> members_;
};

struct FieldRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Builder {
public:
    explicit Builder(const ProductSource& source) : source_(source) {}

    TemplateBuild Run() {
        build_.resourcePath = "3D/" + source_.templatePath;
        const std::string rootName = source_.templatePath.substr(source_.templatePath.find_last_of('/') + 1);
        build_.root = NodeRecord(rootName);
        build_.root.layer = kSelectionLayer;
        strings_ = {{"$type", source_.type}, {"$gamme", source_.gamme}, {"$model", source_.modele}, {"$reference", source_.reference}};
        floats_ = {{"$width", source_.width}, {"$height", source_.height}};
        for (const auto& entry : source_.floats) floats_.push_back(entry);

        if (source_.layout == "swing") SwingLayout();
        else if (source_.layout == "sliding") SlidingLayout();
        else if (source_.layout == "section") SectionLayout();
        else WallLayout();

        for (const auto& entry : source_.ints) ints_.push_back(entry);
        PlaceLightMaps(rootName);
        if (!templateNodes_.empty()) {
            NodeRecord holder(kTemplatesNode);
            holder.active = false;
            for (NodeRecord& node : templateNodes_) holder.Add(std::move(node));
            build_.root.Add(std::move(holder));
        }
        AddRootComponents();
        return std::move(build_);
    }

private:
    // ---- meshes ----

    std::string UseMesh(MeshRecord mesh) {
        const auto found = build_.meshes.find(mesh.name);
        if (found != build_.meshes.end()) {
            if (found->second.vertices != mesh.vertices || found->second.materials != mesh.materials)
                throw BuildError("two different meshes are named " + mesh.name);
            return mesh.name;
        }
        const std::string name = mesh.name;
        build_.meshes.emplace(name, std::move(mesh));
        return name;
    }

    std::string UsePanel(const std::string& name) {
        std::optional<MeshRecord> panel = ProductBuilder::PanelMesh(name);
        if (!panel) throw BuildError("no panel mesh \"" + name + "\"");
        return UseMesh(std::move(*panel));
    }

    static std::string MeshName(const std::string& role, const std::string& defaultMaterial, const std::string& material,
                                const std::string& dimensions) {
        std::string name = role + "_" + dimensions;
        if (material != defaultMaterial) {
            std::string tag = material;
            std::erase(tag, '$');
            name += "_" + tag;
        }
        return name;
    }

    std::string BoxMesh(const std::string& role, const std::string& material, const Vector3& min, const Vector3& max) {
        const std::string name = role + "_" + Mm(max.x - min.x) + "x" + Mm(max.y - min.y) + "x" + Mm(max.z - min.z);
        return UseMesh(MeshShapes::Box(name, min, max, material));
    }

    // ---- members ----

    NodeRecord MemberNode(const Member& member) {
        const std::string defaultMaterial = member.rail ? "cadre_traverse" : member.post ? "poteau" : "cadre_montant";
        const std::string dimensions = Mm(member.section.width) + "x" + Mm(member.section.depth) + "x" + Mm(member.length);
        const int stations = member.zoned ? MeshShapes::kZonedStations : 2;
        const std::string role = member.role + (member.zoned ? "_zones" : "");
        const std::string mesh = UseMesh(MeshShapes::Beam(MeshName(role, defaultMaterial, member.material, dimensions), member.section.width,
                                                          member.section.depth, member.length, member.material, stations));
        NodeRecord node(member.code);
        node.mesh = mesh;
        if (member.rail) {
            node.translation = Vector3(member.start, member.axis, 0);
            node.rotation = RailTurn();
        } else {
            node.translation = Vector3(member.axis, member.start, 0);
        }
        Helper(node, member.code);
        if (member.post) {
            const float half = member.section.width / 2 + 0.005f;
            NodeRecord cap("ChapeauPoteau", Vector3(0, member.length, 0));
            cap.mesh = BoxMesh("chapeau", source_.Material("cap", "chapeau_poteau"), Vector3(-half, 0, -half), Vector3(half, kCapHeight, half));
            node.Add(std::move(cap));
        }
        return node;
    }

    // Infill elements ("R#...") also read their description from the product when they start, so
    // that its texture references dress their panels.
    static void Helper(NodeRecord& node, const std::string& code) {
        node.AddComponent("ElementHelper", {{"productComponentID", code}});
        if (code.starts_with("R#")) node.AddComponent("ConfigurationHelper", {{"id", code}});
    }

    void AddFrame(NodeRecord& parent, const Frame& frame) {
        for (const Member& member : frame.Members()) parent.Add(MemberNode(member));
    }

    Member Stile(const std::string& code, float x, float foot, float length, const Section& section) const {
        Member member;
        member.code = code;
        member.axis = x;
        member.start = foot;
        member.length = length;
        member.section = section;
        member.material = source_.Material("stile", "cadre_montant");
        member.role = "montant";
        return member;
    }

    Member Rail(const std::string& code, float y, float start, float length, const Section& section, bool zoned) const {
        Member member;
        member.code = code;
        member.rail = true;
        member.axis = y;
        member.start = start;
        member.length = length;
        member.section = section;
        member.material = source_.Material("rail", "cadre_traverse");
        member.role = "traverse";
        member.zoned = zoned;
        return member;
    }

    Member Post(const std::string& code, float x) const {
        Member member;
        member.code = code;
        member.axis = x;
        member.start = -source_.postBuried;
        member.length = source_.postHeight;
        member.section = {source_.postSection, source_.postSection};
        member.material = source_.Material("post", "poteau");
        member.role = "poteau";
        member.post = true;
        return member;
    }

    // Horizontal members of a frame: the first at the bottom, the last at the top (zoned, like the
    // intermediate rails a form may bend), intermediate ones at the source's heights above `bottom`.
    void AddRails(Frame& frame, const std::vector<std::string>& codes, float bottom, float top, float start, float length) const {
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const bool first = k == 0;
            const bool last = k + 1 == codes.size();
            const Section& section = first || last ? source_.rail : source_.intermediate;
            const float y = first ? bottom + section.width / 2
                            : last ? top - section.width / 2
                                   : bottom + source_.railHeights.at(k - 1);
            frame.Add(Rail(codes[k], y, start, length, section, !first));
        }
    }

    // The intermediate vertical members of a frame between the outer ones (axes left and right).
    std::vector<float> IntermediateAxes(float left, float right) const {
        std::vector<float> axes;
        for (const float fraction : source_.stileFractions) axes.push_back(left + fraction * (right - left));
        return axes;
    }

    // ---- fields ----

    static FieldRect Rect(const Frame& frame, const std::string& bottom, const std::string& left, const std::string& top, const std::string& right) {
        const Member& b = frame.Get(bottom);
        const Member& l = frame.Get(left);
        const Member& t = frame.Get(top);
        const Member& r = frame.Get(right);
        FieldRect rect;
        rect.x = l.axis + l.section.width / 2;
        rect.y = b.axis + b.section.width / 2;
        rect.width = r.axis - r.section.width / 2 - rect.x;
        rect.height = t.axis - t.section.width / 2 - rect.y;
        if (rect.width <= 0.01f || rect.height <= 0.01f) throw BuildError("field " + bottom + "/" + left + "/" + top + "/" + right + " is empty");
        return rect;
    }

    static std::string Description(const std::string& zone, const std::string& type, const std::vector<std::string>& accepts,
                                   const std::string& domain, const std::string& linked, const std::string& matConfig, const std::string& anchor) {
        std::string text = "Zone@" + zone + "|Type@" + type;
        for (const std::string& reference : accepts) text += ":" + reference;
        text += "|Domains@" + domain + "|Linked@" + linked;
        if (!matConfig.empty()) text += "|MatConfig@" + matConfig;
        if (!anchor.empty()) text += "|Anchor@" + anchor;
        return text;
    }

    // The domains and infill elements of one prefix's fields, under the frame's parent. A field
    // linked to "all" places its pattern over `linkedAll` (the prefix's own domains when empty).
    void AddFields(NodeRecord& parent, const std::string& prefix, const std::vector<std::string>& rails, const std::vector<std::string>& stiles,
                   const Frame& frame, const std::vector<std::string>& linkedAll = {}) {
        const std::size_t rows = rails.size() - 1;
        const std::size_t columns = stiles.size() - 1;
        if (source_.fields.size() != rows * columns)
            throw BuildError(prefix + " has " + std::to_string(rows * columns) + " fields, the definition describes " + std::to_string(source_.fields.size()));
        std::vector<std::string> domains;
        for (std::size_t index = 1; index <= rows * columns; ++index) domains.push_back(prefix + "D" + std::to_string(index));
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                const std::size_t index = r * columns + c;
                const std::string& domain = domains[index];
                domains_.push_back(json{{"reference", domain}, {"bottom", rails[r]}, {"exterior", stiles[c]}, {"top", rails[r + 1]}, {"interior", stiles[c + 1]}});
                const FieldSource& field = source_.fields[index];
                const FieldRect rect = Rect(frame, rails[r], stiles[c], rails[r + 1], stiles[c + 1]);
                const std::string linked = field.linked == "all" ? Join(linkedAll.empty() ? domains : linkedAll, "§") : domain;
                const std::string name = "R#" + prefix + std::to_string(index + 1);
                strings_.emplace_back(name, Description(field.zone, field.type, field.accepts, domain, linked, field.matConfig, field.anchor));
                parent.Add(FieldElement(name, field, rect));
                if (field.stripHeight > 0) {
                    const std::string strip = name + "E";
                    strings_.emplace_back(strip, Description(field.zone, "Tole", field.stripAccepts, domain, linked, std::string(), std::string()));
                    NodeRecord element(strip, Vector3(rect.x, rect.y + (rect.height - field.stripHeight) / 2, 0));
                    Helper(element, strip);
                    NodeRecord panel("pan_bande");
                    panel.mesh = UsePanel("pan_bande");
                    panel.scale = Vector3(rect.width, field.stripHeight, 1);
                    element.Add(std::move(panel));
                    parent.Add(std::move(element));
                }
            }
        }
    }

    NodeRecord FieldElement(const std::string& name, const FieldSource& field, const FieldRect& rect) {
        NodeRecord element(name, Vector3(rect.x, rect.y, 0));
        Helper(element, name);
        if (field.type != "Ajoure") {
            NodeRecord panel(field.panel);
            panel.mesh = UsePanel(field.panel);
            panel.scale = Vector3(rect.width, rect.height, 1);
            if (!field.finish.empty()) panel.AddComponent("DefaultFinish", {{"ref", field.finish}});
            element.Add(std::move(panel));
            if (field.panel == std::string("pan_persienne")) AddLouvres(element, rect);
            return element;
        }
        // Bars at equal gaps, as many as the wanted gap allows (rounded to the nearest, halves to even).
        const float bar = field.barWidth;
        const int count = static_cast<int>(std::nearbyint((rect.width + bar) / (field.barGap + bar))) - 1;
        if (count < 1) throw BuildError(name + " is too narrow for bars");
        const float gap = (rect.width - static_cast<float>(count) * bar) / static_cast<float>(count + 1);
        const std::string mesh = UseMesh(MeshShapes::Beam("barreau_" + Mm(bar), bar, bar, 1.0f, source_.Material("bar", "barreau"), 2));
        // The row of bars under its handler, named as the handler names it (template "@" count):
        // a form lays it out again by the spacing rules from the wanted gap.
        NodeRecord row(std::string(kBarTemplate) + "@" + std::to_string(count));
        row.AddComponent("OpenworkHandler", {{"offset", gap},
                                             {"interval", gap},
                                             {"numberOfElements", count},
                                             {"length", rect.height},
                                             {"ecartSouhaite", field.barGap},
                                             {"largeurZoneVantail", rect.width},
                                             {"largeurTotale", source_.width}});
        for (int i = 0; i < count; ++i) {
            NodeRecord node(kBarTemplate, Vector3(gap * static_cast<float>(i + 1) + bar * (static_cast<float>(i) + 0.5f), 0, 0));
            node.mesh = mesh;
            node.scale = Vector3(1, rect.height, 1);
            row.Add(std::move(node));
        }
        element.Add(std::move(row));
        if (!barTemplate_) {
            NodeRecord copy(kBarTemplate);
            copy.mesh = mesh;
            templateNodes_.push_back(std::move(copy));
            templates_.emplace_back(kBarTemplate, std::string(kTemplatesNode) + "/" + kBarTemplate);
            barTemplate_ = true;
        }
        return element;
    }

    // Louvres across a louvred field, in front of its panel: slats tilted down towards the street
    // so that they shed rain and hide the window, one every kLouvrePitch up the field.
    void AddLouvres(NodeRecord& element, const FieldRect& rect) {
        constexpr float kLouvrePitch = 0.045f;
        const int count = static_cast<int>(rect.height / kLouvrePitch);
        if (count < 1) return;
        const float pitch = rect.height / static_cast<float>(count);
        const std::string mesh = BoxMesh("persienne", "pan_volet_persienne", Vector3(0, -0.026f, -0.003f), Vector3(rect.width, 0.026f, 0.003f));
        for (int i = 0; i < count; ++i) {
            NodeRecord louvre("Lame" + std::to_string(i + 1), Vector3(0, pitch * (static_cast<float>(i) + 0.5f), -0.014f));
            louvre.mesh = mesh;
            louvre.rotation = Engine::Quaternion::Euler(-40.0f, 0, 0);
            element.Add(std::move(louvre));
        }
    }

    // ---- small parts ----

    NodeRecord Part(const std::string& code, const Vector3& at, const std::string& role, const std::string& material, const Vector3& min,
                    const Vector3& max) {
        NodeRecord node(code, at);
        node.mesh = BoxMesh(role, material, min, max);
        Helper(node, code);
        return node;
    }

    NodeRecord Hinge(const std::string& code, const Vector3& at) {
        return Part(code, at, "gond", source_.Material("hinge", "gond$"), Vector3(-0.02f, -0.05f, -0.02f), Vector3(0.02f, 0.05f, 0.02f));
    }

    // A handle kept on the closing stile by the stile's element properties, `height` above its foot
    // on the street side (-z).
    void AddHandle(NodeRecord& stile, float height) {
        NodeRecord handle("Poignee", Vector3(0, height, -source_.stile.depth / 2));
        handle.mesh = BoxMesh("poignee", source_.Material("handle", "poignee$"), Vector3(-0.015f, 0, -0.05f), Vector3(0.015f, 0.15f, 0));
        stile.Add(std::move(handle));
        json dependency{{"dependency", "Poignee"},
                        {"isParent", true},
                        {"anchor", Vec(Vector3(0.5f, -1, 0))},
                        {"localReference", Vec(Vector3(0.5f, -1, 1))},
                        {"positionToAnchor", Vec(Vector3(0, height, 0))}};
        stile.AddComponent("ElementProperties", {{"dependencies", json::array({dependency})}});
    }

    void AddPostTemplate(const Member& post) {
        NodeRecord copy = MemberNode(post);
        copy.translation = Vector3::zero();
        templateNodes_.push_back(std::move(copy));
        templates_.emplace_back(post.code, std::string(kTemplatesNode) + "/" + post.code);
    }

    void SetCounts(const std::string& prefix) {
        if (!source_.railHeights.empty()) ints_.emplace_back(prefix + "Sh", static_cast<int>(source_.railHeights.size()));
        if (!source_.stileFractions.empty()) ints_.emplace_back(prefix + "Sv", static_cast<int>(source_.stileFractions.size()));
    }

    // ---- layouts ----

    void SwingLayout() {
        const float w = source_.width;
        const float h = source_.height;
        const float ground = source_.groundGap;
        const float hinge = source_.hingeGap;
        const std::vector<std::string> prefixes = ElementCodes::GetConfigPrefixes(source_.type, false);
        const bool pair = prefixes.size() == 2;
        const float leaf = pair ? (w - 2 * hinge - source_.centreGap) / 2 : w - 2 * hinge;
        const int sh = static_cast<int>(source_.railHeights.size());
        const int sv = static_cast<int>(source_.stileFractions.size());
        const float sw = source_.stile.width;

        if (source_.postSection > 0) {
            const float ps = source_.postSection;
            build_.root.Add(MemberNode(Post("PoteauG", -w / 2 - ps / 2)));
            build_.root.Add(MemberNode(Post("PoteauD", w / 2 + ps / 2)));
        }
        json parts = json::array();
        for (std::size_t i = 0; i < prefixes.size(); ++i) {
            const std::string& prefix = prefixes[i];
            const bool right = i == 1;
            const std::string side = right ? "d" : "g";
            const float pivotX = right ? w / 2 - hinge : -w / 2 + hinge;
            NodeRecord pivot(pair ? (right ? "pivotD" : "pivotG") : "pivotP", Vector3(pivotX, ground, 0));
            if (right) pivot.scale = Vector3(-1, 1, 1);
            SetCounts(prefix);

            Frame frame;
            const std::vector<std::string> stiles = ElementCodes::GetVerticalMembers(prefix, sv, false);
            const std::vector<std::string> rails = ElementCodes::GetHorizontalMembers(prefix, sh);
            const std::vector<float> axes = IntermediateAxes(sw / 2, leaf - sw / 2);
            for (std::size_t k = 0; k < stiles.size(); ++k) {
                if (k == 0) frame.Add(Stile(stiles[k], sw / 2, 0, h, source_.stile));
                else if (k + 1 == stiles.size()) frame.Add(Stile(stiles[k], leaf - sw / 2, 0, h, source_.stile));
                else frame.Add(Stile(stiles[k], axes.at(k - 1), source_.rail.width, h - 2 * source_.rail.width, source_.intermediate));
            }
            AddRails(frame, rails, 0, h, sw, leaf - 2 * sw);
            AddFrame(pivot, frame);
            AddFields(pivot, prefix, rails, stiles, frame);

            const bool lockLeaf = !pair || right;
            if (source_.handleHeight > 0 && lockLeaf)
                for (NodeRecord& child : pivot.children)
                    if (child.name == stiles.back()) AddHandle(child, source_.handleHeight);

            // Hinges: the leaf's own halves move with it, the post's halves stay.
            pivot.Add(Hinge(prefix + "Gs", Vector3(0, h - kHingeInset, 0)));
            pivot.Add(Hinge(prefix + "Gi", Vector3(0, kHingeInset, 0)));
            const std::string postSide = pair ? "G" + side : "G";
            const float postX = right ? w / 2 - hinge / 2 : -w / 2 + hinge / 2;
            const bool shutter = source_.type == "Volet";
            // A gate's pins stand on the post just above the leaf's halves; a shutter's pins take
            // the leaf's straps at their own height, on the wall beside the hinge stile.
            const float pinRise = shutter ? 0.0f : 0.1f;
            build_.root.Add(Hinge(postSide + "s", Vector3(postX, ground + h - kHingeInset + pinRise, 0)));
            build_.root.Add(Hinge(postSide + "i", Vector3(postX, ground + kHingeInset + pinRise, 0)));
            if (shutter) {
                // Strap hinges across the leaf's street face, from the pin towards the middle.
                // Over louvres the straps stand off the frame, in front of the slats.
                const bool louvred = std::any_of(source_.fields.begin(), source_.fields.end(),
                                                 [](const FieldSource& field) { return field.panel == "pan_persienne"; });
                const float face = -source_.stile.depth / 2 - (louvred ? 0.024f : 0.0f);
                for (const float y : {h - kHingeInset, kHingeInset}) {
                    NodeRecord strap(prefix + (y > h / 2 ? "Penture_s" : "Penture_i"), Vector3(0, y, face));
                    strap.mesh = BoxMesh("penture", source_.Material("hinge", "gond$"), Vector3(0, -0.018f, -0.005f),
                                         Vector3(leaf * 0.62f, 0.018f, 0));
                    pivot.Add(std::move(strap));
                }
            }

            // Swing gates open inwards (+z), shutters outwards onto the wall.
            const float opening = source_.type == "Volet" ? 170.0f : -90.0f;
            parts.push_back(json{{"refName", pivot.name}, {"offsetPos", Vec(Vector3::zero())}, {"offsetRot", Vec(Vector3(0, right ? -opening : opening, 0))}});
            build_.root.Add(std::move(pivot));
        }
        if (source_.type == "Volet") {
            // Shutter stops on the wall, where the open leaves rest.
            const float x = w / 2 + leaf + 0.06f;
            build_.root.Add(Part("Ag", Vector3(-x, 0.25f, -0.03f), "arret", source_.Material("hinge", "quincaillerie$"), Vector3(-0.02f, 0, -0.03f),
                                 Vector3(0.02f, 0.06f, 0)));
            build_.root.Add(Part("Ad", Vector3(x, 0.25f, -0.03f), "arret", source_.Material("hinge", "quincaillerie$"), Vector3(-0.02f, 0, -0.03f),
                                 Vector3(0.02f, 0.06f, 0)));
        }
        animationParts_ = parts;
        ecartMurPivot_ = hinge;
        espaceCentralBattue_ = pair ? source_.centreGap : 0.0f;
        talonDuBas_ = ground;
        const float top = std::max(ground + h, PostTop());
        const float extent = w / 2 + source_.postSection + (source_.type == "Volet" ? leaf + 0.1f : 0.0f);
        SetBounds(Vector3(-extent, 0, -0.1f), Vector3(extent, top, 0.1f));
        SetFace(Vector3(-w / 2 - source_.postSection, 0, 0), Vector3(w / 2 + source_.postSection, top, 0));
    }

    void SlidingLayout() {
        const float w = source_.width;
        const float h = source_.height;
        const float ground = source_.groundGap;
        const float sw = source_.stile.width;
        const float left = FloatSetting("RecouvrementG");
        const float right = FloatSetting("RecouvrementD");
        const float leaf = w + left + right;
        const float ps = source_.postSection;
        const float depth = ps / 2 + source_.stile.depth / 2 + 0.03f;

        if (ps > 0) {
            build_.root.Add(MemberNode(Post("PoteauG", -w / 2 - ps / 2)));
            build_.root.Add(MemberNode(Post("PoteauD", w / 2 + ps / 2)));
        }
        // The ground rail runs under the closed leaf and on to where it stands open: a round-topped
        // track on a wider base plate that is set into the paving.
        const float railLength = 2 * w + left + right;
        NodeRecord rail = Part("SCRail", Vector3(-w / 2 - left, 0, depth), "rail_sol", source_.Material("groundRail", "rail$"),
                               Vector3(0, 0, -0.01f), Vector3(railLength, 0.02f, 0.01f));
        NodeRecord plate("SCRailSemelle");
        plate.mesh = BoxMesh("rail_semelle", source_.Material("groundRail", "rail$"), Vector3(0, 0, -0.035f), Vector3(railLength, 0.006f, 0.035f));
        rail.Add(std::move(plate));
        build_.root.Add(std::move(rail));
        // The guide: two uprights holding the top of the leaf between their rollers, beside the
        // post the leaf runs past when it opens.
        if (ps > 0) {
            const float guideX = w / 2 + ps + 0.08f;
            const float guideHeight = ground + h + 0.04f;
            const float side = source_.stile.depth / 2 + 0.035f;
            for (const float z : {-side, side}) {
                NodeRecord upright(z < 0 ? "GuidageExt" : "GuidageInt", Vector3(guideX, 0, depth + z));
                upright.mesh = BoxMesh("guidage", source_.Material("guidePost", "poteau"), Vector3(-0.03f, 0, -0.02f), Vector3(0.03f, guideHeight, 0.02f));
                NodeRecord roller("GaletGuidage", Vector3(0, ground + h - 0.06f, z < 0 ? 0.026f : -0.026f));
                roller.mesh = BoxMesh("galet", source_.Material("roller", "roulette$"), Vector3(-0.02f, -0.025f, -0.006f),
                                      Vector3(0.02f, 0.025f, 0.006f));
                upright.Add(std::move(roller));
                build_.root.Add(std::move(upright));
            }
        }

        NodeRecord leafContent("SensOuverture", Vector3(w / 2 + (right - left) / 2, 0, 0));
        Frame frame;
        std::vector<std::pair<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>>> plans;
        const std::vector<std::string> prefixes = ElementCodes::GetConfigPrefixes(source_.type, source_.sharedStile);
        const int sh = static_cast<int>(source_.railHeights.size());
        if (sh != 0 || !source_.stileFractions.empty()) throw BuildError("sliding gates are built without intermediate members");
        for (const std::string& prefix : prefixes)
            plans.emplace_back(prefix, std::make_pair(ElementCodes::GetHorizontalMembers(prefix, 0),
                                                      ElementCodes::GetVerticalMembers(prefix, 0, source_.sharedStile)));
        // Members shared by the prefixes are placed once: outer stiles at the leaf's ends, the
        // shared stile in its middle, rails along the whole leaf.
        for (const auto& [prefix, lists] : plans) {
            for (const std::string& code : lists.second) {
                if (frame.Find(code)) continue;
                const float x = code == std::string(ElementCodes::kSharedSlidingStile) ? 0.0f
                                : code == lists.second.front() ? -leaf / 2 + sw / 2
                                                               : leaf / 2 - sw / 2;
                frame.Add(Stile(code, x, ground, h, source_.stile));
            }
        }
        std::vector<std::string> rails;
        for (const auto& [prefix, lists] : plans)
            for (const std::string& code : lists.first)
                if (std::find(rails.begin(), rails.end(), code) == rails.end()) rails.push_back(code);
        AddRails(frame, rails, ground, ground + h, -leaf / 2 + sw, leaf - 2 * sw);
        AddFrame(leafContent, frame);
        // One field per prefix; a pattern linked to "all" runs across the whole leaf.
        std::vector<std::string> allDomains;
        for (const auto& [prefix, lists] : plans) allDomains.push_back(prefix + "D1");
        for (const auto& [prefix, lists] : plans) AddFields(leafContent, prefix, lists.first, lists.second, frame, allDomains);
        if (source_.sharedStile) AddPostTemplate(Stile(std::string(ElementCodes::kSharedSlidingStile), 0, ground, h, source_.stile));
        leafContent.Add(Part("CRg", Vector3(-leaf / 2 + 0.35f, 0, 0), "roulette", source_.Material("roller", "roulette$"), Vector3(-0.06f, 0, -0.025f),
                             Vector3(0.06f, ground, 0.025f)));
        leafContent.Add(Part("CRd", Vector3(leaf / 2 - 0.35f, 0, 0), "roulette", source_.Material("roller", "roulette$"), Vector3(-0.06f, 0, -0.025f),
                             Vector3(0.06f, ground, 0.025f)));

        NodeRecord depthReference("refProfondeur", Vector3(-w / 2, 0, depth));
        depthReference.Add(std::move(leafContent));
        NodeRecord slide("pivotC");
        slide.Add(std::move(depthReference));
        build_.root.Add(std::move(slide));

        // The leaf's content already follows the opening direction.
        ints_.emplace_back("ContenuSuitSensOuverture", 1);
        animationParts_ = json::array({json{{"refName", "pivotC"}, {"offsetPos", Vec(Vector3::zero())}, {"offsetRot", Vec(Vector3::zero())}}});
        talonDuBas_ = ground;
        const float top = std::max(ground + h, PostTop());
        SetBounds(Vector3(-w / 2 - ps, 0, -ps / 2), Vector3(w / 2 + ps, top, depth + 0.05f));
        SetFace(Vector3(-w / 2 - ps, 0, 0), Vector3(w / 2 + ps, top, 0));
    }

    void SectionLayout() {
        const float w = source_.width;
        const float h = source_.height;
        const float ground = source_.groundGap;
        const float ps = source_.postSection;
        const std::string prefix = ElementCodes::GetConfigPrefixes(source_.type, false).front();
        const int sh = static_cast<int>(source_.railHeights.size());
        const int sv = static_cast<int>(source_.stileFractions.size());
        SetCounts(prefix);
        const std::vector<std::string> rails = ElementCodes::GetHorizontalMembers(prefix, sh);
        const std::vector<std::string> stiles = ElementCodes::GetVerticalMembers(prefix, sv, false);
        Frame frame;
        const bool railing = source_.type == "GardeCorps";
        if (railing) {
            // Posts outside the element lists, each with the point the railing snaps by.
            for (const auto& [code, x] : {std::pair<std::string, float>("GCMg", -w / 2), std::pair<std::string, float>("GCMd", w / 2)}) {
                NodeRecord post = MemberNode(Post(code, x));
                post.Add(NodeRecord("snapRef"));
                build_.root.Add(std::move(post));
            }
            const float sw = source_.stile.width;
            const float inner = w / 2 - ps / 2 - 0.01f - sw / 2;
            frame.Add(Stile(stiles.front(), -inner, ground, h - ground, source_.stile));
            const std::vector<float> axes = IntermediateAxes(-inner, inner);
            for (std::size_t k = 1; k + 1 < stiles.size(); ++k)
                frame.Add(Stile(stiles[k], axes.at(k - 1), ground, h - ground, source_.intermediate));
            frame.Add(Stile(stiles.back(), inner, ground, h - ground, source_.stile));
            AddRails(frame, rails, ground, h, -inner + sw / 2, 2 * inner - sw);
        } else {
            // The outer vertical members are the posts.
            frame.Add(Post(stiles.front(), -w / 2));
            const std::vector<float> axes = IntermediateAxes(-w / 2, w / 2);
            for (std::size_t k = 1; k + 1 < stiles.size(); ++k) frame.Add(Post(stiles[k], axes.at(k - 1)));
            frame.Add(Post(stiles.back(), w / 2));
            AddRails(frame, rails, ground, h, -w / 2 + ps / 2, w - ps);
            AddPostTemplate(frame.Get(stiles.front()));
        }
        AddFrame(build_.root, frame);
        AddFields(build_.root, prefix, rails, stiles, frame);
        talonDuBas_ = ground;
        const float top = std::max(h, PostTop());
        SetBounds(Vector3(-w / 2 - ps / 2, 0, -0.1f), Vector3(w / 2 + ps / 2, top, 0.1f));
        SetFace(Vector3(-w / 2 - ps / 2, 0, 0), Vector3(w / 2 + ps / 2, top, 0));
    }

    void WallLayout() {
        const float w = source_.width;
        const float h = source_.height;
        const float d = source_.depth;
        const float coping = source_.copingHeight;
        const float overhang = source_.copingOverhang;
        // The body comes first: the wall's depth is read from the root's first child.
        NodeRecord body = Part("MurCorps", Vector3::zero(), "muret", source_.Material("body", "enduit"), Vector3(-w / 2, 0, -d / 2),
                               Vector3(w / 2, h - coping, d / 2));
        body.AddComponent("MeshCollider");
        if (const std::string finish = source_.Finish("body"); !finish.empty()) body.AddComponent("DefaultFinish", {{"ref", finish}});
        build_.root.Add(std::move(body));
        build_.root.Add(Part("MurChaperon", Vector3(0, h - coping, 0), "chaperon", source_.Material("coping", "chaperon"),
                             Vector3(-w / 2, 0, -d / 2 - overhang), Vector3(w / 2, coping, d / 2 + overhang)));
        assembly_ = json{{"layers", json::array({json{{"id", "Corps"},
                                                      {"canChangeSize", true},
                                                      {"items", json::array({json{{"model", "MurCorps"}, {"includeInBounds", {true, true, true}}}})}},
                                                 json{{"id", "Chaperon"},
                                                      {"canChangeSize", false},
                                                      {"items", json::array({json{{"model", "MurChaperon"}, {"includeInBounds", {false, true, false}}}})}}})},
                         {"updateBounds", true}};
        SetBounds(Vector3(-w / 2, 0, -d / 2 - overhang), Vector3(w / 2, h, d / 2 + overhang));
        SetFace(Vector3(-w / 2, 0, 0), Vector3(w / 2, h, 0));
    }

    // ---- light maps ----

    // Every placed mesh becomes the mesh of its node alone, named after the template and the
    // node's path, with second texture coordinates over the product's front face: u across the
    // face's width, v up its height (the files' v runs down it). Template objects keep the shared
    // meshes: they are copied and placed later.
    void PlaceLightMaps(const std::string& rootName) {
        if (faceMax_.x <= faceMin_.x || faceMax_.y <= faceMin_.y) throw BuildError("the product has no front face");
        std::map<std::string, MeshRecord> placed;
        Place(build_.root, Engine::Matrix4x4(), Sanitize(rootName), placed);
        for (const NodeRecord& node : templateNodes_) KeepShared(node, placed);
        build_.meshes = std::move(placed);
    }

    static std::string Sanitize(const std::string& name) {
        std::string clean;
        for (const char c : name)
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') clean.push_back(c);
        return clean;
    }

    void Place(NodeRecord& node, const Engine::Matrix4x4& toProduct, const std::string& path, std::map<std::string, MeshRecord>& placed) {
        if (!node.mesh.empty()) {
            MeshRecord mesh = build_.meshes.at(node.mesh);
            // The shape stays readable in the name: the path, then what the mesh was.
            mesh.name = path + "_" + node.mesh;
            mesh.uv2.clear();
            for (const Vector3& vertex : mesh.vertices) {
                const Vector3 at = toProduct.MultiplyPoint3x4(vertex);
                mesh.uv2.emplace_back((at.x - faceMin_.x) / (faceMax_.x - faceMin_.x), (at.y - faceMin_.y) / (faceMax_.y - faceMin_.y));
            }
            node.mesh = mesh.name;
            if (!placed.emplace(mesh.name, std::move(mesh)).second) throw BuildError("two nodes place a mesh as " + node.mesh);
        }
        std::map<std::string, int> seen;
        for (NodeRecord& child : node.children) {
            int same = 0;
            for (const NodeRecord& other : node.children) same += other.name == child.name ? 1 : 0;
            std::string childPath = path + "_" + Sanitize(child.name);
            if (same > 1) childPath += std::to_string(++seen[child.name]);
            Place(child, toProduct * Engine::Matrix4x4::TRS(child.translation, child.rotation, child.scale), childPath, placed);
        }
    }

    void KeepShared(const NodeRecord& node, std::map<std::string, MeshRecord>& placed) const {
        if (!node.mesh.empty()) placed.emplace(node.mesh, build_.meshes.at(node.mesh));
        for (const NodeRecord& child : node.children) KeepShared(child, placed);
    }

    void SetFace(const Vector3& min, const Vector3& max) {
        faceMin_ = min;
        faceMax_ = max;
    }

    // ---- root ----

    float FloatSetting(const std::string& id) const {
        for (const auto& [key, value] : floats_)
            if (key == id) return value;
        throw BuildError("the definition has no float \"" + id + "\"");
    }

    // The top of the posts' caps above the ground (0 without posts).
    float PostTop() const { return source_.postSection > 0 ? source_.postHeight - source_.postBuried + kCapHeight : 0.0f; }

    void SetBounds(const Vector3& min, const Vector3& max) {
        boundsMin_ = min;
        boundsMax_ = max;
    }

    static json Pairs(const std::vector<std::pair<std::string, std::string>>& entries) {
        json pairs = json::array();
        for (const auto& [id, value] : entries) pairs.push_back(json::array({id, value}));
        return pairs;
    }

    void AddRootComponents() {
        json product{{"type", source_.type},
                     {"gamme", source_.gamme},
                     {"modele", source_.modele},
                     {"reference", source_.reference},
                     {"largeur", Num(source_.width)},
                     {"hauteur", Num(source_.height)},
                     {"ecartMurPivot", Num(ecartMurPivot_)},
                     {"espaceCentralBattue", Num(espaceCentralBattue_)},
                     {"talonDuBas", Num(talonDuBas_)},
                     {"talonDuHaut", 0.0}};
        product["strings"] = Pairs(strings_);
        json floats = json::array();
        for (const auto& [id, value] : floats_) floats.push_back(json::array({id, Num(value)}));
        product["floats"] = floats;
        json ints = json::array();
        for (const auto& [id, value] : ints_) ints.push_back(json::array({id, value}));
        product["ints"] = ints;
        product["templates"] = Pairs(templates_);
        product["domains"] = domains_;
        NodeRecord& root = build_.root;
        root.AddComponent("Product", product);
        root.AddComponent("BoxCollider", {{"center", Vec((boundsMin_ + boundsMax_) / 2)}, {"size", Vec(boundsMax_ - boundsMin_)}});
        if (!animationParts_.empty()) {
            root.AddComponent("Animator", {{"controller", kOpeningController}});
            root.AddComponent("ElementAnimation", {{"productType", source_.type}, {"data", animationParts_}});
        }
        if (!assembly_.is_null()) root.AddComponent("Assembly", assembly_);
    }

    const ProductSource& source_;
    TemplateBuild build_;
    std::vector<std::pair<std::string, std::string>> strings_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, int>> ints_;
    std::vector<std::pair<std::string, std::string>> templates_;
    json domains_ = json::array();
    json animationParts_ = json::array();
    json assembly_;
    std::vector<NodeRecord> templateNodes_;
    bool barTemplate_ = false;
    float ecartMurPivot_ = 0.0f;
    float espaceCentralBattue_ = 0.0f;
    float talonDuBas_ = 0.0f;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
    Vector3 faceMin_;
    Vector3 faceMax_;
};

struct PanelKind {
    const char* name;
    int stations;
    float thickness;
    MeshShapes::PanelMaterials materials;
};

const std::vector<PanelKind>& PanelKinds() {
    static const MeshShapes::PanelMaterials kSheet{"tole_centrale", "tole_ext", "tole_int"};
    static const std::vector<PanelKind> kinds = {
        {"pan_remp_2s", 2, 0.002f, kSheet},
        {"pan_remp_10s", MeshShapes::kZonedStations, 0.002f, kSheet},
        {"pan_remp_2s18mm", 2, 0.018f, kSheet},
        {"pan_remp_10s18mm", MeshShapes::kZonedStations, 0.018f, kSheet},
        {"pan_bande", 2, 0.002f, kSheet},
        {"pan_verre", 2, 0.008f, {"tole_centrale_vitrage", "", ""}},
        {"pan_lames", 2, 0.02f, {"pan_lame", "", ""}},
        {"pan_decor", 2, 0.003f, {"pan_decor", "", ""}},
        {"pan_volet", 2, 0.02f, {"pan_volet_planche", "", ""}},
        {"pan_persienne", 2, 0.02f, {"pan_volet_persienne", "", ""}},
    };
    return kinds;
}

}  // namespace

std::optional<TemplateBuild> ProductBuilder::Build(const ProductSource& source, std::string& error) {
    try {
        return Builder(source).Run();
    } catch (const BuildError& failure) {
        error = source.file.filename().string() + ": " + failure.what();
    } catch (const std::out_of_range& failure) {
        error = source.file.filename().string() + ": " + failure.what();
    }
    return std::nullopt;
}

std::optional<MeshRecord> ProductBuilder::PanelMesh(const std::string& name) {
    for (const PanelKind& kind : PanelKinds())
        if (name == kind.name) return MeshShapes::Panel(kind.name, kind.stations, kind.thickness, kind.materials);
    return std::nullopt;
}

std::vector<std::string> ProductBuilder::PanelMeshNames() {
    std::vector<std::string> names;
    for (const PanelKind& kind : PanelKinds()) names.emplace_back(kind.name);
    return names;
}

}  // namespace Quorvel::Templates
