#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/StackLayoutGroup.h"

using namespace Engine;

namespace {

class LayoutComponentsTest : public testing::Test {
protected:
    UiScene scene;
};

TEST_F(LayoutComponentsTest, GridPlacesActiveChildrenInHierarchyOrder) {
    SceneObject* list = UiScene::Box("List", scene.canvas, {100, 100, 500, 300});
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 20};
    grid->startCorner = GridCorner::UpperRight;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 6; ++i) items.push_back(UiScene::Box("Item" + std::to_string(i), list, {0, 0, 40, 40})->GetComponent<RectTransform>());
    items[1]->GetObject()->SetActive(false);

    scene.Step();  // layout runs after Update
    // Four columns of 110 fit in 500: the block is 430 wide and starts at the right.
    const Rect expected[] = {
        {100 + 330, 300, 100, 100},  // Item0
        {},                          // Item1 is skipped
        {100 + 220, 300, 100, 100},  // Item2
        {100 + 110, 300, 100, 100},
        {100 + 0, 300, 100, 100},
        {100 + 330, 180, 100, 100},  // Item5 opens the second row
    };
    for (int i : {0, 2, 3, 4, 5}) EXPECT_EQ(items[i]->GetScreenRect(), expected[i]) << i;

    EXPECT_EQ(grid->GetPreferredSize(), Vector2(430, 220));
}

TEST_F(LayoutComponentsTest, StackPlacesChildrenOneAfterAnother) {
    SceneObject* column = UiScene::Box("Column", scene.canvas, {0, 0, 200, 500});
    auto* stack = column->AddComponent<StackLayoutGroup>();
    stack->spacing = 5;
    stack->padding = {10, 10, 20, 0};
    stack->childAlignment = TextAnchor::UpperCenter;
    auto* a = UiScene::Box("A", column, {0, 0, 100, 50})->GetComponent<RectTransform>();
    auto* b = UiScene::Box("B", column, {0, 0, 180, 30})->GetComponent<RectTransform>();
    stack->ApplyLayout();
    EXPECT_EQ(a->GetScreenRect(), Rect(50, 500 - 20 - 50, 100, 50));
    EXPECT_EQ(b->GetScreenRect(), Rect(10, 500 - 20 - 50 - 5 - 30, 180, 30));
}

}  // namespace
