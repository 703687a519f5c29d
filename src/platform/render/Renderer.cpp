#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/ResourceId.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneSignature.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/RenderDevice.h"

namespace Engine {

namespace {

// One renderer's contribution, gathered once per frame for all cameras.
struct SceneRenderer {
    MeshRendererComponent* renderer;
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 objectToWorld;
    Bounds worldBounds;
    std::uint32_t layerBit;
};

std::vector<SceneRenderer> GatherRenderers() {
    std::vector<SceneRenderer> result;
    for (MeshRendererComponent* renderer : FindObjectsOfType<MeshRendererComponent>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const SceneObject* object = renderer->GetObject();
        const MeshHolder* holder = object->GetComponent<MeshHolder>();
        if (!holder || !holder->GetSharedMesh() || renderer->GetSharedMaterials().empty()) continue;
        SceneRenderer entry{renderer, holder->GetSharedMesh(), object->GetLocalToWorldMatrix(), Bounds(), 0};
        entry.worldBounds = entry.mesh->GetBounds().Transformed(entry.objectToWorld);
        entry.layerBit = object->layer >= 0 && object->layer < 32 ? (1u << object->layer) : 0u;
        result.push_back(std::move(entry));
    }
    return result;
}

const Light* FindSun() {
    const Light* sun = nullptr;
    for (const Light* light : FindObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || light->type != LightType::Directional) continue;
        if (!sun || light->intensity > sun->intensity) sun = light;
    }
    return sun;
}

bool Overlap(const Bounds& a, const Bounds& b, Bounds& out) {
    const Vector3 min = Vector3::Max(a.GetMin(), b.GetMin()), max = Vector3::Min(a.GetMax(), b.GetMax());
    if (min.x > max.x || min.y > max.y || min.z > max.z) return false;
    out = Bounds::FromMinMax(min, max);
    return true;
}

// The box around the part of the camera's view that is nearer than the shadow distance.
Bounds ShadowReach(const CameraProjection& projection) {
    const float farDepth = std::min(projection.farClipPlane, std::max(RenderSettings::shadowDistance, projection.nearClipPlane));
    Bounds box(projection.ViewportToWorldPoint(Vector3(0, 0, projection.nearClipPlane)), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        const Vector3 p((i & 1) ? 1.0f : 0.0f, (i & 2) ? 1.0f : 0.0f, (i & 4) ? farDepth : projection.nearClipPlane);
        box.Encapsulate(projection.ViewportToWorldPoint(p));
    }
    return box;
}

Picture ToImage(int width, int height, std::vector<std::uint8_t> pixels) {
    Picture image;
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return image;
}

}  // namespace

struct Renderer::Impl {
    explicit Impl(GraphicsApi api) : device(api) {}

    RenderDevice device;
    // Targets of cameras seen so far, so that the framebuffers of released targets go too.
    std::unordered_map<std::uint64_t, std::weak_ptr<RenderTarget>> targets;
    // The cameras' picture of the screen (multisampled when antialiasing, resolved into its plain
    // framebuffer and kept there), and the screen shown: that picture with the overlay over it.
    const std::uint64_t screenId = NextResourceId();
    const std::uint64_t outputId = NextResourceId();
    const std::uint64_t snapshotId = NextResourceId();
    // What the kept picture shows, and the framebuffers it was drawn into (remade ones lost it).
    SceneSignature keptSignature;
    bool pictureKept = false;
    int targetsMadeWhenKept = -1;
    bool keepUnchanged = true;
    // One-off pictures since the last frame: their framebuffer is kept while they keep coming.
    bool snapshotUsed = false;

    // Samples per pixel asked of the targets drawn this frame.
    static int Samples() { return std::max(RenderSettings::antialiasing, 1); }

    // The offscreen framebuffer the cameras draw the screen into.
    Framebuffer* ScreenTarget(GraphicsContext& context) {
        return device.GetColorTarget(screenId, context.GetScreenWidth(), context.GetScreenHeight(), Samples());
    }
    // Where the screen is shown: the window's framebuffer, or without a window a plain offscreen
    // one (none when it cannot be made).
    Framebuffer* OutputTarget(GraphicsContext& context) {
        if (context.HasWindowSurface()) {
            device.ReleaseColorTarget(outputId);
            return nullptr;
        }
        return device.GetColorTarget(outputId, context.GetScreenWidth(), context.GetScreenHeight(), 1);
    }

    // One camera's view and draw items, ready to be drawn into a target of the surface's size.
    struct CameraView {
        bool drawable = false;
        ViewSetup view;
        std::vector<DrawItem> items;
        int surfaceWidth = 0, surfaceHeight = 0;
    };

