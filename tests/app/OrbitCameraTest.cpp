// The orbit camera driven by scripted input: drags turn it round the target at the same distance,
// the wheel and pinches change the distance within limits, and drags that start on the interface
// are left alone.
#include "OrbitCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/render/Camera.h"

namespace {

using namespace Engine;

class OrbitCameraTest : public testing::Test {
protected:
    void SetUp() override {
        Input::SetSource(input_);
        Input::Install(runtime_);
        Input::State().Feed(InputEvent::ScreenSize(800, 600, 96));
        SceneObject* object = CreateObject("Camera");
        orbit_ = object->AddComponent<App::OrbitCamera>();
        orbit_->target = Vector3(0, 1, 0);
        orbit_->distance = 6.0f;
        orbit_->yaw = 0.0f;
        orbit_->pitch = 10.0f;
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_.Step(1.0f / 60.0f);
    }
    Vector3 Position() const { return orbit_->GetObject()->GetPosition(); }
    float Distance() const { return Vector3::Distance(Position(), orbit_->target); }

    // Press at `from`, move by `by` over a few frames, release.
    void Drag(Vector2 from, Vector2 by) {
        input_->Press(from).NextFrame();
        for (int i = 1; i <= 4; ++i) input_->Move(from + by * (static_cast<float>(i) / 4.0f)).NextFrame();
        input_->Release(from + by);
        Step(6);
    }

