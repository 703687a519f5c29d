// A row of bars laid out under the handler's object: positions along the row, turning of the
// bars, their height, copies of the template, the surplus and the object's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/math/Quaternion.h"
#include "product/OpenworkHandler.h"
#include "product/ProductTestScene.h"

namespace {

using Configurator::OpenworkHandler;
using Engine::SceneObject;
using Engine::Vector3;
using ProductTest::Near;
using Orientation = OpenworkHandler::Orientation;
using Direction = OpenworkHandler::Direction;

class OpenworkHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        // A bar 0.04 wide whose box starts 0.02 left of its pivot.
        bar = ProductTest::MakeBox("Barreau", nullptr, Vector3(-0.02f, 0.0f, -0.01f), Vector3(0.02f, 1.0f, 0.01f));
        bar->SetLocalPosition(Vector3(10.0f, 0.0f, 0.0f));
        row = Engine::CreateObject("Row");
        row->SetLocalPosition(Vector3(1.0f, 0.5f, 0.0f));
        handler = row->AddComponent<OpenworkHandler>();
        handler->templateElement = bar;
        handler->offset = 0.1f;
        handler->interval = 0.06f;
        handler->length = 1.8f;
    }

    // Children made by hand before the update, named Old0, Old1...
    void AddChildren(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject* child = Engine::Instantiate(bar, row);
            child->name = "Old" + std::to_string(i);
        }
    }

    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < row->GetChildCount(); ++i) names.push_back(row->GetChild(i)->name);
        return names;
    }

    Engine::Runtime runtime;
    SceneObject* bar = nullptr;
    SceneObject* row = nullptr;
    OpenworkHandler* handler = nullptr;
};

struct RowCase {
    Orientation orientation;
    Direction extrusion;
    Direction duplication;
    int existing;  // children before the update
    int wanted;
    Vector3 along;        // unit step of the row
    Vector3 barRight;     // where a bar's own x axis points after turning
    std::vector<std::string> names;
};

class OpenworkRowTest : public OpenworkHandlerTest, public testing::WithParamInterface<RowCase> {};

