// The AR camera's helpers: viewport changes, the copied field of view, the background plane's
// layer, and focus on a camera without focus control.
#include <gtest/gtest.h>

#include "ArTestScene.h"
#include "ar/AndroidCameraFocus.h"
#include "ar/CameraConfigHandler.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

using namespace Quorvel::AR;

namespace {

class CameraHelpers : public ArTest::ArTestScene {};

TEST_F(CameraHelpers, ViewportChangesTouchOnlyWhatTheyName) {
    auto* camera = engineObject->AddComponent<Engine::Camera>();
    auto* handler = engineObject->AddComponent<CameraConfigHandler>();
    // Uneven values, so that a field changed by mistake shows.
    camera->rect = Engine::Rect(0.1f, 0.2f, 0.5f, 0.6f);
    // Only the left edge's number changes and the width stays 0.5, so the rectangle moves instead
    // of shrinking: its right edge goes from 0.6 to 0.8.
    handler->ResetViewportRectangleXmin(0.3f);
    EXPECT_FLOAT_EQ(camera->rect.x, 0.3f);
    EXPECT_FLOAT_EQ(camera->rect.y, 0.2f);
    EXPECT_FLOAT_EQ(camera->rect.width, 0.5f);
    handler->ResetViewportRectangleYmin(0.4f);
    EXPECT_FLOAT_EQ(camera->rect.x, 0.3f);
    EXPECT_FLOAT_EQ(camera->rect.y, 0.4f);
    EXPECT_FLOAT_EQ(camera->rect.height, 0.6f);
    handler->ResetViewportRectangle();
    EXPECT_FLOAT_EQ(camera->rect.x, 0.0f);
    EXPECT_FLOAT_EQ(camera->rect.width, 1.0f);
    EXPECT_FLOAT_EQ(camera->rect.height, 1.0f);
}

TEST_F(CameraHelpers, TheFieldOfViewFollowsTheReferenceWhileZoomIsMimicked) {
    auto* reference = engineObject->AddComponent<Engine::Camera>();
    Engine::SceneObject* view = Engine::CreateObject("ProductCamera");
    auto* camera = view->AddComponent<Engine::Camera>();
    auto* mimic = view->AddComponent<MimicCameraParameters>();
    mimic->referenceCamera = engineObject;
    reference->fieldOfView = 43.6f;
    // The value is copied while a frame runs, so a step is needed between setting the reference
    // and reading the camera.
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 43.6f);
    mimic->doMimicZoom = false;
    reference->fieldOfView = 70.0f;
    Frames(1);
    // With the copying off, the camera keeps the last value it received instead of going back to a
    // default.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 43.6f);
}

TEST_F(CameraHelpers, TheBackgroundPlaneGoesOnTheConfigLayerOnceItExists) {
    Engine::SceneObject* holder = Engine::CreateObject("Background");
    holder->AddComponent<CameraBackgroundLayerSetter>();
    // The holder has no child yet: the setter has to get through these frames, a tenth of a
    // second, and keep looking.
    Frames(3);
    Engine::SceneObject* plane = Engine::CreateObject("Plane", holder);
    Engine::CreateObject("Second", holder);
    EXPECT_EQ(plane->layer, 0);
    // Twenty steps of 1/30 s make about 0.67 s, more than the half second between two checks.
    for (int i = 0; i < 20; ++i) Frames(1);  // past the next half-second check
    EXPECT_EQ(plane->layer, CameraBackgroundLayerSetter::kConfigLayer);
    // Only the holder's first child is moved to the layer; its sibling stays on 0.
    EXPECT_EQ(holder->GetChild(1)->layer, 0);
}

TEST_F(CameraHelpers, ACameraWithoutFocusControlIsLeftAloneWithALogLine) {
    // The capture starts before the components exist, so that lines logged as they start are
    // counted too.
    Engine::Log::Capture log;
    Engine::CreateObject("Focus")->AddComponent<AndroidCameraFocus>();
    Engine::CreateObject("Probe")->AddComponent<TestScript>();
    Frames(2);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "Failed to set focus mode (unsupported mode)."));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "no focus control"), 1);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "objectTracker: ImageTargetTracker"), 1);
    // Pausing and resuming makes the focus be tried again: the failure line must then stand twice
    // in the whole capture, while it is no error that stops anything.
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_EQ(log.Count(Engine::Log::Level::Info, "Failed to set focus mode (unsupported mode)."), 2);
}

}  // namespace
