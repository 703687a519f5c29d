#include "platform/render/OcclusionBake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/ShaderProgram.h"

namespace Engine {

namespace {

// Depth seen from one direction: an orthographic view of the sphere round the scene, looking
// against the direction, nearer points (further along the direction) kept.
const char* const kDepthVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
uniform vec3 uCentre;
uniform float uRadius;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out float vHeight;
void main() {
    vec3 q = aPosition - uCentre;
    vHeight = aPosition.y;
    gl_Position = vec4(dot(q, uRight) / uRadius, dot(q, uUp) / uRadius, -dot(q, uForward) / uRadius, 1.0);
}
)GLSL";

// What lies under the ground occludes nothing (buried post feet): the ground stands for it.
const char* const kDepthFragment = R"GLSL(
uniform float uGround;
in float vHeight;
void main() {
    if (vHeight < uGround) discard;
}
)GLSL";

// Receivers drawn at their light-map coordinates; depth keeps the surface nearest the viewer.
const char* const kReceiverVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV2;
uniform float uSide;
uniform vec2 uDepthRange;
out vec3 vWorld;
out vec3 vNormal;
// The depth pass and the shading pass must agree exactly on depth.
invariant gl_Position;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    float along = (aPosition.z - uDepthRange.x) / max(uDepthRange.y - uDepthRange.x, 1e-6);
    float nearness = uSide > 0.0 ? along : 1.0 - along;
    gl_Position = vec4(aUV2 * 2.0 - 1.0, clamp(nearness, 0.0, 1.0) * 1.998 - 0.999, 1.0);
}
)GLSL";

// The depth of the receivers alone first: then only the surface each viewer keeps is shaded.
const char* const kReceiverDepthFragment = R"GLSL(
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
)GLSL";

const char* const kReceiverFragment = R"GLSL(
#define MAX_DIRECTIONS 64
uniform sampler2DShadow uDepth;
uniform vec3 uForward[MAX_DIRECTIONS];
uniform vec3 uRight[MAX_DIRECTIONS];
uniform vec3 uUp[MAX_DIRECTIONS];
uniform int uCount;
uniform int uColumns;
uniform vec2 uTileScale;
uniform float uTileMargin;
uniform vec3 uCentre;
uniform float uRadius;
uniform float uNormalBias;
uniform float uDepthBias;
uniform float uGround;
uniform float uReach;
uniform float uSide;
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // The face as its viewer sees it: a one-sided sheet seen from behind counts for that side.
    if (n.z * uSide > 0.0) n = -n;
    vec3 p = vWorld + n * uNormalBias;
    vec3 q = p - uCentre;
    float seen = 0.0;
    float total = 0.0;
    for (int i = 0; i < uCount; ++i) {
        vec3 d = uForward[i];
        float weight = dot(n, d);
        // Directions behind the face see nothing of it (half of them: neighbours skip together).
        if (weight <= 0.0) continue;
        vec2 local = clamp(vec2(dot(q, uRight[i]), dot(q, uUp[i])) / uRadius * 0.5 + 0.5, uTileMargin, 1.0 - uTileMargin);
        vec2 tile = vec2(float(i - (i / uColumns) * uColumns), float(i / uColumns));
        float depth = (1.0 - dot(q, d) / uRadius) * 0.5 - uDepthBias;
        float open = textureLod(uDepth, vec3((tile + local) * uTileScale, depth), 0.0);
        // The ground hides a ray that meets it close by.
        float toGround = d.y < 0.0 ? (p.y - uGround) / -d.y : 1e6;
        open *= smoothstep(0.0, uReach, toGround);
        seen += open * weight;
        total += weight;
    }
    fragColor = vec4(total > 0.0 ? seen / total : 1.0, 0.0, 0.0, 1.0);
}
)GLSL";

struct Basis {
    Vector3 right, up, forward;
};