    Runtime runtime_;
    std::shared_ptr<ScriptedInput> input_ = std::make_shared<ScriptedInput>();
    App::OrbitCamera* orbit_ = nullptr;
};

TEST_F(OrbitCameraTest, StartsWhereItsSettingsSayLookingAtTheTarget) {
    EXPECT_NEAR(Distance(), 6.0f, 1e-4f);
    EXPECT_LT(Position().z, 0.0f);  // yaw 0: on the -Z side
    EXPECT_GT(Position().y, orbit_->target.y);
    const Vector3 toTarget = (orbit_->target - Position()).Normalized();
    EXPECT_NEAR(Vector3::Dot(orbit_->GetObject()->GetForward(), toTarget), 1.0f, 1e-4f);
}

TEST_F(OrbitCameraTest, DragTurnsTheCameraAroundTheTargetAtTheSameDistance) {
    const Vector3 before = Position();
    Drag({400, 300}, {120, 0});
    const Vector3 after = Position();
    EXPECT_GT(Vector3::Distance(before, after), 1.0f);
    EXPECT_NEAR(Distance(), 6.0f, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f) << "a sideways drag keeps the height";
    EXPECT_NEAR(orbit_->yaw, -120 * orbit_->degreesPerPixel, 1e-3f);
    const Vector3 toTarget = (orbit_->target - after).Normalized();
    EXPECT_NEAR(Vector3::Dot(orbit_->GetObject()->GetForward(), toTarget), 1.0f, 1e-4f);

    // Dragging down raises the camera, up to the pitch limit, never under the ground.
    Drag({400, 300}, {0, -2000});
    EXPECT_FLOAT_EQ(orbit_->pitch, orbit_->maxPitch);
    EXPECT_NEAR(Distance(), 6.0f, 1e-3f);
    Drag({400, 300}, {0, 4000});
    EXPECT_FLOAT_EQ(orbit_->pitch, orbit_->minPitch);
    EXPECT_GT(Position().y, orbit_->target.y);
}

TEST_F(OrbitCameraTest, OneFingerOrbitsLikeTheMouse) {
    const Vector3 before = Position();
    input_->TouchBegan(3, {400, 300}).NextFrame().TouchMoved(3, {300, 300}).NextFrame().TouchEnded(3, {300, 300});
    Step(3);
    EXPECT_GT(Vector3::Distance(before, Position()), 0.5f);
    EXPECT_NEAR(Distance(), 6.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, PressingWithoutMovingDoesNotJump) {
    // The pointer was last seen far away; the press itself must not count as movement.
    input_->Move({10, 10}).NextFrame().Press({700, 500}).NextFrame().Release({700, 500});
    const Vector3 before = Position();
    Step(3);
    EXPECT_NEAR(Vector3::Distance(before, Position()), 0.0f, 1e-5f);
}

TEST_F(OrbitCameraTest, WheelAndPinchZoomWithinLimits) {
    input_->Scroll({0, 2});
    Step();
    EXPECT_NEAR(Distance(), 6.0f * orbit_->zoomPerStep * orbit_->zoomPerStep, 1e-3f);
    input_->Scroll({0, -100});
    Step();
    EXPECT_NEAR(Distance(), orbit_->maxDistance, 1e-3f);

    // Two fingers moving apart to twice their span: half the distance.
    orbit_->distance = 10.0f;
    const Vector3 direction = (Position() - orbit_->target).Normalized();
    input_->TouchBegan(0, {300, 300}).TouchBegan(1, {400, 300}).NextFrame();
    input_->TouchMoved(0, {250, 300}).TouchMoved(1, {450, 300}).NextFrame();
    input_->TouchEnded(0, {250, 300}).TouchEnded(1, {450, 300});
    Step(3);
    EXPECT_NEAR(Distance(), 5.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot((Position() - orbit_->target).Normalized(), direction), 1.0f, 1e-4f) << "pinching does not turn";
}

TEST_F(OrbitCameraTest, PresetViewsAreReachedTheShortWayRoundAndADragTakesOver) {
    orbit_->yaw = 170.0f;
    orbit_->camPositions = {{30.0f, -170.0f}, {200.0f, 0.0f}};
    orbit_->SetCamPosition(0);
    Step(2);
    // From 170 to -170 the short way is up through 180, not down through 0.
    EXPECT_GT(std::fabs(orbit_->yaw), 170.0f);
    Step(200);
    EXPECT_NEAR(orbit_->pitch, 30.0f, 0.01f);
    EXPECT_NEAR(orbit_->yaw, -170.0f, 0.01f);
    // A tilt beyond the limits stops at the limit; an unknown view changes nothing.
    orbit_->SetCamPosition(1);
    orbit_->SetCamPosition(7);
    Step(200);
    EXPECT_NEAR(orbit_->pitch, orbit_->maxPitch, 0.01f);
    EXPECT_NEAR(std::remainder(orbit_->yaw, 360.0f), 0.0f, 0.01f);
    // A drag during the turn wins.
    orbit_->SetCamPosition(0);
    Step(1);
    Drag({400, 300}, {100, 0});
    const float dragged = orbit_->yaw;
    Step(30);
    EXPECT_FLOAT_EQ(orbit_->yaw, dragged);
}

TEST_F(OrbitCameraTest, DragsStartingOnTheInterfaceAreLeftToIt) {
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRaycaster>();
    CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* label = CreateObject("Label", canvas);
    auto* rect = label->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->sizeDelta = {200, 100};
    label->AddComponent<Text>()->text = "Catalogue";
    Step();

    const Vector3 before = Position();
    Drag({50, 50}, {200, 150});
    EXPECT_NEAR(Vector3::Distance(before, Position()), 0.0f, 1e-5f);
    input_->Queue(InputEvent::PointerMove({50, 50})).Scroll({0, 3});
    Step();
    EXPECT_NEAR(Distance(), 6.0f, 1e-4f) << "the wheel over the interface is the interface's";
    // Beside the interface the same drag turns the camera.
    Drag({500, 400}, {200, 0});
    EXPECT_GT(Vector3::Distance(before, Position()), 1.0f);
}

}  // namespace

// Framing a product: whatever its proportions, the whole box fits inside the picture with the
// margin, and fills it up to the margin on at least one side (not lost in a corner, not tiny).
TEST(OrbitCameraFraming, PutsTheWholeBoxInsideTheViewWithTheMargin) {
    Runtime runtime;
    Camera::SetScreenSize(1280, 720);
    SceneObject* object = CreateObject("Camera");
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    auto* orbit = object->AddComponent<App::OrbitCamera>();
    struct Case {
        const char* what;
        Bounds box;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"swing gate", Bounds(Vector3(0, 1.1f, 0), Vector3(3.9f, 2.2f, 0.2f)), -24.0f, 11.0f},
        {"sliding gate with its track", Bounds(Vector3(2.0f, 1.1f, 0), Vector3(8.4f, 2.2f, 0.3f)), -24.0f, 11.0f},
        {"shutter pair", Bounds(Vector3(0, 0.7f, 0), Vector3(1.2f, 1.35f, 0.05f)), 30.0f, 5.0f},
        {"low wall seen from above", Bounds(Vector3(0, 0.4f, 0), Vector3(2.0f, 0.8f, 0.25f)), 0.0f, 60.0f},
        {"tall post", Bounds(Vector3(0, 3.0f, 0), Vector3(0.1f, 6.0f, 0.1f)), 10.0f, 20.0f},
    };
    constexpr float kMargin = 0.3f;
    const float low = 0.5f * kMargin, high = 1.0f - 0.5f * kMargin;
    for (const Case& c : cases) {
        orbit->yaw = c.yaw;
        orbit->pitch = c.pitch;
        orbit->Frame(c.box, camera->fieldOfView, camera->GetAspect(), kMargin);
        EXPECT_NEAR(Vector3::Distance(object->GetPosition(), c.box.center), orbit->distance, 1e-3f) << c.what;
        const Vector3 min = c.box.GetMin(), max = c.box.GetMax();
        float reach = 0.0f;  // how far the box comes towards the picture's edges
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
            const Vector3 v = camera->WorldToViewportPoint(corner);
            EXPECT_GT(v.z, 0.0f) << c.what;
            EXPECT_GE(v.x, low - 1e-3f) << c.what;
            EXPECT_LE(v.x, high + 1e-3f) << c.what;
            EXPECT_GE(v.y, low - 1e-3f) << c.what;
            EXPECT_LE(v.y, high + 1e-3f) << c.what;
            reach = std::max({reach, std::fabs(v.x - 0.5f), std::fabs(v.y - 0.5f)});
        }
        EXPECT_GT(reach, 0.5f - 0.5f * kMargin - 0.01f) << c.what;
    }
}