TEST_P(OpenworkRowTest, LaysTheRowOut) {
    const RowCase& c = GetParam();
    handler->orientation = c.orientation;
    handler->directionExtrusion = c.extrusion;
    handler->directionDuplication = c.duplication;
    handler->numberOfElements = c.wanted;
    AddChildren(c.existing);
    std::vector<Engine::Ref<SceneObject>> before;
    for (int i = 0; i < row->GetChildCount(); ++i) before.emplace_back(row->GetChild(i));

    handler->UpdateOpenwork();

    EXPECT_EQ(ChildNames(), c.names);
    EXPECT_EQ(row->name, "Barreau@" + std::to_string(c.wanted));
    ASSERT_EQ(handler->elements.size(), static_cast<std::size_t>(c.wanted));
    const std::vector<Vector3> positions = handler->ComputePositions();
    ASSERT_EQ(positions.size(), static_cast<std::size_t>(c.wanted));
    for (int i = 0; i < c.wanted; ++i) {
        SceneObject* element = handler->elements[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element, row->GetChild(i));
        // (offset - box min x) + (interval + width) * i = 0.12 + 0.1 i along the row.
        const Vector3 expected = Vector3(1.0f, 0.5f, 0.0f) + c.along * (0.12f + 0.1f * static_cast<float>(i));
        EXPECT_TRUE(Near(positions[static_cast<std::size_t>(i)], expected)) << "entry " << i;
        EXPECT_TRUE(Near(element->GetPosition(), expected)) << "bar " << i;
        EXPECT_TRUE(Near(element->GetRotation() * Vector3::right(), c.barRight)) << "bar " << i;
        EXPECT_TRUE(Near(element->GetRotation() * Vector3::forward(), Vector3::forward())) << "bar " << i;
        EXPECT_NEAR(Quorvel::Tools::SizeTools::GetSize(element, true).y, 1.8f, 1e-5f) << "bar " << i;
    }
    // The surplus goes from the end, at once.
    for (std::size_t i = static_cast<std::size_t>(c.wanted); i < before.size(); ++i) EXPECT_FALSE(before[i]) << "child " << i;
    for (std::size_t i = 0; i < before.size() && i < static_cast<std::size_t>(c.wanted); ++i) EXPECT_TRUE(before[i]) << "child " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpenworkRowTest,
    testing::Values(
        RowCase{Orientation::Vertical, Direction::Positif, Direction::Positif, 0, 3, Vector3::right(), Vector3::right(),
                {"Barreau", "Barreau", "Barreau"}},
        RowCase{Orientation::Vertical, Direction::Negatif, Direction::Negatif, 1, 3, Vector3::left(), Vector3::left(),
                {"Old0", "Barreau", "Barreau"}},
        RowCase{Orientation::Horizontal, Direction::Positif, Direction::Positif, 2, 2, Vector3::up(), Vector3::down(),
                {"Old0", "Old1"}},
        // Growing down, turned -90 degrees, two children too many: the first ones stay.
        RowCase{Orientation::Horizontal, Direction::Positif, Direction::Negatif, 5, 3, Vector3::down(), Vector3::down(),
                {"Old0", "Old1", "Old2"}},
        RowCase{Orientation::Horizontal, Direction::Negatif, Direction::Negatif, 4, 1, Vector3::down(), Vector3::up(), {"Old0"}},
        RowCase{Orientation::Vertical, Direction::Positif, Direction::Positif, 3, 0, Vector3::right(), Vector3::right(), {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(OpenworkHandlerTest, PositionsAreRelativeToTheHandlersParent) {
    SceneObject* frame = Engine::CreateObject("Frame");
    frame->SetLocalPosition(Vector3(5.0f, 0.0f, 0.0f));
    row->SetParent(frame, false);
    handler->numberOfElements = 2;
    const std::vector<Vector3> positions = handler->ComputePositions();
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_TRUE(Near(positions[0], Vector3(1.12f, 0.5f, 0.0f)));
    EXPECT_TRUE(Near(positions[1], Vector3(1.22f, 0.5f, 0.0f)));
}

TEST_F(OpenworkHandlerTest, BarsStandWhereTheRowIsOnceTheProductIsMovedAndTurned) {
    // The same row under a frame moved and turned a quarter about y: the bars keep their places
    // relative to the frame.
    SceneObject* frame = Engine::CreateObject("Frame");
    row->SetParent(frame, false);
    handler->numberOfElements = 2;
    handler->UpdateOpenwork();
    const Vector3 atOrigin0 = row->GetChild(0)->GetPosition(), atOrigin1 = row->GetChild(1)->GetPosition();
    EXPECT_TRUE(Near(atOrigin0, Vector3(1.12f, 0.5f, 0.0f)));

    frame->SetLocalPosition(Vector3(5.0f, 0.0f, 2.0f));
    frame->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    handler->UpdateOpenwork();
    EXPECT_TRUE(Near(row->GetChild(0)->GetPosition(), frame->TransformPoint(atOrigin0)));
    EXPECT_TRUE(Near(row->GetChild(1)->GetPosition(), frame->TransformPoint(atOrigin1)));
    // Turned with the frame: a bar's length still runs along the frame's up, its width along the
    // frame's right.
    EXPECT_TRUE(Near(row->GetChild(0)->GetRotation() * Vector3::right(), frame->GetRotation() * Vector3::right()));
}

TEST_F(OpenworkHandlerTest, ATemplateKeptAmongTheBarsIsNeverABar) {
    bar->SetParent(row, false);
    AddChildren(2);
    handler->numberOfElements = 1;
    handler->UpdateOpenwork();
    // The template stays, untouched; the surplus copy goes; the name still comes from the template.
    ASSERT_TRUE(handler->templateElement.Get() != nullptr);
    EXPECT_EQ(bar->GetParent(), row);
    EXPECT_TRUE(Near(bar->GetLocalPosition(), Vector3(10.0f, 0.0f, 0.0f)));
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Barreau", "Old0"}));
    ASSERT_EQ(handler->elements.size(), 1u);
    EXPECT_EQ(handler->elements[0].Get()->name, "Old0");
    EXPECT_EQ(row->name, "Barreau@1");
}

TEST_F(OpenworkHandlerTest, TheTemplatesScaleDoesNotWidenTheStep) {
    bar->SetLocalScale(Vector3(3.0f, 1.0f, 1.0f));
    handler->numberOfElements = 2;
    const std::vector<Vector3> positions = handler->ComputePositions();
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_TRUE(Near(positions[1] - positions[0], Vector3(0.1f, 0.0f, 0.0f)));
}

TEST_F(OpenworkHandlerTest, ZeroBarsEmptiesTheObjectAndNamesItWithZero) {
    AddChildren(2);
    handler->numberOfElements = 0;
    handler->UpdateOpenwork();
    EXPECT_EQ(row->GetChildCount(), 0);
    EXPECT_TRUE(handler->elements.empty());
    EXPECT_EQ(row->name, "Barreau@0");
}

TEST_F(OpenworkHandlerTest, BarsRemovedByHandAreReplacedAtTheNextUpdate) {
    handler->numberOfElements = 3;
    handler->UpdateOpenwork();
    Engine::DestroyImmediate(row->GetChild(1));
    ASSERT_EQ(row->GetChildCount(), 2);
    handler->UpdateOpenwork();
    EXPECT_EQ(row->GetChildCount(), 3);
    EXPECT_TRUE(Near(row->GetChild(2)->GetPosition(), Vector3(1.32f, 0.5f, 0.0f)));
}

TEST_F(OpenworkHandlerTest, WithoutTemplateNoBarIsAdded) {
    AddChildren(1);
    handler->templateElement = nullptr;
    handler->numberOfElements = 3;
    Engine::Log::Capture log;
    handler->UpdateOpenwork();
    EXPECT_EQ(row->GetChildCount(), 1);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "no template to copy"), 1);
    EXPECT_EQ(row->name, "@3");
}

TEST_F(OpenworkHandlerTest, ACopiedHandlerKeepsItsOwnBars) {
    handler->numberOfElements = 2;
    handler->UpdateOpenwork();
    SceneObject* copy = Engine::Instantiate(row);
    auto* copied = copy->GetComponent<OpenworkHandler>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->elements.size(), 2u);
    EXPECT_EQ(copied->elements[0].Get(), copy->GetChild(0));
    EXPECT_EQ(copied->templateElement.Get(), bar);
}

}  // namespace