Basis BasisFor(const Vector3& forward) {
    const Vector3 helper = std::fabs(forward.y) < 0.99f ? Vector3::up() : Vector3::right();
    const Vector3 right = Vector3::Cross(helper, forward).Normalized();
    return {right, Vector3::Cross(forward, right), forward};
}

// GL objects of one bake, released whatever way it ends.
struct GlObjects {
    GLuint vertexArray = 0, buffers[3] = {0, 0, 0};
    GLuint depthTexture = 0, depthFramebuffer = 0;
    GLuint colorTexture = 0, colorDepth = 0, colorFramebuffer = 0;
    ~GlObjects() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindVertexArray(0);
        glUseProgram(0);
        if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(3, buffers);
        if (depthFramebuffer) glDeleteFramebuffers(1, &depthFramebuffer);
        if (depthTexture) glDeleteTextures(1, &depthTexture);
        if (colorFramebuffer) glDeleteFramebuffers(1, &colorFramebuffer);
        if (colorTexture) glDeleteTextures(1, &colorTexture);
        if (colorDepth) glDeleteRenderbuffers(1, &colorDepth);
        // The renderer sets what it needs per pass; leave the defaults it starts from.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
};

// Uploads one triangle list into the three attribute buffers (positions, normals, uv2).
void Upload(GlObjects& gl, const OcclusionScene::Triangles& triangles, bool withUV) {
    glBindVertexArray(gl.vertexArray);
    const auto attribute = [](GLuint buffer, GLuint location, GLint size, const void* data, std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    attribute(gl.buffers[0], 0, 3, triangles.positions.data(), triangles.positions.size() * sizeof(Vector3));
    attribute(gl.buffers[1], 1, 3, triangles.normals.data(), triangles.normals.size() * sizeof(Vector3));
    if (withUV) attribute(gl.buffers[2], 2, 2, triangles.lightMapUV.data(), triangles.lightMapUV.size() * sizeof(Vector2));
    else glDisableVertexAttribArray(2);
}

bool Complete(const char* what, std::string& error) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    error = std::string("the occlusion bake's ") + what + " cannot be made";
    return false;
}

bool WellFormed(const OcclusionScene::Triangles& triangles, bool withUV) {
    const std::size_t count = triangles.positions.size();
    return count % 3 == 0 && triangles.normals.size() == count && (!withUV || triangles.lightMapUV.size() == count);
}

}  // namespace

std::vector<Vector3> OcclusionDirections(int count) {
    std::vector<Vector3> directions;
    if (count <= 0) return directions;
    // A Fibonacci spiral: equal areas of the sphere per point, no clusters at the poles.
    const double golden = 3.14159265358979323846 * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        const double y = 1.0 - (i + 0.5) * 2.0 / count;
        const double r = std::sqrt(std::max(0.0, 1.0 - y * y));
        const double phi = golden * i;
        directions.emplace_back(static_cast<float>(std::cos(phi) * r), static_cast<float>(y), static_cast<float>(std::sin(phi) * r));
    }
    return directions;
}

struct OcclusionBaker::Programs {
    std::unique_ptr<ShaderProgram> depth, receiver, receiverDepth;
    std::string error;
};

OcclusionBaker::OcclusionBaker(GraphicsApi api) : programs_(std::make_unique<Programs>()) {
    std::string& problem = programs_->error;
    programs_->depth = ShaderProgram::Build(api, kDepthVertex, kDepthFragment, {}, &problem);
    if (programs_->depth) programs_->receiver = ShaderProgram::Build(api, kReceiverVertex, kReceiverFragment, {}, &problem);
    if (programs_->receiver) programs_->receiverDepth = ShaderProgram::Build(api, kReceiverVertex, kReceiverDepthFragment, {}, &problem);
}

OcclusionBaker::~OcclusionBaker() = default;

