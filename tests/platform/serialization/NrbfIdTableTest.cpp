// The id table behind reference resolution: every id is found where it was put, whether it landed
// in one of the plain arrays or in the hashed table, and no id comes in twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/serialization/NrbfIdTable.h"

namespace {

using Engine::Nrbf::IdTable;

TEST(NrbfIdTable, EveryKindOfIdIsFoundAndRefusedASecondTime) {
    // Consecutive ids of both signs (the plain arrays), far ones and the two ids no array holds.
    const std::vector<std::int32_t> ids = {1,       2,     3,          -1,         -2,        -3,
                                           5000000, -7000, std::numeric_limits<std::int32_t>::max(),
                                           0,       std::numeric_limits<std::int32_t>::min()};
    IdTable table;
    for (std::size_t i = 0; i < ids.size(); ++i) ASSERT_TRUE(table.Insert(ids[i], static_cast<std::uint32_t>(i))) << ids[i];
    EXPECT_EQ(table.Size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_TRUE(table.Find(ids[i]).has_value()) << ids[i];
        EXPECT_EQ(*table.Find(ids[i]), i) << ids[i];
        EXPECT_FALSE(table.Insert(ids[i], 99)) << ids[i];
        EXPECT_EQ(*table.Find(ids[i]), i) << ids[i];
    }
    EXPECT_FALSE(table.Find(4).has_value());
    EXPECT_FALSE(table.Find(-4).has_value());
    EXPECT_FALSE(table.Find(5000001).has_value());
    EXPECT_EQ(table.Size(), ids.size());
}

// An id too far ahead for the plain array when it arrives is hashed; once enough ids have come
// for the array to reach it, it must still be found, and still not come in twice.
TEST(NrbfIdTable, AnIdHashedBeforeTheArrayReachedItIsNeverTakenTwice) {
    IdTable table;
    ASSERT_TRUE(table.Insert(3000, 0));
    for (std::int32_t id = 1; id < 2000; ++id) ASSERT_TRUE(table.Insert(id, static_cast<std::uint32_t>(id)));
    EXPECT_FALSE(table.Insert(3000, 1));
    ASSERT_TRUE(table.Find(3000).has_value());
    EXPECT_EQ(*table.Find(3000), 0u);
    ASSERT_TRUE(table.Insert(-3000, 5));
    for (std::int32_t id = -1; id > -2000; --id) ASSERT_TRUE(table.Insert(id, 7));
    EXPECT_FALSE(table.Insert(-3000, 6));
    EXPECT_EQ(*table.Find(-3000), 5u);
}

}  // namespace