    int DrawCamera(const Camera& camera, const std::vector<SceneRenderer>& scene, const Light* sun, GLuint framebuffer) {
        const CameraView prepared = PrepareCamera(camera, scene, sun);
        return DrawPrepared(prepared, framebuffer);
    }

    int DrawPrepared(const CameraView& prepared, GLuint framebuffer) {
        if (!prepared.drawable) return 0;
        device.DrawView(framebuffer, prepared.surfaceWidth, prepared.surfaceHeight, prepared.view, prepared.items);
        return device.GetLastDrawCallCount();
    }

    CameraView PrepareCamera(const Camera& camera, const std::vector<SceneRenderer>& scene, const Light* sun) {
        CameraView prepared;
        const CameraProjection projection = camera.GetProjection();
        const Rect pixels = projection.GetPixelRect();
        ViewSetup& view = prepared.view;
        view.worldToView = projection.GetWorldToView();
        view.projection = projection.GetProjectionMatrix();
        view.cameraPosition = projection.GetPosition();
        view.viewportX = static_cast<int>(std::lround(pixels.x));
        view.viewportY = static_cast<int>(std::lround(pixels.y));
        view.viewportWidth = static_cast<int>(std::lround(pixels.xMax())) - view.viewportX;
        view.viewportHeight = static_cast<int>(std::lround(pixels.yMax())) - view.viewportY;
        if (view.viewportWidth <= 0 || view.viewportHeight <= 0) return prepared;
        view.clearFlags = camera.clearFlags;
        view.backgroundColor = camera.backgroundColor;
        view.ambientColor = RenderSettings::ambientSkyColor;
        view.ambientGroundColor = RenderSettings::ambientGroundColor;
        view.toneMapping = RenderSettings::toneMapping;
        view.exposure = RenderSettings::exposure;
        view.skyTopColor = RenderSettings::skyTopColor;
        view.skyHorizonColor = RenderSettings::skyHorizonColor;
        view.groundColor = RenderSettings::skyGroundColor;
        if (sun) {
            view.sun.enabled = true;
            view.sun.direction = sun->GetDirection();
            view.sun.color = sun->color;
            view.sun.intensity = sun->intensity;
            view.sun.shadows = sun->shadows;
            view.sun.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
        }
        const bool shadows = view.sun.shadows && view.sun.shadowStrength > 0.0f;

        const auto planes = projection.GetFrustumPlanes();
        std::vector<DrawItem>& items = prepared.items;
        Bounds seen, casters;
        // Casters that stand up from the floor: flat ones (a floor that casts, a plate) darken
        // nothing from below, so the contact map is not stretched over them.
        Bounds standing;
        bool anySeen = false, anyCaster = false, anyStanding = false;
        for (const SceneRenderer& entry : scene) {
            if ((camera.cullingMask & entry.layerBit) == 0) continue;
            const bool inView = FrustumIntersects(planes, entry.worldBounds);
            // Casters count for the sun's shadow and for contact darkening.
            const bool caster = (shadows || RenderSettings::contactShadows) && entry.renderer->castShadows;
            if (!inView && !caster) continue;
            const auto& materials = entry.renderer->GetSharedMaterials();
            const int subMeshes = std::max(entry.mesh->GetSubMeshCount(), 1);
            // Any of its materials may put the renderer into the shadow pass, not only the first.
            bool castsInPass = false;
            for (size_t i = 0; i < materials.size(); ++i) {
                if (!materials[i]) continue;
                DrawItem item;
                item.mesh = entry.mesh;
                item.subMesh = std::min(static_cast<int>(i), subMeshes - 1);
                item.material = materials[i];
                item.objectToWorld = entry.objectToWorld;
                item.worldBounds = entry.worldBounds;
                item.castShadows = entry.renderer->castShadows;
                item.receiveShadows = entry.renderer->receiveShadows;
                item.inView = inView;
                castsInPass = castsInPass || (caster && DrawsInShadowPass(item));
                items.push_back(std::move(item));
            }
            if (inView) {
                if (anySeen) seen.Encapsulate(entry.worldBounds); else seen = entry.worldBounds;
                anySeen = true;
            }
            if (castsInPass) {
                if (anyCaster) casters.Encapsulate(entry.worldBounds); else casters = entry.worldBounds;
                anyCaster = true;
                if (entry.worldBounds.GetSize().y > 0.02f) {
                    if (anyStanding) standing.Encapsulate(entry.worldBounds); else standing = entry.worldBounds;
                    anyStanding = true;
                }
            }
        }
        // Only the casters' shadows need the map: fitted to where they can fall (within the
        // camera's reach), the map stays put while the camera turns round them.
        Bounds region;
        if (shadows && anySeen && anyCaster &&
            Overlap(SunShadowReach(view.sun.direction, casters), ShadowReach(projection), region)) {
            view.shadow = FitSunShadow(view.sun.direction, region, casters, RenderSettings::shadowResolution);
            if (RenderSettings::softShadows && RenderSettings::shadowSoftness > 0.0f) {
                const float mapSize = view.shadow.texelSize * static_cast<float>(view.shadow.resolution);
                view.shadow.softness = RenderSettings::shadowSoftness / mapSize;
                // The wide filter reaches further over the surface: lift the lookups as far.
                view.shadow.normalOffset = std::max(view.shadow.normalOffset, RenderSettings::shadowSoftness * 0.75f);
            }
        }
        Bounds nearCasters;
        if (RenderSettings::contactShadows && anySeen && anyStanding && Overlap(standing, ShadowReach(projection), nearCasters))
            view.contact = FitContactMap(nearCasters, 0.5f, 256);
        SortDrawItems(items, view.cameraPosition);
        prepared.drawable = true;
        prepared.surfaceWidth = projection.surfaceWidth;
        prepared.surfaceHeight = projection.surfaceHeight;
        return prepared;
    }
};