OcclusionMap OcclusionBaker::Bake(const OcclusionScene& scene, const OcclusionBakeSettings& settings, std::string& error) {
    if (settings.width < 1 || settings.height < 1 || settings.width > 4096 || settings.height > 4096) {
        error = "an occlusion map needs a size between 1 and 4096";
        return {};
    }
    if (settings.directions < 1 || settings.directions > OcclusionBakeSettings::kMaxDirections) {
        error = "an occlusion bake needs 1 to " + std::to_string(OcclusionBakeSettings::kMaxDirections) + " directions";
        return {};
    }
    if (settings.depthResolution < 16 || settings.depthResolution > 2048 || !(settings.groundReach > 0.0f)) {
        error = "an occlusion bake needs a depth resolution of 16 to 2048 and a ground reach";
        return {};
    }
    if (!WellFormed(scene.occluders, false) || !WellFormed(scene.receivers, true)) {
        error = "the occlusion scene's triangle lists do not match";
        return {};
    }
    OcclusionMap map;
    map.width = settings.width;
    map.height = settings.height;
    const std::size_t texels = static_cast<std::size_t>(map.width) * map.height;
    map.front.assign(texels, 1.0f);
    map.back.assign(texels, 1.0f);
    map.frontCovered.assign(texels, 0);
    map.backCovered.assign(texels, 0);
    if (scene.receivers.positions.empty()) return map;

    // The sphere round everything, which every direction's depth map covers.
    Vector3 low = scene.receivers.positions.front(), high = low;
    for (const auto* list : {&scene.occluders.positions, &scene.receivers.positions})
        for (const Vector3& p : *list) low = Vector3::Min(low, p), high = Vector3::Max(high, p);
    const Vector3 centre = (low + high) * 0.5f;
    const float radius = std::max((high - low).Magnitude() * 0.5f, 0.01f) * 1.02f;
    const float depthTexel = 2.0f * radius / static_cast<float>(settings.depthResolution);

    if (!programs_->receiverDepth) {
        error = "the occlusion bake's shaders do not build: " + programs_->error;
        return {};
    }
    ShaderProgram* depthProgram = programs_->depth.get();
    ShaderProgram* receiverProgram = programs_->receiver.get();
    ShaderProgram* receiverDepthProgram = programs_->receiverDepth.get();

    GlObjects gl;
    glGenVertexArrays(1, &gl.vertexArray);
    glGenBuffers(3, gl.buffers);
    const std::vector<Vector3> directions = OcclusionDirections(settings.directions);
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(directions.size()))));
    const int rows = (static_cast<int>(directions.size()) + columns - 1) / columns;
    const int resolution = settings.depthResolution;

    // 1. The depth maps, one tile of an atlas per direction.
    glGenTextures(1, &gl.depthTexture);
    glBindTexture(GL_TEXTURE_2D, gl.depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, columns * resolution, rows * resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &gl.depthFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.depthFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gl.depthTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (!Complete("depth maps", error)) return {};

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, columns * resolution, rows * resolution);
    glClear(GL_DEPTH_BUFFER_BIT);
    const GLsizei occluderVertices = static_cast<GLsizei>(scene.occluders.positions.size());
    if (occluderVertices > 0) {
        Upload(gl, scene.occluders, false);
        depthProgram->Use();
        glUniform3f(depthProgram->Location("uCentre"), centre.x, centre.y, centre.z);
        glUniform1f(depthProgram->Location("uRadius"), radius);
        glUniform1f(depthProgram->Location("uGround"), scene.groundHeight);
        for (std::size_t i = 0; i < directions.size(); ++i) {
            const Basis basis = BasisFor(directions[i]);
            glUniform3f(depthProgram->Location("uRight"), basis.right.x, basis.right.y, basis.right.z);
            glUniform3f(depthProgram->Location("uUp"), basis.up.x, basis.up.y, basis.up.z);
            glUniform3f(depthProgram->Location("uForward"), basis.forward.x, basis.forward.y, basis.forward.z);
            const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            glViewport(column * resolution, row * resolution, resolution, resolution);
            glDrawArrays(GL_TRIANGLES, 0, occluderVertices);
        }
    }

    // 2. The receivers in light-map space, once per viewer.
    glGenTextures(1, &gl.colorTexture);
    glBindTexture(GL_TEXTURE_2D, gl.colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, map.width, map.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &gl.colorDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.colorDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, map.width, map.height);
    glGenFramebuffers(1, &gl.colorFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.colorFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.colorDepth);
    const GLenum color = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &color);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    if (!Complete("light-map target", error)) return {};

    float zLow = scene.receivers.positions.front().z, zHigh = zLow;
    for (const Vector3& p : scene.receivers.positions) zLow = std::min(zLow, p.z), zHigh = std::max(zHigh, p.z);
    std::vector<float> forward, right, up;
    for (const Vector3& d : directions) {
        const Basis basis = BasisFor(d);
        forward.insert(forward.end(), {basis.forward.x, basis.forward.y, basis.forward.z});
        right.insert(right.end(), {basis.right.x, basis.right.y, basis.right.z});
        up.insert(up.end(), {basis.up.x, basis.up.y, basis.up.z});
    }
    Upload(gl, scene.receivers, true);
    receiverProgram->Use();
    receiverProgram->SetSamplerUnit("uDepth", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl.depthTexture);
    const GLsizei count = static_cast<GLsizei>(directions.size());
    glUniform3fv(receiverProgram->Location("uForward"), count, forward.data());
    glUniform3fv(receiverProgram->Location("uRight"), count, right.data());
    glUniform3fv(receiverProgram->Location("uUp"), count, up.data());
    glUniform1i(receiverProgram->Location("uCount"), count);
    glUniform1i(receiverProgram->Location("uColumns"), columns);
    glUniform2f(receiverProgram->Location("uTileScale"), 1.0f / columns, 1.0f / rows);
    glUniform1f(receiverProgram->Location("uTileMargin"), 0.5f / resolution);
    glUniform3f(receiverProgram->Location("uCentre"), centre.x, centre.y, centre.z);
    glUniform1f(receiverProgram->Location("uRadius"), radius);
    // Off the surface by a depth texel and a half, and a further half texel of depth: no face
    // hides itself, and a crack narrower than that is not seen.
    glUniform1f(receiverProgram->Location("uNormalBias"), 1.5f * depthTexel);
    glUniform1f(receiverProgram->Location("uDepthBias"), 0.25f / static_cast<float>(resolution));
    glUniform1f(receiverProgram->Location("uGround"), scene.groundHeight);
    glUniform1f(receiverProgram->Location("uReach"), settings.groundReach);
    glUniform2f(receiverProgram->Location("uDepthRange"), zLow, zHigh);
    glViewport(0, 0, map.width, map.height);
    glClearColor(0, 0, 0, 0);
    const GLsizei receiverVertices = static_cast<GLsizei>(scene.receivers.positions.size());
    std::vector<std::uint8_t> pixels(texels * 4);
    for (const bool front : {true, false}) {
        const float side = front ? 1.0f : -1.0f;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        receiverDepthProgram->Use();
        glUniform1f(receiverDepthProgram->Location("uSide"), side);
        glUniform2f(receiverDepthProgram->Location("uDepthRange"), zLow, zHigh);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDrawArrays(GL_TRIANGLES, 0, receiverVertices);
        receiverProgram->Use();
        glUniform1f(receiverProgram->Location("uSide"), side);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDrawArrays(GL_TRIANGLES, 0, receiverVertices);
        glDepthMask(GL_TRUE);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, map.width, map.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::vector<float>& values = front ? map.front : map.back;
        std::vector<unsigned char>& covered = front ? map.frontCovered : map.backCovered;
        for (std::size_t t = 0; t < texels; ++t) {
            covered[t] = pixels[t * 4 + 3] > 127 ? 1 : 0;
            if (covered[t]) values[t] = pixels[t * 4] / 255.0f;
        }
    }
    if (!Gl::CheckErrors("BakeOcclusion")) {
        error = "the occlusion bake met a GL error";
        return {};
    }
    return map;
}

}  // namespace Engine
