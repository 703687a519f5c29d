#include <gtest/gtest.h>

#include <string>

#include "platform/core/Runtime.h"
#include "project/records/ModifiedElement.h"
#include "project/records/SceneData.h"
#include "project/records/SerializableQuaternion.h"
#include "project/records/SerializableTransform.h"
#include "project/records/SerializableVector2.h"
#include "project/records/SerializableVector3.h"

namespace {

using Configurator::ModifiedElement;
using Configurator::SceneData;
using Configurator::SerializableQuaternion;
using Configurator::SerializableTransform;
using Configurator::SerializableVector2;
using Configurator::SerializableVector3;
using Engine::Quaternion;
using Engine::Vector3;

// ---- text forms of the value records ----

TEST(SerializableVector2Text, PrintsAndParsesBack) {
    const SerializableVector2 vector(1.5f, -0.25f);
    EXPECT_EQ(vector.ToString(), "[1.5, -0.25]");
    EXPECT_EQ(SerializableVector2::Parse(vector.ToString()), vector);
    EXPECT_FALSE(SerializableVector2::Parse("[1.5, -0.25, 0]").has_value());
}

TEST(SerializableVector3Text, PrintsAndParsesBack) {
    const SerializableVector3 vector(1.5f, 0.0f, -2.25f);
    EXPECT_EQ(vector.ToString(), "[1.5, 0, -2.25]");
    EXPECT_EQ(SerializableVector3::Parse(vector.ToString()), vector);
    EXPECT_FALSE(SerializableVector3::Parse("[1.5, 0]").has_value());
}

TEST(SerializableQuaternionText, PrintsAndParsesBack) {
    const SerializableQuaternion rotation(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    EXPECT_EQ(rotation.ToString(), "[0, 0.70710677, 0, 0.70710677]");
    EXPECT_EQ(SerializableQuaternion::Parse(rotation.ToString()), rotation);
    EXPECT_FALSE(SerializableQuaternion::Parse("[0, 0, 0]").has_value());
}

TEST(SerializableVectorText, TextsReadBackToTheSameText) {
    for (const char* text : {"[0, 0, 0]", "[-0, 1e-05, 3.4028235e+38]", "[inf, -inf, 0.1]", "[123456.79, -7, 0.33333334]"}) {
        const auto vector = SerializableVector3::Parse(text);
        ASSERT_TRUE(vector.has_value()) << text;
        EXPECT_EQ(vector->ToString(), text);
    }
}

TEST(SerializableTransformText, HoldsWorldPositionWorldRotationAndScaleEachInItsOwnBrackets) {
    SerializableTransform transform;
    transform.localPosition = SerializableVector3(9, 9, 9);
    transform.position = SerializableVector3(1, 2, 3);
    transform.localRotation = SerializableQuaternion(0.5f, 0.5f, 0.5f, 0.5f);
    transform.rotation = SerializableQuaternion(0, 0, 0, 1);
    transform.scale = SerializableVector3(-1, 1, 2);
    EXPECT_EQ(transform.ToString(), "position [[1, 2, 3]]\n rotation [[0, 0, 0, 1]] \n scale [[-1, 1, 2]]");
}

TEST(SerializableTransformText, ParsesBackWhatTheTextHolds) {
    SerializableTransform transform;
    transform.position = SerializableVector3(-0.5f, 1e-05f, 3500);
    transform.rotation = SerializableQuaternion(0, 0.38268343f, 0, 0.9238795f);
    transform.scale = SerializableVector3(1, -1, 0.25f);
    const std::string text = transform.ToString();

    const auto parsed = SerializableTransform::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, transform);
    EXPECT_EQ(parsed->ToString(), text);
}

TEST(SerializableTransformText, LocalValuesAreNotPartOfTheText) {
    SerializableTransform transform;
    transform.localPosition = SerializableVector3(4, 5, 6);
    transform.localRotation = SerializableQuaternion(0, 1, 0, 0);
    const auto parsed = SerializableTransform::Parse(transform.ToString());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->localPosition, SerializableVector3());
    EXPECT_EQ(parsed->localRotation, SerializableQuaternion());
}

class DamagedTransformText : public testing::TestWithParam<const char*> {};

TEST_P(DamagedTransformText, IsRefused) { EXPECT_FALSE(SerializableTransform::Parse(GetParam()).has_value()); }