// A 1280x720 camera with the orbit on it, started.
struct OrbitView {
    OrbitView() {
        Camera::SetScreenSize(1280, 720);
        SceneObject* object = CreateObject("Camera");
        camera = object->AddComponent<Camera>();
        orbit = object->AddComponent<App::OrbitCamera>();
        runtime.Step(1.0f / 60.0f);
    }
    Runtime runtime;
    Camera* camera = nullptr;
    App::OrbitCamera* orbit = nullptr;
};

// Beside a panel (the workspace's list on the left, the configurator's menu on the right, the bar
// below) the box fits inside the free part of the picture, as close to its edges as the margin
// lets it, and the target stays at that part's middle while the camera turns.
TEST(OrbitCameraFraming, PutsTheWholeBoxInsideTheFreePartOfTheView) {
    OrbitView view;
    Camera* camera = view.camera;
    App::OrbitCamera* orbit = view.orbit;
    struct Case {
        const char* what;
        Rect area;
        Bounds box;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"whole picture", Rect(0, 0, 1, 1), Bounds(Vector3(0, 1.1f, 0), Vector3(3.9f, 2.2f, 0.2f)), -24.0f, 11.0f},
        {"list on the left, bar below", Rect(0.31f, 0.12f, 0.69f, 0.88f), Bounds(Vector3(0, 1.1f, 0), Vector3(3.9f, 2.2f, 0.2f)), -24.0f, 11.0f},
        {"deep box beside the list", Rect(0.31f, 0.12f, 0.69f, 0.88f), Bounds(Vector3(1, 1, 2), Vector3(6.0f, 2.0f, 5.0f)), 40.0f, 30.0f},
        {"menu on the right", Rect(0, 0.12f, 0.69f, 0.88f), Bounds(Vector3(2.0f, 1.1f, 0), Vector3(8.4f, 2.2f, 0.3f)), -24.0f, 11.0f},
        {"tall post in a narrow strip", Rect(0.6f, 0.0f, 0.3f, 1.0f), Bounds(Vector3(0, 3.0f, 0), Vector3(0.1f, 6.0f, 0.1f)), 10.0f, 20.0f},
    };
    constexpr float kMargin = 0.12f;
    for (const Case& c : cases) {
        orbit->SetViewArea(c.area);
        orbit->yaw = c.yaw;
        orbit->pitch = c.pitch;
        orbit->Frame(c.box, camera->fieldOfView, camera->GetAspect(), kMargin);
        const auto shown = orbit->ShownRect(c.box);
        ASSERT_TRUE(shown) << c.what;
        // The margin's share of the area's half-size stays free on every side.
        const float freeX = 0.5f * kMargin * c.area.width, freeY = 0.5f * kMargin * c.area.height;
        EXPECT_GE(shown->xMin(), c.area.xMin() + freeX - 1e-3f) << c.what;
        EXPECT_LE(shown->xMax(), c.area.xMax() - freeX + 1e-3f) << c.what;
        EXPECT_GE(shown->yMin(), c.area.yMin() + freeY - 1e-3f) << c.what;
        EXPECT_LE(shown->yMax(), c.area.yMax() - freeY + 1e-3f) << c.what;
        // Not framed from too far: one side reaches the margin.
        const float gap = std::min({shown->xMin() - c.area.xMin() - freeX, c.area.xMax() - freeX - shown->xMax(),
                                    shown->yMin() - c.area.yMin() - freeY, c.area.yMax() - freeY - shown->yMax()});
        EXPECT_LT(gap, 2e-3f) << c.what;
        // Turned and tilted, the target still shows at the area's middle.
        orbit->yaw += 35.0f;
        orbit->pitch += 10.0f;
        orbit->Apply();
        const Vector3 target = camera->WorldToViewportPoint(orbit->target);
        EXPECT_NEAR(target.x, c.area.center().x, 1e-3f) << c.what;
        EXPECT_NEAR(target.y, c.area.center().y, 1e-3f) << c.what;
    }
}

// Another free part frames the last framed box again inside it; a part with no size is refused.
TEST(OrbitCameraFraming, AnotherFreePartFramesTheBoxAgainAndAnEmptyOneIsRefused) {
    OrbitView view;
    Camera* camera = view.camera;
    App::OrbitCamera* orbit = view.orbit;
    const Bounds box(Vector3(0, 1.1f, 0), Vector3(3.9f, 2.2f, 0.2f));
    orbit->Frame(box, camera->fieldOfView, camera->GetAspect(), 0.12f);
    const Rect right(0.4f, 0.1f, 0.6f, 0.9f);
    orbit->SetViewArea(right);
    const auto shown = orbit->ShownRect(box);
    ASSERT_TRUE(shown);
    EXPECT_GE(shown->xMin(), right.xMin());
    EXPECT_GE(shown->yMin(), right.yMin());
    for (const Rect& empty : {Rect(0.2f, 0, 0, 1), Rect(0, 0, 1, -0.5f), Rect(NAN, 0, 1, 1)}) {
        orbit->SetViewArea(empty);
        EXPECT_EQ(orbit->GetViewArea(), right) << empty.ToString();
    }
}