Renderer::Renderer(GraphicsContext& context) : context_(context) {
    context_.MakeCurrent();
    impl_ = std::make_unique<Impl>(context_.GetApi());
    Camera::SetScreenSize(context_.GetScreenWidth(), context_.GetScreenHeight());
    if (!impl_->device.IsReady()) Log::Error("Renderer: the built-in shaders do not build on this context; nothing will be drawn");
}

Renderer::~Renderer() {
    Detach();
    context_.MakeCurrent();
    impl_.reset();
}

bool Renderer::IsReady() const { return impl_->device.IsReady(); }

int Renderer::GetFramebuffersMade() const { return impl_->device.GetColorTargetsMade(); }

int Renderer::GetDepthMapsDrawn() const { return impl_->device.GetDepthMapsDrawn(); }

void Renderer::SetKeepUnchangedPicture(bool keep) { impl_->keepUnchanged = keep; }

void Renderer::AttachTo(Runtime& runtime) {
    Detach();
    runtime_ = &runtime;
    renderHook_ = runtime.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
    presentHook_ = runtime.AddFrameHook(FramePhase::EndOfFrame, [this] { Present(); });
}

void Renderer::Detach() {
    if (!runtime_) return;
    runtime_->RemoveFrameHook(renderHook_);
    runtime_->RemoveFrameHook(presentHook_);
    runtime_ = nullptr;
    renderHook_ = presentHook_ = -1;
}