INSTANTIATE_TEST_SUITE_P(Texts, DamagedTransformText,
                         testing::Values("", "position [[1, 2, 3]]", "position [[1, 2, 3]]\n rotation [[0, 0, 0, 1]]",
                                         "position [[1, 2, 3]]\n rotation [[0, 0, 0, 1]] \n scale [[1, 1, 1]",
                                         "position [[1, 2]]\n rotation [[0, 0, 0, 1]] \n scale [[1, 1, 1]]",
                                         "position [[1, 2, 3]]\n rotation [[0, 0, 1]] \n scale [[1, 1, 1]]",
                                         "position [[1, 2, 3]] rotation [[0, 0, 0, 1]] scale [[1, 1, 1]]",
                                         "position [1, 2, 3]\n rotation [0, 0, 0, 1] \n scale [1, 1, 1]",
                                         "position [[1, 2, 3]]\n rotation [[0, 0, 0, 1]] \n scale [[1, 1, 1]] "));

// ---- conversions ----

TEST(ValueRecords, ConvertToAndFromTheEngineTypesFieldByField) {
    const SerializableVector2 vector2(Engine::Vector2(3, -4));
    EXPECT_EQ(vector2.x, 3.0f);
    EXPECT_EQ(vector2.y, -4.0f);
    EXPECT_EQ(vector2.ToVector2(), Engine::Vector2(3, -4));

    const SerializableVector3 vector3(Vector3(1, 2, 3));
    EXPECT_EQ(vector3, SerializableVector3(1, 2, 3));
    const Vector3 back = vector3;
    EXPECT_EQ(back.z, 3.0f);

    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    const SerializableQuaternion rotation(turn);
    EXPECT_EQ(rotation.w, turn.w);
    EXPECT_EQ(rotation.y, turn.y);
    const Quaternion turnBack = rotation;
    EXPECT_EQ(turnBack.x, turn.x);
    EXPECT_EQ(turnBack.w, turn.w);
}

TEST(ValueRecords, TransformOfAnObjectHoldsLocalAndWorldPlacement) {
    Engine::Runtime runtime;
    Engine::SceneObject* parent = Engine::CreateObject("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    Engine::SceneObject* child = Engine::CreateObject("Child", parent);
    child->SetLocalPosition({0, 1, 2});
    child->SetLocalEulerAngles({0, 0, 30});
    child->SetLocalScale({2, 3, -1});

    const SerializableTransform transform(*child);
    EXPECT_EQ(transform.localPosition.ToVector3(), Vector3(0, 1, 2));
    EXPECT_EQ(transform.position.ToVector3(), child->GetPosition());
    EXPECT_EQ(transform.position.ToVector3(), Vector3(12, 1, 0));
    EXPECT_EQ(transform.localRotation.ToQuaternion(), child->GetLocalRotation());
    EXPECT_EQ(transform.rotation.ToQuaternion(), child->GetRotation());
    EXPECT_EQ(transform.scale, SerializableVector3(2, 3, -1));
}

// ---- scene data and modified element ----

TEST(SceneDataRecord, StartsAtTheOriginUnscaledAndShown) {
    const SceneData data;
    EXPECT_EQ(data.pos, Vector3(0, 0, 0));
    EXPECT_EQ(data.rot, Vector3(0, 0, 0));
    EXPECT_EQ(data.scale, Vector3(1, 1, 1));
    EXPECT_TRUE(data.isVisible);
}

TEST(SceneDataRecord, SetAssignsAllFourFields) {
    SceneData data;
    data.Set({1.5f, 0, -2.25f}, {0, 90, 0}, {2, 2, 2}, false);
    EXPECT_EQ(data.pos, Vector3(1.5f, 0, -2.25f));
    EXPECT_EQ(data.rot, Vector3(0, 90, 0));
    EXPECT_EQ(data.scale, Vector3(2, 2, 2));
    EXPECT_FALSE(data.isVisible);
}

TEST(ModifiedElementRecord, StartsWithEmptySelectionsAndNoPlacement) {
    ModifiedElement element;
    EXPECT_TRUE(element.configID.empty());
    EXPECT_TRUE(element.productReference.empty());
    EXPECT_TRUE(element.modifications.idList.empty());
    EXPECT_FALSE(element.scene.has_value());

    element.configID = "3f2b8c1e-9a4d-4e7b-b1c2-5d6e7f8a9b0c";
    element.modifications.Register("Couleur@Z#All", "RAL 7016");
    element.scene = SceneData();
    element.scene->Set({1, 0, 0}, {0, 0, 0}, {1, 1, 1}, true);
    const ModifiedElement copy = element;
    EXPECT_EQ(copy.configID.size(), 36u);
    EXPECT_EQ(copy.modifications.GetByID("Couleur@Z#All"), "RAL 7016");
    ASSERT_TRUE(copy.scene.has_value());
    EXPECT_EQ(copy.scene->pos, Vector3(1, 0, 0));
}

}  // namespace
