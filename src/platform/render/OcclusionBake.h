#pragma once
// Ambient occlusion rendered into light-map space. The occluders are drawn into depth maps seen
// from many directions spread evenly over the sphere; then every receiving triangle is drawn at
// its light-map coordinates, and each texel counts, weighted by the cosine to its normal, the
// directions in which its point sees no occluder. A ground plane occludes too, only within a
// reach (it darkens what stands close to it, not a whole vertical face).
//
// Light-map coordinates may map several surfaces to one texel (a front projection maps the front
// and the back of a sheet to the same place): the texels are drawn twice, once keeping the surface
// nearest the front viewer (least z) and once the one nearest the back viewer, each seen with its
// normal turned to its viewer, so that hidden faces never count.
//
// Software rendering gives the same values from run to run.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/GraphicsContext.h"

namespace Engine {

struct OcclusionScene {
    // World-space triangles: three entries per triangle in each list.
    struct Triangles {
        std::vector<Vector3> positions;
        std::vector<Vector3> normals;
        std::vector<Vector2> lightMapUV;  // read for receivers only
    };
    Triangles occluders;
    Triangles receivers;
    float groundHeight = 0.0f;
};

struct OcclusionBakeSettings {
    int width = 256;   // texels of the map, across (u) and up (v)
    int height = 256;
    int directions = 64;        // at most kMaxDirections
    int depthResolution = 512;  // texels across each direction's depth map
    float groundReach = 0.4f;   // the ground occludes a ray that meets it within this distance
    static constexpr int kMaxDirections = 64;
};

// Visibility (0 hidden, 1 open) per texel, rows from v = 0 (the bottom) up, for each viewer;
// coverage says which texels a receiving surface reached.
struct OcclusionMap {
    int width = 0;
    int height = 0;
    std::vector<float> front, back;
    std::vector<unsigned char> frontCovered, backCovered;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The directions of the depth maps: `count` unit vectors spread evenly over the sphere, always
// the same for a count.
std::vector<Vector3> OcclusionDirections(int count);

// Keeps its shader programs from one bake to the next. The graphics context must be current
// while it is made, bakes and is destroyed.
class OcclusionBaker {
public:
    explicit OcclusionBaker(GraphicsApi api);
    ~OcclusionBaker();
    OcclusionBaker(const OcclusionBaker&) = delete;
    OcclusionBaker& operator=(const OcclusionBaker&) = delete;

    // Empty (with `error`) when the settings are out of range, the lists do not match or a GL
    // resource cannot be made.
    OcclusionMap Bake(const OcclusionScene& scene, const OcclusionBakeSettings& settings, std::string& error);

private:
    struct Programs;
    std::unique_ptr<Programs> programs_;
};

}  // namespace Engine
