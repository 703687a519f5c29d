/*
 * Drives the placement handle with scripted pointer, wheel and touch input and checks where the
 * element ends up. Input is queued frame by frame, and Play steps the runtime until the queue is
 * empty, so results are read after Play or after Drag, which ends with it. The tool is chosen
 * before the press, and the drag starts either at kEmpty, away from the gizmos, or on the screen
 * point of a knob. The product and opening tests call the handle directly instead, to check
 * parent, layer, mirror and placement record.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlacementTestScene.h"
#include "placement/ClickDetect.h"
#include "placement/PlacementLayers.h"
#include "product/ElementHelper.h"
#include "product/Product.h"
#include "platform/math/Quaternion.h"

using namespace Configurator;
using Engine::Vector2;
using Engine::Vector3;
using Tool = ElementHandleManager::Tool;

namespace {
// Top left of the screen: no gizmo there.
const Vector2 kEmpty(100, 500);

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

TEST(HandleTranslation, DragFromEmptySpaceMovesTheHandleInItsOwnAxes) {
    PlacementScene scene;
    PlacementScene::UseTool(Tool::Translation);
    // The drag is cut into four moves, yet the result is that of the whole travel: 100 x 8 / 1000
    // = 0.8 and 50 x 8 / 1000 = 0.4. Depth stays at the -4 the scene gave it.
    scene.Drag(kEmpty, kEmpty + Vector2(100, 50), 4);
    // (dx, dy) x moveFactor / screen width.
    ExpectNear(scene.handle->GetObject()->GetLocalPosition(), Vector3(0.8f, 0.4f, -4.0f));
    EXPECT_EQ(scene.handle->activeSubHandle, ElementHandle::SubHandles::None);
}

TEST(HandleTranslation, NeverGoesUnderTheGroundAndAZeroDragMovesNothing) {
    PlacementScene scene;
    PlacementScene::UseTool(Tool::Translation);
    scene.Drag(kEmpty, kEmpty, 3);
    ExpectNear(scene.handle->GetObject()->GetLocalPosition(), Vector3(0, 0, -4));
    // 300 pixels down would take y to -2.4, and the ground holds it at 0.
    scene.Drag(kEmpty, kEmpty + Vector2(0, -300));
    EXPECT_FLOAT_EQ(scene.handle->GetObject()->GetPosition().y, 0.0f);
}

TEST(HandleTranslation, ReleasingEndsTheGestureAndMovingWithoutPressDoesNothing) {
    PlacementScene scene;
    PlacementScene::UseTool(Tool::Translation);
    scene.Drag(kEmpty, kEmpty + Vector2(50, 0));
    const Vector3 after = scene.handle->GetObject()->GetLocalPosition();
    // The pointer travels on with no button held. If the gesture had outlived its release, this
    // would move the element by another 2 units or more.
    scene.input->Move(kEmpty + Vector2(300, 0)).NextFrame();
    scene.Play();
    ExpectNear(scene.handle->GetObject()->GetLocalPosition(), after);
}

TEST(HandleDepth, PushingTowardsTheViewerStopsAtLocalZOne) {
    PlacementScene scene;
    // Starts close to the limit so that both drags matter: 50 pixels up add 0.4 and give 1.9, then
    // 300 pixels down would take off 2.4 and end at -0.5, which is held at 1.
    scene.handle->GetObject()->SetLocalPosition(Vector3(0, 0, 1.5f));
    PlacementScene::UseTool(Tool::Depth);
    scene.Drag(kEmpty, kEmpty + Vector2(0, 50));
    EXPECT_NEAR(scene.handle->GetObject()->GetLocalPosition().z, 1.9f, 1e-4f);
    scene.Drag(kEmpty, kEmpty + Vector2(0, -300));
    EXPECT_FLOAT_EQ(scene.handle->GetObject()->GetLocalPosition().z, 1.0f);
}

TEST(HandleDepth, WheelAndPinchPushTheElement) {
    PlacementScene scene;
    scene.handle->GetObject()->SetLocalPosition(Vector3(0, 0, 2.0f));
    PlacementScene::UseTool(Tool::Depth);
    scene.input->Move(kEmpty).Scroll(Vector2(0, 2)).NextFrame();
    scene.Play();
    // Two steps of 40 pixels, times 8 / 1000.
    EXPECT_NEAR(scene.handle->GetObject()->GetLocalPosition().z, 2.64f, 1e-4f);
    // The fingers start 200 pixels apart and end 300 apart, so the change is 100 x 8 / 1000 = 0.8
    // on top of 2.64. Each finger moves by 50 pixels, which would show up in x if the pinch were
    // also read as a drag.
    scene.input->TouchBegan(1, {400, 300}).TouchBegan(2, {600, 300}).NextFrame();
    scene.input->TouchMoved(1, {350, 300}).TouchMoved(2, {650, 300}).NextFrame();
    scene.input->TouchEnded(1, {350, 300}).TouchEnded(2, {650, 300}).NextFrame();
    scene.Play();
    // The span grew by 100 pixels; the first finger's own movement did not translate anything.
    EXPECT_NEAR(scene.handle->GetObject()->GetLocalPosition().z, 3.44f, 1e-4f);
    EXPECT_NEAR(scene.handle->GetObject()->GetLocalPosition().x, 0.0f, 1e-5f);
}

TEST(HandleScale, EachSubHandleScalesWithinTheRatioBoundAndTheFloor) {
    struct Case {
        const char* knob;
        Vector2 drag;
        Vector3 start;
        Vector3 expected;
    };
    // allowedDeformationFactor 0.5: |x / y| stays within [0.5, 1.5]; floor 0.5.
    const Case cases[] = {
        {"scaleX", {100, 0}, Vector3::one(), {1.2f, 1, 1}},
        {"scaleX", {400, 0}, Vector3::one(), {1.5f, 1, 1}},   // ratio corrected on x
        {"scaleX", {-400, 0}, Vector3::one(), {0.5f, 1, 1}},  // ratio corrected, then the floor
        {"scaleY", {0, 100}, Vector3::one(), {1, 1.2f, 1}},
        {"scaleY", {0, 600}, Vector3::one(), {1, 2.0f, 1}},   // ratio corrected on y: (x, x / c, x)
        {"scaleXY", {100, 0}, Vector3::one(), {1.2f, 1.2f, 1.2f}},
        {"scaleXY", {0, -400}, Vector3::one(), {0.5f, 0.5f, 0.5f}},  // floor on every axis
        // A mirrored container comes back to the floor at the first step (0.5, 1.01, 1); the second
        // step leaves the ratio (0.49) and is corrected on y: (x, x / 0.5, x).
        {"scaleY", {0, 10}, {-1, 1, 1}, {0.5f, 1.0f, 0.5f}},
    };
    // Every case gets a new scene, so no scale or active tool is carried over. 100 pixels change
    // the scale by 0.2. For 400 pixels on scaleX the sum is 1.8 with y at 1, and the ratio bound
    // brings it back to 1.5. For 600 on scaleY the sum is 2.2, where 1 / 2.2 is below 0.5, so y
    // becomes 1 / 0.5 = 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.knob) + " " + std::to_string(c.drag.x) + "," + std::to_string(c.drag.y));
        PlacementScene scene;
        PlacementScene::UseTool(Tool::Scale);
        // A frame runs after the tool change so that the scale gizmo is showing when the press has
        // to land on its knob.
        scene.Step();
        scene.handle->element->SetLocalScale(c.start);
        const Vector2 at = scene.ScreenOfChild(c.knob);
        // Two steps matter for the mirrored case, whose result depends on bounds being applied
        // after each move and not once at the end.
        scene.Drag(at, at + c.drag, 2);
        ExpectNear(scene.handle->element->GetLocalScale(), c.expected);
    }
}

TEST(HandleRotation, TheYRingTurnsTheYawPivot) {
    PlacementScene scene;
    PlacementScene::UseTool(Tool::Rotation);
    scene.Step();
    // Aims at a point 1.35 away from the ring's centre in the ring's own axes, because the press
    // has to hit the band itself.
    const Vector2 at = scene.ScreenOf(scene.Part("gizmoRotY")->TransformPoint(Vector3(0, -1.35f, 0)));
    scene.Drag(at, at + Vector2(100, 0));
    EXPECT_EQ(scene.handle->activeSubHandle, ElementHandle::SubHandles::None);  // released
    // -dx x rotateFactor / width = -36 degrees about y.
    EXPECT_LT(Engine::Quaternion::Angle(scene.handle->refY->GetLocalRotation(), Engine::Quaternion::Euler(0, -36, 0)), 0.05f);
    // The yaw pivot alone turns; a drag on this ring must not leak into the pitch pivot.
    EXPECT_LT(Engine::Quaternion::Angle(scene.handle->refX->GetLocalRotation(), Engine::Quaternion::Identity()), 1e-3f);
    // The record gives angles from 0 to 360, so -36 reads as 324.
    EXPECT_NEAR(scene.handle->GetSceneData().rot.y, 324.0f, 0.05f);
}

TEST(HandleRobustness, NoNanWithoutScreenWidthCameraStraightDownOrADestroyedProduct) {
    PlacementScene scene;
    Engine::SceneObject* product = Engine::CreateObject("Product");
    scene.handle->SetActiveProduct(product);
    EXPECT_EQ(product->GetParent(), scene.handle->element.Get());
    EXPECT_EQ(product->layer, PlacementLayers::kConfig);
    // Keeps watch on the product without keeping it alive: Get gives null once it is destroyed, so
    // the loop below destroys it a single time.
    const Engine::Ref<Engine::SceneObject> productRef(product);
    scene.camera->GetObject()->SetPosition(Vector3(0, 12, -4));
    // Looking straight down, the camera's forward direction has no horizontal part, so normalizing
    // its ground projection would divide by zero.
    scene.camera->GetObject()->SetRotation(Engine::Quaternion::Euler(90, 0, 0));
    // The movement formulas divide by the screen width, which is now 0.
    scene.input->Screen(0, 0, 0).NextFrame();
    for (Tool tool : {Tool::Translation, Tool::Depth, Tool::Scale, Tool::Rotation}) {
        PlacementScene::UseTool(tool);
        scene.input->Press(kEmpty).NextFrame().Move(kEmpty + Vector2(30, 20)).NextFrame();
        scene.Play();
        // Destroyed mid-drag in the first round; the later rounds drag an empty handle.
        if (Engine::SceneObject* alive = productRef.Get()) Engine::Destroy(alive);
        scene.input->Move(kEmpty + Vector2(60, 40)).NextFrame().Release(kEmpty).NextFrame();
        scene.Play();
    }
    EXPECT_FALSE(scene.handle->activeProduct);
    // A single NaN would stay in the transform and spoil each later frame, so the check after the
    // last round covers all four tools.
    EXPECT_TRUE(Finite(scene.handle->GetObject()->GetPosition()));
    EXPECT_TRUE(Finite(scene.handle->element->GetLocalScale()));
    EXPECT_TRUE(Finite(scene.handle->refY->GetLocalEulerAngles()));
}

TEST(HandleProduct, ANewProductReplacesTheOneCarried) {
    PlacementScene scene;
    Engine::SceneObject* first = Engine::CreateObject("First");
    Engine::SceneObject* child = Engine::CreateObject("Leaf", first);
    // The child starts on another layer than the product will get, which shows that the layer is
    // applied down the hierarchy and not just to the root.
    child->layer = PlacementLayers::kSelection;
    // An offset from zero, so that the reset of the local position when the product is attached
    // can be seen.
    first->SetLocalPosition(Vector3(3, 2, 1));
    scene.handle->SetActiveProduct(first);
    EXPECT_EQ(child->layer, PlacementLayers::kConfig);
    ExpectNear(first->GetLocalPosition(), Vector3());
    // Attaching a second product destroys the first. The reference is tested after a frame has
    // run, and it turns false when its object is gone.
    Engine::Ref<Engine::SceneObject> firstRef(first);
    scene.handle->SetActiveProduct(Engine::CreateObject("Second"));
    scene.Step();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(scene.handle->activeProduct->name, "Second");
}

TEST(HandleOpening, ASlidingGateMovesItsLeafUnderTheOpeningSideAndMirrors) {
    PlacementScene scene;
    Engine::SceneObject* gate = Engine::CreateObject("Coulissant");
    // Stays inactive until the parameters and members are in place, so that anything running on
    // activation finds the gate complete.
    gate->SetActive(false);
    auto* product = gate->AddComponent<Configuration::Product>();
    product->parameters.strings.Register("$type", "PortailCoulissant");
    product->parameters.floats.Register("$width", 4.0f);
    product->parameters.floats.Register("RecouvrementD", 0.3f);
    product->parameters.floats.Register("RecouvrementG", 0.1f);
    Engine::SceneObject* depth = Engine::CreateObject("refProfondeur", gate);
    struct Member {
        const char* id;
        bool moves;
    };
    // Chooses the moving parts by their component id. CMhx stays although it starts with CMh, so a
    // common beginning is not enough for that id.
    const Member members[] = {{"R#Vg1", true}, {"VgMi", true}, {"TiH", true}, {"CMh", true}, {"PoteauG", false}, {"CMhx", false}};
    std::vector<Engine::SceneObject*> objects;
    for (const Member& m : members) {
        Engine::SceneObject* object = Engine::CreateObject(m.id, gate);
        object->SetLocalPosition(Vector3(1, 2, 0));
        object->AddComponent<Configuration::ElementHelper>()->productComponentID = m.id;
        objects.push_back(object);
    }
    gate->SetActive(true);
    scene.handle->SetActiveProduct(gate);
    Engine::SceneObject* sens = depth->Find("SensOuverture");
    ASSERT_TRUE(sens);
    // The opening side sits at RecouvrementG plus half the width, 0.1 + 4 / 2 = 2.1. RecouvrementD
    // has another value, so mixing up the two sides would give 2.3.
    EXPECT_NEAR(sens->GetLocalPosition().x, 0.1f + 2.0f, 1e-5f);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->GetParent() == sens, members[i].moves) << members[i].id;
        ExpectNear(objects[i]->GetPosition(), scene.handle->element->TransformPoint(Vector3(1, 2, 0)));  // world place kept
    }
    // Both signs flip together. The opening side lies inside the gate, so its own -1 cancels the
    // gate's and the moving leaf is not mirrored in the world, while the fixed parts are.
    scene.handle->InverseOpening();
    EXPECT_FLOAT_EQ(gate->GetLocalScale().x, -1.0f);
    EXPECT_FLOAT_EQ(sens->GetLocalScale().x, -1.0f);
    // A second call undoes the first on both objects. Flipping one without the other would leave
    // the leaf mirrored against its frame.
    scene.handle->InverseOpening();
    EXPECT_FLOAT_EQ(gate->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(sens->GetLocalScale().x, 1.0f);
}

// The mirror of a reversed opening lives on the product, inside the container the scale tool
// sizes: the placement record carries it in the sign of x and applying a record restores it.
TEST(HandleOpening, ThePlacementRecordKeepsAReversedOpening) {
    struct Case {
        const char* name;
        bool mirroredBefore;
        float recordedX;
        bool mirroredAfter;
    };
    const Case cases[] = {
        {"a mirrored record mirrors the product", false, -1.2f, true},
        {"a plain record takes the mirror away", true, 1.2f, false},
        {"a mirrored record on a mirrored product keeps it", true, -1.2f, true},
        {"a plain record on a plain product", false, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementScene scene;
        Engine::SceneObject* gate = Engine::CreateObject("Battant");
        gate->AddComponent<Configuration::Product>();
        scene.handle->SetActiveProduct(gate);
        if (c.mirroredBefore) scene.handle->InverseOpening();
        EXPECT_EQ(scene.handle->GetSceneData().scale.x < 0.0f, c.mirroredBefore);
        SceneData record;
        record.pos = Vector3(1, 0, 5);
        record.scale = Vector3(c.recordedX, 1.1f, 1.0f);
        // Registering comes first, because applying takes no argument and works from the record
        // that was registered.
        scene.handle->RegisterElementSceneTransformProperties(record);
        scene.handle->ApplyElementSceneTransformProperties();
        // The sign is set from the record, not toggled: the third case would lose its mirror if
        // applying a negative x simply flipped the product.
        EXPECT_EQ(gate->GetLocalScale().x < 0.0f, c.mirroredAfter);
        // The container itself is never mirrored: the scale tool works on plain sizes.
        ExpectNear(scene.handle->element->GetLocalScale(), Vector3(1.2f, 1.1f, 1.0f));
        // The record is put together again from two places, the container's 1.2 and the product's
        // sign, and must come back as -1.2.
        ExpectNear(scene.handle->GetSceneData().scale, record.scale);
    }
}

TEST(ClickDetectInput, DrivesTheCurrentHandleByThePointerTravel) {
    struct Case {
        Tool tool;
        Vector2 drag;
    };
    for (const Case c : {Case{Tool::Translation, {96, 48}}, Case{Tool::Scale, {75, 0}}}) {
        PlacementScene scene;
        scene.handle->moveFactor = 0.0f;  // the handle's own input step moves nothing
        scene.handle->scaleFactor = 0.0f;
        // The third value is the screen density, 96 pixels per inch, which turns pointer travel
        // into inches for the translation case.
        scene.input->Screen(PlacementScene::kWidth, PlacementScene::kHeight, 96.0f).NextFrame();
        Engine::CreateObject("Click")->AddComponent<ClickDetect>();
        PlacementScene::UseTool(c.tool);
        scene.Drag(kEmpty, kEmpty + c.drag, 3);
        if (c.tool == Tool::Translation) {
            // 5 units per inch: 96 px = 1 inch.
            ExpectNear(scene.handle->GetObject()->GetLocalPosition(), Vector3(5.0f, 2.5f, -4.0f));
        } else {
            // 75 pixels take x from 1 to 2 while y stays at 1. That is past the 1.5 ratio the
            // scale knobs keep to, so this path does not apply their bound.
            ExpectNear(scene.handle->element->GetLocalScale(), Vector3(2.0f, 1.0f, 1.0f));
        }
    }
}
