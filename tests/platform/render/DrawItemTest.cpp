// The order a camera draws its items in: by queue, then by distance (nearest first up to the last
// opaque queue, farthest first above it), equal keys in submission order; and items whose bounds
// are not numbers (a degenerate mesh) sort as infinitely far instead of breaking the sort.
#include "platform/render/DrawItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

DrawItem ItemAt(const std::shared_ptr<Material>& material, const Vector3& centre) {
    DrawItem item;
    item.material = material;
    item.worldBounds = Bounds(centre, Vector3(1, 1, 1));
    return item;
}

std::shared_ptr<Material> MaterialInQueue(int queue) {
    auto material = std::make_shared<Material>();
    material->renderQueue = queue;
    return material;
}

TEST(DrawItems, QueuesThenDistanceThenSubmissionOrder) {
    const auto opaque = MaterialInQueue(2000), transparent = MaterialInQueue(3000), overlay = MaterialInQueue(4000);
    // Submission indices 0..5.
    std::vector<DrawItem> items = {ItemAt(transparent, {0, 0, 1}), ItemAt(opaque, {0, 0, 5}), ItemAt(transparent, {0, 0, 9}),
                                   ItemAt(opaque, {0, 0, 2}), ItemAt(overlay, {0, 0, 3}), ItemAt(opaque, {0, 0, 2})};
    SortDrawItems(items, Vector3::zero());
    std::vector<int> order;
    for (const DrawItem& item : items) order.push_back(item.order);
    // Opaque near to far (the two at 2 as given), transparent far to near, then the overlay queue.
    EXPECT_EQ(order, (std::vector<int>{3, 5, 1, 2, 0, 4}));
    EXPECT_FLOAT_EQ(items[0].cameraDistance, 2.0f);
}

// Enough items that the sort partitions instead of only inserting, with NaN centres spread among
// them; the comparison must stay a strict weak order for the result to be defined at all.
TEST(DrawItems, NotANumberBoundsSortAsInfinitelyFar) {
    struct Case {
        const char* what;
        int queue;
        bool farthestFirst;
    };
    const Case cases[] = {{"opaque", 2000, false}, {"transparent", 3000, true}};
    for (const Case& c : cases) {
        const auto material = MaterialInQueue(c.queue);
        std::vector<DrawItem> items;
        std::vector<int> nanItems;
        for (int i = 0; i < 64; ++i) {
            if (i % 7 == 3) {
                nanItems.push_back(i);
                items.push_back(ItemAt(material, Vector3(kNaN, 0, kNaN)));
            } else {
                // Distinct distances in a scrambled submission order.
                items.push_back(ItemAt(material, Vector3(0, 0, static_cast<float>((i * 37) % 64) + 1.0f)));
            }
        }
        const std::vector<DrawItem> submitted = items;
        SortDrawItems(items, Vector3::zero());

        ASSERT_EQ(items.size(), submitted.size()) << c.what;
        std::vector<int> finiteOrder, nanOrder;
        for (const DrawItem& item : items) {
            if (std::isinf(item.cameraDistance)) nanOrder.push_back(item.order);
            else finiteOrder.push_back(item.order);
        }
        EXPECT_EQ(nanOrder, nanItems) << c.what << ": the NaN items, among themselves in submission order";
        ASSERT_EQ(finiteOrder.size(), items.size() - nanItems.size()) << c.what;
        for (size_t i = 1; i < finiteOrder.size(); ++i) {
            const float before = submitted[finiteOrder[i - 1]].worldBounds.center.z;
            const float after = submitted[finiteOrder[i]].worldBounds.center.z;
            if (c.farthestFirst) EXPECT_GT(before, after) << c.what << " at " << i;
            else EXPECT_LT(before, after) << c.what << " at " << i;
        }
        // Infinitely far: last when drawn near to far, first when drawn far to near.
        const size_t nanStart = c.farthestFirst ? 0 : finiteOrder.size();
        for (size_t i = 0; i < nanItems.size(); ++i)
            EXPECT_TRUE(std::isinf(items[nanStart + i].cameraDistance)) << c.what << " at " << nanStart + i;
    }
}

TEST(DrawItems, NotANumberDistancesAcrossQueuesKeepTheQueueOrder) {
    const auto opaque = MaterialInQueue(2000), transparent = MaterialInQueue(3000);
    std::vector<DrawItem> items = {ItemAt(transparent, {kNaN, kNaN, kNaN}), ItemAt(opaque, {0, 0, 4}),
                                   ItemAt(opaque, {kNaN, 0, 0}), ItemAt(transparent, {0, 0, 8}), ItemAt(opaque, {0, 0, 1})};
    SortDrawItems(items, Vector3::zero());
    std::vector<int> order;
    for (const DrawItem& item : items) order.push_back(item.order);
    EXPECT_EQ(order, (std::vector<int>{4, 1, 2, 0, 3}));
}

TEST(DrawItems, TheShadowPassDrawsShadowCastingOpaqueAndCutoutItems) {
    struct Case {
        int queue;
        const char* keyword;
        bool castShadows;
        bool drawn;
    };
    const Case cases[] = {
        {2000, nullptr, true, true},               // opaque
        {2450, "_ALPHATEST_ON", true, true},       // cutout
        {2500, nullptr, true, true},               // the last opaque queue
        {2501, nullptr, true, false},              // transparent queues
        {3000, "_ALPHABLEND_ON", true, false},
        {2000, "_ALPHABLEND_ON", true, false},     // blended, whatever its queue
        {2000, nullptr, false, false},             // a renderer that casts no shadows
    };
    for (const Case& c : cases) {
        auto material = MaterialInQueue(c.queue);
        if (c.keyword) material->EnableKeyword(c.keyword);
        DrawItem item = ItemAt(material, Vector3::zero());
        item.castShadows = c.castShadows;
        EXPECT_EQ(DrawsInShadowPass(item), c.drawn) << c.queue << " " << (c.keyword ? c.keyword : "") << " " << c.castShadows;
    }
    DrawItem withoutMaterial;
    EXPECT_FALSE(DrawsInShadowPass(withoutMaterial));
}

}  // namespace
