// The one-pass decoder of our mesh-data layout must agree with the general reader: the same record
// for every stream it takes, under the same limits, and nothing for a stream the general reader
// refuses (which then names the fault).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/serialization/MeshZonesData.h"
#include "platform/serialization/MeshZonesDirectReader.h"
#include "platform/serialization/NrbfReader.h"
#include "support/TestSupport.h"

namespace {

using Engine::MeshZonesData;
using Engine::ReadMeshZonesDirect;
using Engine::Nrbf::ReadLimits;
using Bytes = std::vector<std::uint8_t>;

Bytes Fixture(const std::string& name) {
    std::ifstream in(TestSupport::SharedTestData("nrbf/" + name + ".dat"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes Written(const MeshZonesData& record) { return record.Write().GetValue(); }

// Our writer keeps every bit of a record, so two records are the same when they write the same.
std::optional<MeshZonesData> General(const Bytes& bytes, const ReadLimits& limits = {}) {
    auto document = Engine::Nrbf::Reader(limits).Read(bytes);
    if (!document) return std::nullopt;
    auto record = MeshZonesData::FromDocument(document.GetValue(), limits.maxRecordNumbers);
    if (!record) return std::nullopt;
    return std::move(record).GetValue();
}

// A grid of columns x rows in two zones (bottom row, top row), as the template tools write it.
MeshZonesData Grid(int columns, int rows) {
    MeshZonesData record;
    record.vertices.emplace();
    record.uv.emplace();
    record.triangles.emplace();
    record.zones.emplace(2);
    (*record.zones)[0].emplace();
    (*record.zones)[1].emplace();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            record.vertices->emplace_back(0.1f * c, 0.2f * r, -0.0f);
            record.uv->emplace_back(0.1f * c, 1.0f - 0.2f * r);
            if (r == 0) (*record.zones)[0]->push_back(c);
            if (r == rows - 1) (*record.zones)[1]->push_back(r * columns + c);
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const int i = r * columns + c;
            record.triangles->insert(record.triangles->end(), {i, i + columns, i + 1, i + 1, i + columns, i + columns + 1});
        }
    return record;
}

struct Stream {
    const char* label;
    std::function<Bytes()> bytes;
};

const Stream kSmallStreams[] = {
    {"SmallStruct", [] { return Fixture("mesh_small_struct"); }},
    {"NoNamespace", [] { return Fixture("mesh_small_nons_struct"); }},
    {"Panel10", [] { return Fixture("mesh_panel10_struct"); }},
    {"SharedEmptyZoneArray", [] { return Fixture("mesh_empty_inner_zone_struct"); }},
    {"AwkwardFloats", [] { return Fixture("mesh_floats_struct"); }},
    {"WrittenGrid", [] { return Written(Grid(6, 4)); }},
    {"AllNull", [] { return Written(MeshZonesData{}); }},
    {"EmptyArraysAndNullZones",
     [] {
         MeshZonesData record = Grid(0, 0);
         record.zones = {std::nullopt, std::vector<std::int32_t>{}, std::nullopt, std::vector<std::int32_t>{3}};
         return Written(record);
     }},
    // 300 zones in 512 slots: one null run of every record kind.
    {"LongNullRuns",
     [] {
         MeshZonesData record = Grid(3, 2);
         record.zones.emplace(300);
         (*record.zones)[0] = std::vector<std::int32_t>{1, 2};
         (*record.zones)[257] = std::vector<std::int32_t>{0};
         return Written(record);
     }},
    {"TrailingBytes",
     [] {
         Bytes bytes = Fixture("mesh_small_struct");
         bytes.insert(bytes.end(), {0x00, 0x01});
         return bytes;
     }},
};

// A thousand vertices: element ids run far from the first one's.
const Stream kLargeStreams[] = {{"LargeGrid", [] { return Written(Grid(40, 25)); }}};

class OurLayoutTest : public testing::TestWithParam<Stream> {};

TEST_P(OurLayoutTest, DecodesToTheGeneralRecord) {
    const Bytes bytes = GetParam().bytes();
    const auto general = General(bytes);
    ASSERT_TRUE(general);
    const auto direct = ReadMeshZonesDirect(bytes, {});
    ASSERT_TRUE(direct) << "our layout went the slow way";
    EXPECT_EQ(Written(*direct), Written(*general));
    EXPECT_EQ(direct->Dump(), general->Dump());
}

auto StreamName = [](const testing::TestParamInfo<Stream>& info) { return std::string(info.param.label); };
INSTANTIATE_TEST_SUITE_P(Small, OurLayoutTest, testing::ValuesIn(kSmallStreams), StreamName);
INSTANTIATE_TEST_SUITE_P(Large, OurLayoutTest, testing::ValuesIn(kLargeStreams), StreamName);

class DamagedStreamTest : public testing::TestWithParam<Stream> {};

// Every damage of one byte, and every cut: whatever the decoder takes, the general reader takes
// the same way. Changed ids collide or break the element numbering, changed counts and types
// leave the layout.
TEST_P(DamagedStreamTest, TakesNothingTheGeneralReaderReadsOtherwise) {
    const Bytes original = GetParam().bytes();
    for (std::size_t at = 0; at < original.size(); ++at) {
        const std::uint8_t byte = original[at];
        for (const int changed : {0x00, 0x01, 0xFF, byte ^ 0x80, byte + 1, byte - 1}) {
            Bytes bytes = original;
            bytes[at] = static_cast<std::uint8_t>(changed);
            const auto direct = ReadMeshZonesDirect(bytes, {});
            if (!direct) continue;
            const auto general = General(bytes);
            ASSERT_TRUE(general) << "byte " << at << " set to " << changed << " is refused by the general reader";
            ASSERT_EQ(Written(*direct), Written(*general)) << "byte " << at << " set to " << changed;
        }
    }
    for (std::size_t size = 0; size < original.size(); ++size) {
        const Bytes cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(size));
        const auto direct = ReadMeshZonesDirect(cut, {});
        if (!direct) continue;
        const auto general = General(cut);
        ASSERT_TRUE(general) << "cut at " << size << " is refused by the general reader";
        ASSERT_EQ(Written(*direct), Written(*general)) << "cut at " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Small, DamagedStreamTest, testing::ValuesIn(kSmallStreams), StreamName);

// Records put before the end record of the small mesh that make the stream unreadable.
TEST(MeshZonesDirectReader, RefusesWhatTheGeneralReaderRefuses) {
    const struct {
        const char* label;
        Bytes record;
    } cases[] = {
        {"IdOfAnotherObject", {0x0F, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x08}},
        {"IdOfAVectorElement", {0x0F, 0xF8, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x08}},
        {"ElementIdsReused",
         {0x07, 0x30, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x04, 0x01, 'V', 0x02, 0, 0, 0,  //
          0x01, 0xF9, 0xFF, 0xFF, 0xFF, 0xF9, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
          0x01, 0xF8, 0xFF, 0xFF, 0xFF, 0xF9, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"UndefinedElementLibrary", {0x07, 0x30, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x01, 'V', 0x09, 0, 0, 0}},
        {"CitationOfNothing", {0x07, 0x30, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x03, 0x01, 'L', 0x09, 0x63, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Bytes bytes = Fixture("mesh_small_struct");
        bytes.insert(bytes.end() - 1, c.record.begin(), c.record.end());
        EXPECT_FALSE(General(bytes)) << c.label;
        EXPECT_FALSE(ReadMeshZonesDirect(bytes, {})) << c.label;
    }
}

TEST(MeshZonesDirectReader, LeavesTheClassLayoutToTheGeneralReader) {
    for (const char* name : {"mesh_small_class", "mesh_large_class"}) {
        const Bytes bytes = Fixture(name);
        EXPECT_FALSE(ReadMeshZonesDirect(bytes, {})) << name;
        auto record = MeshZonesData::Read(bytes);
        ASSERT_TRUE(record.Ok()) << record.Error();
        EXPECT_EQ(record.GetValue().Dump(),
                  TestSupport::ReadTextFile(TestSupport::SharedTestData(std::string("nrbf/") + name + ".dump.txt")));
    }
}

// Each limit set to exactly what the stream needs, then one less: the decoder takes the stream
// exactly when the general reader does.
struct LimitCase {
    const char* label;
    std::function<void(ReadLimits&, std::size_t)> set;
    std::function<std::size_t(const Bytes&)> needed;
};

std::size_t DocumentCount(const Bytes& bytes, const std::function<std::size_t(const Engine::Nrbf::Document&)>& count) {
    return count(Engine::Nrbf::Reader().Read(bytes).GetValue());
}

const LimitCase kLimits[] = {
    {"InputBytes", [](ReadLimits& l, std::size_t n) { l.maxInputBytes = n; }, [](const Bytes& b) { return b.size(); }},
    {"Objects", [](ReadLimits& l, std::size_t n) { l.maxObjects = n; },
     [](const Bytes& b) { return DocumentCount(b, [](const auto& d) { return d.ObjectCount(); }); }},
    {"Values", [](ReadLimits& l, std::size_t n) { l.maxValues = n; },
     [](const Bytes& b) { return DocumentCount(b, [](const auto& d) { return d.ValueCount(); }); }},
    {"Classes", [](ReadLimits& l, std::size_t n) { l.maxClasses = n; },
     [](const Bytes& b) { return DocumentCount(b, [](const auto& d) { return d.ClassCount(); }); }},
    {"MemberDeclarations", [](ReadLimits& l, std::size_t n) { l.maxMemberDeclarations = n; },
     [](const Bytes& b) {
         return DocumentCount(b, [](const auto& d) {
             std::size_t members = 0;
             for (std::uint32_t i = 0; i < d.ClassCount(); ++i) members += d.ClassAt(i).memberNames.size();
             return members;
         });
     }},
    {"Libraries", [](ReadLimits& l, std::size_t n) { l.maxLibraries = n; },
     [](const Bytes& b) { return DocumentCount(b, [](const auto& d) { return d.Libraries().size(); }); }},
    {"Depth", [](ReadLimits& l, std::size_t n) { l.maxDepth = static_cast<int>(n); }, [](const Bytes&) { return std::size_t{1}; }},
    {"RecordNumbers", [](ReadLimits& l, std::size_t n) { l.maxRecordNumbers = n; },
     [](const Bytes& b) {
         // The whole record counts: every vector component, index and zone entry.
         const auto record = General(b);
         if (!record || !record->vertices || !record->uv || !record->triangles || !record->zones) return std::size_t{0};
         std::size_t numbers = 3 * record->vertices->size() + 2 * record->uv->size() + record->triangles->size() + record->zones->size();
         for (const auto& zone : *record->zones) numbers += zone ? zone->size() : 0;
         return numbers;
     }},
};

class DirectLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(DirectLimitTest, HoldsTheStreamToTheGeneralLimits) {
    for (const Bytes& bytes : {Fixture("mesh_panel10_struct"), Written(Grid(7, 5))}) {
        const std::size_t needed = GetParam().needed(bytes);
        ASSERT_GT(needed, 0u);
        ReadLimits enough;
        GetParam().set(enough, needed);
        ASSERT_TRUE(General(bytes, enough));
        const auto direct = ReadMeshZonesDirect(bytes, enough);
        ASSERT_TRUE(direct);
        EXPECT_EQ(Written(*direct), Written(*General(bytes, enough)));

        ReadLimits short_;
        GetParam().set(short_, needed - 1);
        ASSERT_FALSE(General(bytes, short_));
        EXPECT_FALSE(ReadMeshZonesDirect(bytes, short_));
        EXPECT_FALSE(MeshZonesData::Read(bytes, short_).Ok());
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, DirectLimitTest, testing::ValuesIn(kLimits),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.label); });

}  // namespace
