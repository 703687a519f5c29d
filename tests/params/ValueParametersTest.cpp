// Float, int and colour bags: the empty value of each type, value lookups and the array forms.
#include <gtest/gtest.h>

#include <limits>

#include "params/ColorParameters.h"
#include "params/FloatParameters.h"
#include "params/IntParameters.h"
#include "platform/core/Color.h"

namespace {

using namespace Quorvel::DynamicParameters;
using Engine::Color;

TEST(FloatParameters, ZeroIsTheEmptyValue) {
    FloatParameters bag;
    bag.Register("w", 0.0f);
    EXPECT_TRUE(bag.GetIDList().empty());
    bag.Register("w", 1.5f);
    bag.Register("h", -2.0f);
    EXPECT_EQ(bag.GetByID("w"), 1.5f);
    EXPECT_EQ(bag.GetByID("missing"), 0.0f);
    bag.Register("w", -0.0f);  // negative zero is zero
    EXPECT_EQ(bag.GetIDList(), (std::vector<std::string>{"h"}));
}

TEST(FloatParameters, FindIndexForValueComparesExactly) {
    FloatParameters bag;
    bag.Register("a", 0.1f);
    bag.Register("b", 0.3f);
    bag.Register("c", 0.1f);
    EXPECT_EQ(bag.FindIndexFor(0.1f), 0);
    EXPECT_EQ(bag.FindIndexFor(0.3f), 1);
    EXPECT_EQ(bag.FindIndexFor(0.1f + 1e-7f), -1);
    EXPECT_EQ(bag.FindIndexFor("c"), 2);  // the id overload stays reachable
}

TEST(IntParameters, ZeroRemovesAndValuesAreFoundExactly) {
    IntParameters bag;
    bag.Register("n", 3);
    bag.Register("m", -1);
    bag.Register("n", 0);
    EXPECT_EQ(bag.GetIDList(), (std::vector<std::string>{"m"}));
    EXPECT_EQ(bag.GetByID("n"), 0);
    EXPECT_EQ(bag.FindIndexFor(-1), 0);
    EXPECT_EQ(bag.FindIndexFor(3), -1);
    bag.Register("max", std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(bag.GetByID("max"), std::numeric_limits<std::int32_t>::max());
}

TEST(SerializableNumberParameters, RoundTripKeepsArraysVerbatim) {
    FloatParameters floats;
    floats.Register("a", 2.5f);
    const SerializableFloatParameters savedFloats = floats.ConvertToSerializableClass();
    EXPECT_EQ(savedFloats.idList, (std::vector<std::string>{"a"}));
    EXPECT_EQ(savedFloats.valuesList, (std::vector<float>{2.5f}));

    const FloatParameters loadedFloats = SerializableFloatParameters{{"z", "z"}, {0.0f, 4.0f}}.ConvertToStandardClass();
    EXPECT_EQ(loadedFloats.GetValuesList(), (std::vector<float>{0.0f, 4.0f}));
    EXPECT_EQ(loadedFloats.GetByID("z"), 0.0f);  // the first of the repeated ids

    const IntParameters loadedInts = SerializableIntParameters{{"i", "j"}, {0, 7}}.ConvertToStandardClass();
    EXPECT_EQ(loadedInts.GetIDList(), (std::vector<std::string>{"i", "j"}));
    EXPECT_EQ(loadedInts.ConvertToSerializableClass().valuesList, (std::vector<std::int32_t>{0, 7}));
}

TEST(ColorParameters, DefaultColorIsTheEmptyValue) {
    ColorParameters bag;
    EXPECT_EQ(bag.GetByID("missing"), Color::White());
    bag.Register("c", Color::Red());
    bag.Register("d", Color(1.0f, 1.0f, 1.0f, 1.0f - 1e-6f));  // close enough to white
    EXPECT_EQ(bag.GetIDList(), (std::vector<std::string>{"c"}));
    bag.Register("c", Color::White());
    EXPECT_TRUE(bag.GetIDList().empty());

    // Changing defaultColor changes what counts as empty: white becomes storable.
    bag.defaultColor = Color::Black();
    bag.Register("w", Color::White());
    bag.Register("k", Color::Black());
    EXPECT_EQ(bag.GetIDList(), (std::vector<std::string>{"w"}));
    EXPECT_EQ(bag.GetByID("missing"), Color::Black());
}

TEST(ColorParameters, FindIndexForUsesApproximateEquality) {
    ColorParameters bag;
    bag.Register("r", Color::Red());
    bag.Register("g", Color::Green());
    EXPECT_EQ(bag.FindIndexFor(Color(0.0f, 1.0f - 1e-6f, 0.0f, 1.0f)), 1);
    EXPECT_EQ(bag.FindIndexFor(Color(0.0f, 0.99f, 0.0f, 1.0f)), -1);
}

TEST(ColorParameters, RemoveNullValueEntriesDropsEveryDefaultColoredEntry) {
    ColorParameters bag;
    bag.Register("r", Color::Red());
    bag.Register("g", Color::Green());
    bag.GetIDList().insert(bag.GetIDList().begin(), {"w1", "w2"});
    bag.GetValuesList().insert(bag.GetValuesList().begin(), {Color::White(), Color::White()});
    bag.GetIDList().push_back("w3");
    bag.GetValuesList().push_back(Color::White());
    bag.RemoveNullValueEntries();
    EXPECT_EQ(bag.GetIDList(), (std::vector<std::string>{"r", "g"}));
    EXPECT_EQ(bag.GetValuesList().size(), 2u);
    EXPECT_EQ(bag.GetByID("g"), Color::Green());
}

TEST(ColorParameters, ContainsIDTakesAStarLiterally) {
    ColorParameters bag;
    bag.Register("VgTh", Color::Red());
    EXPECT_TRUE(bag.ContainsID("VgTh"));
    EXPECT_FALSE(bag.ContainsID("Vg*"));
    bag.Register("Vg*", Color::Blue());
    EXPECT_TRUE(bag.ContainsID("Vg*"));
}

}  // namespace
