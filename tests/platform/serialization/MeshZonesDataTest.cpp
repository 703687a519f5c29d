// The record's own rules: which names it accepts, null versus empty, and what our writer keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/serialization/MeshZonesData.h"
#include "support/TestSupport.h"

namespace {

using Engine::MeshZonesData;
using Engine::Vector2;
using Engine::Vector3;

std::vector<std::uint8_t> SmallStruct() {
    std::ifstream in(TestSupport::SharedTestData("nrbf/mesh_small_struct.dat"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the length-prefixed string at `offset` (short enough for a one-byte length).
std::vector<std::uint8_t> ReplaceString(std::vector<std::uint8_t> bytes, std::size_t offset, const std::string& text) {
    const std::size_t oldLength = bytes.at(offset);
    std::vector<std::uint8_t> replacement{static_cast<std::uint8_t>(text.size())};
    replacement.insert(replacement.end(), text.begin(), text.end());
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1 + oldLength));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), replacement.begin(), replacement.end());
    return bytes;
}

// Offsets in mesh_small_struct.dat of the library name and of the root class name.
constexpr std::size_t kLibraryNameAt = 0x16;
constexpr std::size_t kRootNameAt = 0x62;

struct NameCase {
    const char* label;
    std::size_t offset;
    const char* text;
    bool accepted;
};

class MeshNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(MeshNameTest, DependsOnTheClassNameOnly) {
    const NameCase& c = GetParam();
    auto record = MeshZonesData::Read(ReplaceString(SmallStruct(), c.offset, c.text));
    if (c.accepted) {
        ASSERT_TRUE(record.Ok()) << record.Error();
        EXPECT_EQ(record.GetValue().Dump(),
                  TestSupport::ReadTextFile(TestSupport::SharedTestData("nrbf/mesh_small_struct.dump.txt")));
    } else {
        ASSERT_FALSE(record.Ok());
        EXPECT_EQ(record.Error(), std::string("mesh data: the root object is a ") + c.text + ", not a MeshZonesData");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, MeshNameTest,
    testing::Values(
        NameCase{"OtherLibraryVersion", kLibraryNameAt,
                 "Quorvel.Records, Version=2.7.0.1, Culture=fr-FR, PublicKeyToken=0123456789abcdef", true},
        NameCase{"OtherLibrary", kLibraryNameAt, "Atelier.Export", true},
        NameCase{"OtherNamespace", kRootNameAt, "Atelier.Export.MeshZonesData", true},
        NameCase{"NoNamespace", kRootNameAt, "MeshZonesData", true},
        NameCase{"LongerName", kRootNameAt, "Quorvel.Tools.MeshModifiers.MeshZonesDataV2", false},
        NameCase{"NameAsNamespace", kRootNameAt, "MeshZonesData.Other", false},
        NameCase{"SuffixOnly", kRootNameAt, "Quorvel.OldMeshZonesData", false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// Floats compared by their bits, so that NaN payloads and -0 count.
void ExpectSameRecord(const MeshZonesData& a, const MeshZonesData& b) {
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    ASSERT_EQ(a.vertices.has_value(), b.vertices.has_value());
    if (a.vertices) {
        ASSERT_EQ(a.vertices->size(), b.vertices->size());
        for (std::size_t i = 0; i < a.vertices->size(); ++i) {
            EXPECT_EQ(bits((*a.vertices)[i].x), bits((*b.vertices)[i].x)) << "vertex " << i;
            EXPECT_EQ(bits((*a.vertices)[i].y), bits((*b.vertices)[i].y)) << "vertex " << i;
            EXPECT_EQ(bits((*a.vertices)[i].z), bits((*b.vertices)[i].z)) << "vertex " << i;
        }
    }
    ASSERT_EQ(a.uv.has_value(), b.uv.has_value());
    if (a.uv) {
        ASSERT_EQ(a.uv->size(), b.uv->size());
        for (std::size_t i = 0; i < a.uv->size(); ++i) {
            EXPECT_EQ(bits((*a.uv)[i].x), bits((*b.uv)[i].x)) << "uv " << i;
            EXPECT_EQ(bits((*a.uv)[i].y), bits((*b.uv)[i].y)) << "uv " << i;
        }
    }
    EXPECT_EQ(a.triangles, b.triangles);
    EXPECT_EQ(a.zones, b.zones);
}

struct RecordCase {
    const char* label;
    std::function<MeshZonesData()> make;
};

class MeshRoundTripTest : public testing::TestWithParam<RecordCase> {};

TEST_P(MeshRoundTripTest, WrittenRecordReadsBackUnchanged) {
    const MeshZonesData record = GetParam().make();
    auto bytes = record.Write();
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    auto back = MeshZonesData::Read(bytes.GetValue());
    ASSERT_TRUE(back.Ok()) << back.Error();
    ExpectSameRecord(back.GetValue(), record);
    EXPECT_EQ(back.GetValue().Dump(), record.Dump());
}

MeshZonesData WithZones(std::vector<MeshZonesData::Zone> zones) {
    MeshZonesData record;
    record.vertices.emplace();
    record.uv.emplace();
    record.triangles.emplace();
    record.zones = std::move(zones);
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    Records, MeshRoundTripTest,
    testing::Values(
        RecordCase{"AllNull", [] { return MeshZonesData{}; }},
        RecordCase{"AllEmpty", [] { return WithZones({}); }},
        RecordCase{"OnlyZonesNull",
                   [] {
                       MeshZonesData r = WithZones({});
                       r.vertices = {Vector3(1, 2, 3)};
                       r.zones.reset();
                       return r;
                   }},
        RecordCase{"NullAndEmptyZones", [] { return WithZones({std::nullopt, std::vector<std::int32_t>{}, {{4, 5}}, {}, std::nullopt}); }},
        RecordCase{"EmptyZonesShareOneArray", [] { return WithZones({{{}}, {{}}, {{7}}, {{}}}); }},
        // 1 real zone then 299 nulls: the list's 512 slots end in a run of 511 nulls.
        RecordCase{"LongNullRun",
                   [] {
                       std::vector<MeshZonesData::Zone> zones(300);
                       zones[0] = std::vector<std::int32_t>{1, 2, 3, 4, 5};
                       return WithZones(zones);
                   }},
        RecordCase{"ZoneOfFiveUsesCapacityEight", [] { return WithZones({{{0, 1, 2, 3, 4}}}); }},
        RecordCase{"OddFloats",
                   [] {
                       MeshZonesData r = WithZones({});
                       const float nanWithPayload = std::bit_cast<float>(std::uint32_t{0x7FC00123});
                       r.vertices = {Vector3(-0.0f, nanWithPayload, std::numeric_limits<float>::infinity()),
                                     Vector3(std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max(), 1e-10f)};
                       r.uv = {Vector2(std::bit_cast<float>(std::uint32_t{0xFFC00000}), -0.0f), Vector2(0.5f, -0.25f)};
                       r.triangles = {0, 1, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
                       return r;
                   }}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.label); });

bool Contains(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// The runtime's null run records: ObjectNull for one, ObjectNullMultiple256 up to 255, else
// ObjectNullMultiple with a 32-bit count.
TEST(MeshZonesDataWrite, NullRunsUseTheShortestRecord) {
    std::vector<MeshZonesData::Zone> zones(300);
    zones[0] = std::vector<std::int32_t>{1};
    auto many = WithZones(zones).Write();
    ASSERT_TRUE(many.Ok());
    EXPECT_TRUE(Contains(many.GetValue(), {0x0E, 0xFF, 0x01, 0x00, 0x00}));  // 511 nulls

    std::vector<MeshZonesData::Zone> slots(256);  // capacity 256: 255 free slots
    slots[0] = std::vector<std::int32_t>{1};
    auto longest = WithZones(slots).Write();
    ASSERT_TRUE(longest.Ok());
    EXPECT_TRUE(Contains(longest.GetValue(), {0x0D, 0xFF}));
    slots.resize(258);  // 256 null zones between two real ones
    slots[257] = std::vector<std::int32_t>{2};
    auto shortest = WithZones(slots).Write();
    ASSERT_TRUE(shortest.Ok());
    EXPECT_TRUE(Contains(shortest.GetValue(), {0x0E, 0x00, 0x01, 0x00, 0x00}));

    // Root 1, library 2, empty arrays 3-5, the zone list 6, its slots 7: references to the zone
    // lists 8, 9, 10 and ObjectNull for the last slot, then the first zone list's record.
    auto single = WithZones({{{1}}, {{2}}, {{3}}}).Write();
    ASSERT_TRUE(single.Ok());
    EXPECT_TRUE(Contains(single.GetValue(), {0x09, 0x08, 0, 0, 0, 0x09, 0x09, 0, 0, 0, 0x09, 0x0A, 0, 0, 0, 0x0A, 0x04}));

    // Three zones (capacity 4): a null zone and the free slot merge into one run of two.
    auto merged = WithZones({{{1}}, {{2}}, std::nullopt}).Write();
    ASSERT_TRUE(merged.Ok());
    EXPECT_TRUE(Contains(merged.GetValue(), {0x0D, 0x02}));
}

TEST(MeshZonesDataRead, NullArraysAndZonesStayNull) {
    auto bytes = WithZones({std::nullopt, {{}}}).Write();
    ASSERT_TRUE(bytes.Ok());
    auto record = MeshZonesData::Read(bytes.GetValue());
    ASSERT_TRUE(record.Ok()) << record.Error();
    EXPECT_EQ(record.GetValue().Dump(),
              "MeshZonesData\ncounts vertices=0 uv=0 triangles=0 zones=2\nvertices 0\nuv 0\ntriangles 0\n"
              "zones 2\nzone 0 null\nzone 1 count 0:\n");
    auto none = MeshZonesData{}.Write();
    ASSERT_TRUE(none.Ok());
    auto nullRecord = MeshZonesData::Read(none.GetValue());
    ASSERT_TRUE(nullRecord.Ok()) << nullRecord.Error();
    EXPECT_EQ(nullRecord.GetValue().Dump(),
              "MeshZonesData\ncounts vertices=null uv=null triangles=null zones=null\n"
              "vertices null\nuv null\ntriangles null\nzones null\n");
}

TEST(MeshZonesDataDump, LastTriangleLineMayBeShort) {
    MeshZonesData record;
    record.triangles = {0, 1, 2, 3, 4};
    EXPECT_NE(record.Dump().find("triangles 5\n0 1 2\n3 4\nzones null\n"), std::string::npos);
}

// One zone list cited from every slot must not multiply into an unbounded record: the number
// limit counts every citation, not what the document stores.
TEST(MeshZonesDataRead, SharedZonesCountAgainstTheNumberLimit) {
    std::vector<MeshZonesData::Zone> zones(200);
    zones[0] = std::vector<std::int32_t>(1000, 7);
    auto document = WithZones(zones).ToDocument();
    ASSERT_TRUE(document.Ok()) << document.Error();
    Engine::Nrbf::Document& doc = document.GetValue();
    const Engine::Nrbf::Value* list = doc.FindMember(doc.Root(), "zones");
    ASSERT_TRUE(list && list->IsObject());
    const Engine::Nrbf::Value* items = doc.FindMember(doc.ObjectAt(list->object), "_items");
    ASSERT_TRUE(items && items->IsObject());
    const std::span<Engine::Nrbf::Value> slots = doc.MutableValues(items->object);
    for (std::size_t i = 1; i < zones.size(); ++i) slots[i] = slots[0];

    auto limited = MeshZonesData::FromDocument(doc, 150000);
    ASSERT_FALSE(limited.Ok());
    EXPECT_EQ(limited.Error(), "mesh data: the record holds more numbers than the limit allows");
    auto record = MeshZonesData::FromDocument(doc, 300000);
    ASSERT_TRUE(record.Ok()) << record.Error();
    ASSERT_EQ(record.GetValue().zones->size(), 200u);
    EXPECT_EQ(record.GetValue().zones->back(), zones[0]);
}

}  // namespace
