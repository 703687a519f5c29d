#include <gtest/gtest.h>

#include "ExpressionTestSupport.h"
#include "platform/expression/ParseCache.h"

namespace {

using namespace ExpressionTest;
using Engine::Expression::Evaluate;
using Engine::Expression::ParseCache;

TEST(ExpressionParseCache, ParsesEachTextOnce) {
    ParseCache cache;
    auto first = cache.Get("1 + 2");
    auto again = cache.Get(std::string("1 ") + "+ 2");
    EXPECT_EQ(first.GetProgram(), again.GetProgram());
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(Evaluate(again, Context{}).GetValue().AsInteger(), 3);
    EXPECT_NE(cache.Get("1+2").GetProgram(), first.GetProgram());  // keyed by the exact text
}

TEST(ExpressionParseCache, KeepsFailuresWithTheirError) {
    ParseCache cache;
    auto parsed = cache.Get("Pow(1,)");
    EXPECT_FALSE(parsed.IsValid());
    EXPECT_EQ(cache.Get("Pow(1,)").GetProgram(), parsed.GetProgram());
    EXPECT_EQ(cache.Get("Pow(1,)").Error().message, "Empty argument at position 6");
}

TEST(ExpressionParseCache, DropsTheLeastRecentlyUsedText) {
    ParseCache cache(2);
    cache.Get("1");
    cache.Get("2");
    cache.Get("1");  // "2" is now the least recently used
    auto three = cache.Get("3");
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_TRUE(cache.Contains("1"));
    EXPECT_FALSE(cache.Contains("2"));
    EXPECT_TRUE(cache.Contains("3"));

    cache.Get("4");
    cache.Get("5");
    EXPECT_FALSE(cache.Contains("3"));
    // A handle outlives its entry.
    EXPECT_EQ(Evaluate(three, Context{}).GetValue().AsInteger(), 3);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_FALSE(cache.Contains("5"));
}

}  // namespace
