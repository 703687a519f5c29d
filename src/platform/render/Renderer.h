#pragma once
// Draws the scene with OpenGL: every active and enabled Camera, by depth, into the screen or its
// target texture, with every active MeshRendererComponent on a layer in the camera's culling
// mask; the brightest active Light is the sun, with its shadow map fitted to what each camera
// sees. After the cameras, the overlay callback draws over the screen (the interface).
//
// Attached to a Runtime, the renderer draws in the frame's Render phase and shows the picture in
// its EndOfFrame phase, so that routines waiting for the end of the frame can still ReadScreen().
#include <functional>
#include <memory>

#include "platform/render/GraphicsContext.h"
#include "platform/render/RenderTarget.h"
#include "platform/resources/Picture.h"

namespace Engine {

class Camera;
class Runtime;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;  // shadow passes included
    // True when nothing the cameras see had changed: their last picture was shown again.
    bool pictureKept = false;
};

class Renderer {
public:
    // Draws over the screen after the cameras; the screen's framebuffer is bound with a viewport of
    // the whole screen, depth testing off.
    using Overlay = std::function<void(int screenWidth, int screenHeight)>;

    explicit Renderer(GraphicsContext& context);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the context cannot run the built-in shaders (nothing is drawn).
    bool IsReady() const;
    GraphicsContext& GetContext() const { return context_; }

    // Draws from the runtime's Render phase and presents at its EndOfFrame phase. Detach (or
    // destroy the renderer) before the runtime goes away.
    void AttachTo(Runtime& runtime);
    void Detach();

    // Draws every camera and the overlay. When nothing the cameras see changed since the last
    // frame (views, lights, the look's settings, meshes, materials, textures, placements), their
    // last picture is kept and only the overlay is painted over it again.
    void RenderFrame();
    // On by default; off, every frame draws every camera (to measure drawing).
    void SetKeepUnchangedPicture(bool keep);
    // Shows the drawn screen (windows swap buffers).
    void Present();
    // Waits until the GPU has finished everything asked of it so far (for timing).
    void Finish();

    // A one-off picture of one camera at the given size (its viewport rect applies within it),
    // rows top first. The camera's usual target, its surface override and the screen are left as
    // they are. Pictures of one size in a row reuse one framebuffer, kept until a frame is drawn
    // without any.
    Picture RenderCameraToTarget(Camera& camera, int width, int height);
    // The screen as drawn so far this frame, rows top first.
    Picture ReadScreen();
    // The last picture drawn into a camera's target, rows top first (empty when never drawn).
    Picture ReadTarget(const RenderTarget& target);

    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    int GetScreenWidth() const { return context_.GetScreenWidth(); }
    int GetScreenHeight() const { return context_.GetScreenHeight(); }
    const RenderStats& GetLastFrameStats() const { return stats_; }
    // Colour framebuffers (screen, camera targets, one-off pictures) made or remade at a new size
    // so far, for tests and statistics.
    int GetFramebuffersMade() const;
    // Depth maps (the sun's shadow map, the contact map) drawn since the renderer was made; a map
    // whose casters and fit did not change since it was last drawn is kept, not drawn again.
    int GetDepthMapsDrawn() const;

private:
    struct Impl;

    GraphicsContext& context_;
    std::unique_ptr<Impl> impl_;
    Overlay overlay_;
    Runtime* runtime_ = nullptr;
    int renderHook_ = -1;
    int presentHook_ = -1;
    RenderStats stats_;
};

}  // namespace Engine