void Renderer::RenderFrame() {
    stats_ = RenderStats();
    context_.MakeCurrent();
    const int screenWidth = context_.GetScreenWidth(), screenHeight = context_.GetScreenHeight();
    Camera::SetScreenSize(screenWidth, screenHeight);
    impl_->device.Sweep();
    // Pictures of one size taken in a row share a framebuffer; a frame without any lets it go,
    // so that an occasional large picture does not keep its memory.
    if (!impl_->snapshotUsed) impl_->device.ReleaseColorTarget(impl_->snapshotId);
    impl_->snapshotUsed = false;
    for (auto it = impl_->targets.begin(); it != impl_->targets.end();) {
        if (it->second.expired()) {
            impl_->device.ReleaseColorTarget(it->first);
            it = impl_->targets.erase(it);
        } else {
            ++it;
        }
    }
    const int targetsMadeBefore = impl_->device.GetColorTargetsMade();
    Framebuffer* screenTarget = impl_->ScreenTarget(context_);
    Framebuffer* output = impl_->OutputTarget(context_);
    if (!screenTarget) return;

    const std::vector<Camera*> cameras = Camera::GetAllCameras();
    const std::vector<SceneRenderer> scene = GatherRenderers();
    const Light* sun = FindSun();
    std::vector<Impl::CameraView> views;
    SceneSignature signature;
    signature.AddValue(static_cast<std::uint64_t>(screenWidth));
    signature.AddValue(static_cast<std::uint64_t>(screenHeight));
    signature.AddValue(static_cast<std::uint64_t>(screenTarget->GetSamples()));
    for (Camera* camera : cameras) {
        views.push_back(impl_->PrepareCamera(*camera, scene, sun));
        const auto& target = camera->targetTexture;
        signature.AddView(views.back().view, target ? target->GetId() : 0, views.back().surfaceWidth, views.back().surfaceHeight,
                          views.back().items);
        if (target) {
            impl_->targets[target->GetId()] = target;
            signature.AddValue(static_cast<std::uint64_t>(target->GetWidth()) << 32 | static_cast<std::uint64_t>(target->GetHeight()));
        }
    }
    stats_.cameras = static_cast<int>(cameras.size());
    // Nothing the cameras see changed and their framebuffers are the ones drawn into: the kept
    // picture is still right, only the overlay is painted again.
    const bool unchanged = impl_->keepUnchanged && impl_->pictureKept && targetsMadeBefore == impl_->targetsMadeWhenKept &&
                           impl_->device.GetColorTargetsMade() == targetsMadeBefore && signature.DrawsLike(impl_->keptSignature);
    stats_.pictureKept = unchanged;
    if (!unchanged) {
        const GLuint screen = screenTarget->GetDrawId();
        if (cameras.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, screen);
            glViewport(0, 0, screenWidth, screenHeight);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        bool drawn = true;
        for (size_t i = 0; i < cameras.size(); ++i) {
            Camera* camera = cameras[i];
            if (camera->targetTexture) {
                Framebuffer* framebuffer = impl_->device.GetColorTarget(camera->targetTexture->GetId(), camera->targetTexture->GetWidth(),
                                                                        camera->targetTexture->GetHeight(), Impl::Samples());
                if (!framebuffer) {
                    drawn = false;
                    continue;
                }
                stats_.drawCalls += impl_->DrawPrepared(views[i], framebuffer->GetDrawId());
                framebuffer->Resolve();
            } else {
                stats_.drawCalls += impl_->DrawPrepared(views[i], screen);
            }
        }
        screenTarget->Resolve();
        impl_->keptSignature = std::move(signature);
        impl_->pictureKept = drawn;
        impl_->targetsMadeWhenKept = impl_->device.GetColorTargetsMade();
    }
    // The screen shown: the cameras' picture, then the interface over it.
    const GLuint shown = output ? output->GetId() : 0;
    if (!output) {
        // A browser's canvas is wiped lazily, at the first draw or clear of a frame after the page
        // showed the previous one, and a copy does not count as one: on a frame that draws nothing
        // else the interface's first draw would wipe the copied picture. Clearing first settles it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    screenTarget->CopyInto(shown);
    if (overlay_) {
        glBindFramebuffer(GL_FRAMEBUFFER, shown);
        glViewport(0, 0, screenWidth, screenHeight);
        glDisable(GL_DEPTH_TEST);
        overlay_(screenWidth, screenHeight);
    }
}

void Renderer::Present() {
    context_.MakeCurrent();
    context_.Present();
}

void Renderer::Finish() {
    context_.MakeCurrent();
    glFinish();
}

Picture Renderer::RenderCameraToTarget(Camera& camera, int width, int height) {
    if (width <= 0 || height <= 0) return Picture();
    context_.MakeCurrent();
    Framebuffer* framebuffer = impl_->device.GetColorTarget(impl_->snapshotId, width, height, Impl::Samples());
    if (!framebuffer) return Picture();
    impl_->snapshotUsed = true;
    // The caller's own override (if any) comes back afterwards.
    const int keptWidth = camera.GetSurfaceOverrideWidth(), keptHeight = camera.GetSurfaceOverrideHeight();
    camera.SetSurfaceOverride(width, height);
    // Clear first: a camera that clears nothing or depth only starts from transparent black.
    framebuffer->BindForDrawing();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    impl_->DrawCamera(camera, GatherRenderers(), FindSun(), framebuffer->GetDrawId());
    camera.SetSurfaceOverride(keptWidth, keptHeight);
    framebuffer->Resolve();
    framebuffer->Bind();
    return ToImage(width, height, ReadPixelsTopDown(0, 0, width, height));
}

Picture Renderer::ReadScreen() {
    context_.MakeCurrent();
    // A window's picture is in its own framebuffer (resolved there when multisampled). Without a
    // window the screen is an offscreen framebuffer; when that could not be made there is nothing
    // to read (framebuffer 0 would give an undefined, usually black, picture).
    GLuint screen = 0;
    if (!context_.HasWindowSurface()) {
        Framebuffer* target = impl_->device.FindColorTarget(impl_->outputId);
        if (!target || target->GetWidth() != context_.GetScreenWidth() || target->GetHeight() != context_.GetScreenHeight())
            target = impl_->OutputTarget(context_);
        if (!target) {
            Log::Error("Screen not read: its offscreen framebuffer could not be made");
            return {};
        }
        screen = target->GetId();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    const int width = context_.GetScreenWidth(), height = context_.GetScreenHeight();
    return ToImage(width, height, ReadPixelsTopDown(0, 0, width, height));
}

Picture Renderer::ReadTarget(const RenderTarget& target) {
    context_.MakeCurrent();
    Framebuffer* framebuffer = impl_->device.FindColorTarget(target.GetId());
    if (!framebuffer) return Picture();
    framebuffer->Bind();
    return ToImage(framebuffer->GetWidth(), framebuffer->GetHeight(),
                   ReadPixelsTopDown(0, 0, framebuffer->GetWidth(), framebuffer->GetHeight()));
}

}  // namespace Engine
