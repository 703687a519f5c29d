// The stream reader on damaged, hostile and unusual input: every fault gives its own error
// sentence, limits hold before anything large is allocated, and records the mesh files do not
// use still read (and write back unchanged).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/serialization/MeshZonesData.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "support/TestSupport.h"

namespace {

using Engine::MeshZonesData;
using Engine::Nrbf::Document;
using Engine::Nrbf::Reader;
using Engine::Nrbf::ReadLimits;
using Engine::Nrbf::Writer;
using Bytes = std::vector<std::uint8_t>;

// A missing fixture fails the test that asked for it (rather than letting a loop over its bytes
// pass on nothing).
Bytes Fixture(const char* name) {
    const auto path = TestSupport::SharedTestData(std::string("nrbf/") + name);
    std::ifstream in(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) ADD_FAILURE() << "fixture missing or empty: " << path;
    return bytes;
}

// Builds small streams by hand.
class Stream {
public:
    Stream& U8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    Stream& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Stream& F64(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        return *this;
    }
    Stream& Text(std::string_view text) {
        U8(static_cast<std::uint8_t>(text.size()));  // short texts only
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Stream& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    const Bytes& Get() const { return bytes_; }

private:
    Bytes bytes_;
};

// A chain of `depth` objects, each nested in place in the member of the one before.
Bytes NestedChain(int depth) {
    Stream s;
    s.Header().U8(4).I32(1).Text("Node").I32(1).Text("next").U8(2);  // member typed Object
    for (int i = 0; i < depth; ++i) s.U8(1).I32(-2 - i).I32(1);       // ClassWithId, metadata of id 1
    s.U8(10);                                                          // the last one's next: null
    return s.U8(11).Get();
}

// Offsets in mesh_small_struct.dat (see the walk-through in the format note).
struct Damage {
    const char* label;
    std::function<void(Bytes&)> apply;
    const char* error;
};

std::function<void(Bytes&)> Set(std::size_t offset, Bytes values) {
    return [=](Bytes& bytes) { std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset)); };
}
std::function<void(Bytes&)> Insert(std::size_t offset, Bytes values) {
    return [=](Bytes& bytes) { bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), values.begin(), values.end()); };
}

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, GivesItsErrorSentence) {
    Bytes bytes = Fixture("mesh_small_struct.dat");
    ASSERT_GT(bytes.size(), 100u);  // the damages below write at fixed offsets
    GetParam().apply(bytes);
    auto record = MeshZonesData::Read(bytes);
    ASSERT_FALSE(record.Ok());
    EXPECT_EQ(record.Error(), std::string("mesh data: ") + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    SmallStruct, DamagedFileTest,
    testing::Values(
        Damage{"NotAHeader", Set(0x00, {0x05}), "not an object stream: it does not start with a header record"},
        Damage{"Version", Set(0x09, {0x02}), "unsupported stream version 2.0"},
        Damage{"UndefinedRoot", Set(0x01, {0x63}), "the root object id 99 is not defined"},
        Damage{"RootIsAnArray", Set(0x01, {0x05}), "the root object is not a class"},
        Damage{"UnknownRecord", Set(0x675, {0x30}), "unknown record type 48 at offset 1653"},
        Damage{"MethodCallRecord", Set(0x675, {0x15}), "unexpected record type 21 at offset 1653"},
        Damage{"NoEndRecord", [](Bytes& b) { b.pop_back(); }, "truncated stream: no end record at offset 1653"},
        Damage{"LibraryTwice", Insert(0x675, {0x0C, 0x02, 0, 0, 0, 0x01, 'L'}), "library id 2 at offset 1653 is already defined"},
        Damage{"StringLengthOfSixBytes", Set(0x16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "bad length of library name at offset 22"},
        Damage{"StringPastTheEnd", Set(0x16, {0xFF, 0x7F}), "truncated library name at offset 22"},
        Damage{"ClassLibraryUndefined", Set(0x1D7, {0x07}), "class record at offset 93 cites undefined library id 7"},
        Damage{"MemberTypeLibraryUndefined", Set(0xC6, {0x09}), "type SerializableVector3[] cites undefined library id 9"},
        Damage{"UnknownMemberType", Set(0xAC, {0x09}), "unknown member type 9 at offset 172"},
        Damage{"BadPrimitiveType", Set(0xE4, {0x04}), "bad primitive type 4 at offset 228"},
        Damage{"ReferenceToUndefinedId", Set(0x1DC, {0x63}), "reference at offset 475 to undefined object id 99"},
        Damage{"NullRunAsMember", Set(0x1DB, {0x0D}), "null run at offset 475 outside an array"},
        Damage{"IdDefinedTwice", Set(0x28F, {0x03}), "object id 3 at offset 654 is already defined"},
        Damage{"ArrayRank", Set(0x1F5, {0, 0, 0, 0}), "bad array rank 0 at offset 495"},
        Damage{"UnknownClassMetadata", Set(0x254, {0x63, 0, 0, 0}), "class record at offset 591 cites unknown class id 99"},
        Damage{"ArrayPastTheEnd", Set(0x31E, {0xFF, 0xFF, 0xFF, 0x7F}), "truncated array at offset 793"},
        Damage{"NegativeArrayLength", Set(0x31E, {0xFF, 0xFF, 0xFF, 0xFF}), "negative array length at offset 798"},
        Damage{"NullRunPastTheArray", Set(0x579, {0x03}), "null run at offset 1400 goes past the end of its array"},
        Damage{"EmptyNullRun", Set(0x579, {0x00}), "empty null run at offset 1400"},
        Damage{"MissingMember", Set(0x9A, {'w'}), "the record has no member uv"},
        Damage{"VerticesCiteTheTriangles", Set(0x1DC, {0x05}), "vertices is not an array of vectors"},
        Damage{"VectorWithoutZ", Set(0x238, {'w'}), "vertices element 0 has no member z"},
        Damage{"VectorOfInt32", Set(0x23C, {0x08}), "vertices element 0 member x is not a float"},
        Damage{"TrianglesOfFloats", Set(0x322, {0x0B}), "triangles is not an array of Int32"},
        Damage{"NegativeListSize", Set(0x4D8, {0xFF, 0xFF, 0xFF, 0xFF}), "zones has a negative size"},
        Damage{"ListSizeAboveCapacity", Set(0x4D8, {0x05}), "zones size 5 is larger than its 4 slots"},
        Damage{"ZoneSizeAboveCapacity", Set(0x623, {0x05}), "zone 0 size 5 is larger than its 4 slots"},
        // The first zone slot cites the outer list itself: a cycle, refused without looping.
        Damage{"ZoneIsTheOuterList", Set(0x56F, {0x06}), "zone 0 is not an array of Int32"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });

TEST(NrbfReader, EveryTruncationIsAnError) {
    for (const char* name : {"mesh_small_struct.dat", "mesh_small_class.dat", "mesh_empty_inner_zone_struct.dat"}) {
        const Bytes bytes = Fixture(name);
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            auto document = Reader().Read(std::span(bytes.data(), size));
            ASSERT_FALSE(document.Ok()) << name << " cut to " << size << " bytes";
            ASSERT_FALSE(document.Error().empty());
        }
    }
}

TEST(NrbfReader, BytesAfterTheEndAreIgnoredWithAWarning) {
    Bytes bytes = Fixture("mesh_small_struct.dat");
    bytes.insert(bytes.end(), {0x00, 0x2A});
    Engine::Log::Capture capture;
    EXPECT_TRUE(MeshZonesData::Read(bytes).Ok());
    EXPECT_TRUE(capture.Has(Engine::Log::Level::Warning, "nrbf: 2 bytes after the end record are ignored"));
}

TEST(NrbfReader, InputSizeLimit) {
    ReadLimits limits;
    limits.maxInputBytes = 1653;
    auto fromBytes = MeshZonesData::Read(Fixture("mesh_small_struct.dat"), limits);
    ASSERT_FALSE(fromBytes.Ok());
    EXPECT_EQ(fromBytes.Error(), "mesh data: the stream is 1654 bytes long, above the limit of 1653");
    auto fromFile = MeshZonesData::ReadFile(TestSupport::SharedTestData("nrbf/mesh_small_struct.dat"), limits);
    ASSERT_FALSE(fromFile.Ok());
    EXPECT_EQ(fromFile.Error(), "mesh data: the file is 1654 bytes long, above the limit of 1653");
    limits.maxInputBytes = 1654;
    EXPECT_TRUE(MeshZonesData::Read(Fixture("mesh_small_struct.dat"), limits).Ok());
}

TEST(NrbfReader, MissingFile) {
    TestSupport::TempDir dir;
    auto record = MeshZonesData::ReadFile(dir / "absent.dat");
    ASSERT_FALSE(record.Ok());
    EXPECT_EQ(record.Error(), "mesh data: cannot open " + (dir / "absent.dat").string());
}

TEST(NrbfReader, ObjectLimit) {
    ReadLimits limits;
    limits.maxObjects = 5;
    // Objects in order: root, the vertex array, vertices -7, -8, -9; the sixth is vertex -10.
    auto record = MeshZonesData::Read(Fixture("mesh_small_struct.dat"), limits);
    ASSERT_FALSE(record.Ok());
    EXPECT_EQ(record.Error(), "mesh data: too many objects in the stream at offset 633");
}

TEST(NrbfReader, NestingDepthLimit) {
    ReadLimits limits;
    limits.maxDepth = 8;
    EXPECT_TRUE(Reader(limits).Read(NestedChain(8)).Ok());
    auto deeper = Reader(limits).Read(NestedChain(9));
    ASSERT_FALSE(deeper.Ok());
    EXPECT_EQ(deeper.Error(), "records nested too deeply at offset 109");
}

// A null run stands for many elements in five bytes: the element count is checked against the
// value limit before the array is allocated.
TEST(NrbfReader, NullRunsCannotInflateAnArray) {
    Stream s;
    s.Header().U8(7).I32(1).U8(0).I32(1).I32(0x7FFFFFFF).U8(2);  // BinaryArray of 2^31-1 objects
    s.U8(14).I32(0x7FFFFFFF).U8(11);                              // all of them one null run
    auto document = Reader().Read(s.Get());
    ASSERT_FALSE(document.Ok());
    EXPECT_EQ(document.Error(), "too many values in the stream at offset 17");

    ReadLimits roomy;
    roomy.maxValues = 0x7FFFFFFF;
    Stream small;
    small.Header().U8(7).I32(1).U8(0).I32(1).I32(300).U8(2).U8(14).I32(300).U8(11);
    auto fits = Reader(roomy).Read(small.Get());
    ASSERT_TRUE(fits.Ok()) << fits.Error();
    EXPECT_EQ(fits.GetValue().ValuesOf(fits.GetValue().Root()).size(), 300u);
}

// Records the mesh files never use: class records without member types, strings, boxed
// primitives, characters and decimals, object and string arrays, a rectangular double array.
// The stream is laid out as the writer lays one out, so it must also come back byte for byte.
Bytes ProbeStream() {
    Stream s;
    s.Header().U8(12).I32(2).Text("Probe.Lib");
    s.U8(3).I32(1).Text("Probe.Root").I32(8);  // ClassWithMembers: values are records
    for (const char* member : {"name", "count", "items", "letters", "grid", "letter", "price", "empty"}) s.Text(member);
    s.I32(2);
    s.U8(6).I32(3).Text("hello");              // name: a string in place
    s.U8(8).U8(8).I32(7);                      // count: boxed Int32
    s.U8(9).I32(4).U8(9).I32(5).U8(9).I32(6);  // items, letters, grid: references to later records
    s.U8(8).U8(3).U8(0xC3).U8(0xA9);           // letter: the Char U+00E9 in UTF-8
    s.U8(8).U8(5).Text("12.50");               // price: a Decimal, as text
    s.U8(10);                                  // empty: null
    s.U8(16).I32(4).I32(5);                    // object[5]
    s.U8(9).I32(3).U8(8).U8(6).F64(2.5).U8(13).U8(2);
    s.U8(2).I32(-7).Text("Probe.Pair").I32(1).Text("a").U8(8).U8(8).I32(9);  // struct in place
    s.U8(17).I32(5).I32(3).U8(6).I32(8).Text("x").U8(10).U8(9).I32(3);      // string[3]
    s.U8(7).I32(6).U8(2).I32(2).I32(2).I32(3).U8(0).U8(6);                   // double[2,3]
    for (int i = 1; i <= 6; ++i) s.F64(i * 0.5);
    return s.U8(11).Get();
}

TEST(NrbfReader, ReadsTheRecordsMeshFilesDoNotUse) {
    const Bytes bytes = ProbeStream();
    auto read = Reader().Read(bytes);
    ASSERT_TRUE(read.Ok()) << read.Error();
    const Document& doc = read.GetValue();
    const auto& root = doc.Root();
    EXPECT_EQ(doc.ClassOf(root).name, "Probe.Root");
    EXPECT_FALSE(doc.ClassOf(root).hasMemberTypes);
    ASSERT_NE(doc.FindLibrary(2), nullptr);
    EXPECT_EQ(doc.FindLibrary(2)->name, "Probe.Lib");

    const auto* name = doc.FindMember(root, "name");
    ASSERT_TRUE(name && name->IsObject());
    EXPECT_EQ(doc.TextOf(doc.ObjectAt(name->object)), "hello");
    EXPECT_TRUE(doc.ObjectAt(name->object).inlineDefined);
    const auto* count = doc.FindMember(root, "count");
    ASSERT_TRUE(count && count->Is(Engine::Nrbf::PrimitiveType::Int32));
    EXPECT_EQ(count->AsInt32(), 7);
    const auto* letter = doc.FindMember(root, "letter");
    ASSERT_TRUE(letter && letter->Is(Engine::Nrbf::PrimitiveType::Char));
    EXPECT_EQ(letter->bits, 0xE9u);
    const auto* price = doc.FindMember(root, "price");
    ASSERT_TRUE(price && price->Is(Engine::Nrbf::PrimitiveType::Decimal));
    EXPECT_EQ(doc.DecimalText(*price), "12.50");
    EXPECT_TRUE(doc.FindMember(root, "empty")->IsNull());
    EXPECT_EQ(doc.FindMember(root, "missing"), nullptr);

    const auto& items = doc.ObjectAt(doc.FindMember(root, "items")->object);
    const auto elements = doc.ValuesOf(items);
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0].object, name->object);  // the same string, cited again
    ASSERT_TRUE(elements[1].Is(Engine::Nrbf::PrimitiveType::Double));
    EXPECT_EQ(elements[1].bits, std::bit_cast<std::uint64_t>(2.5));
    EXPECT_TRUE(elements[2].IsNull());
    EXPECT_TRUE(elements[3].IsNull());
    ASSERT_TRUE(elements[4].IsObject());
    EXPECT_EQ(doc.ClassOf(doc.ObjectAt(elements[4].object)).name, "Probe.Pair");
    EXPECT_EQ(doc.FindMember(doc.ObjectAt(elements[4].object), "a")->AsInt32(), 9);

    const auto letters = doc.ValuesOf(doc.ObjectAt(doc.FindMember(root, "letters")->object));
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(doc.TextOf(doc.ObjectAt(letters[0].object)), "x");
    EXPECT_EQ(letters[2].object, name->object);

    const auto& grid = doc.ObjectAt(doc.FindMember(root, "grid")->object);
    EXPECT_EQ(doc.ArrayOf(grid).lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(doc.ArrayOf(grid).kind, Engine::Nrbf::BinaryArrayKind::Rectangular);
    const auto raw = doc.RawOf(grid);
    ASSERT_EQ(raw.size(), 48u);
    double last = 0;
    std::memcpy(&last, raw.data() + 40, 8);
    EXPECT_EQ(last, 3.0);

    auto written = Writer::Write(doc);
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(written.GetValue(), bytes);
}

TEST(NrbfReader, CyclesReadAndWriteBack) {
    Stream selfMember;  // a class whose member cites the object itself
    selfMember.Header().U8(4).I32(1).Text("Loop").I32(1).Text("self").U8(2).U8(9).I32(1).U8(11);
    Stream selfElement;  // an object[] holding itself
    selfElement.Header().U8(16).I32(1).I32(1).U8(9).I32(1).U8(11);
    for (const Bytes& bytes : {selfMember.Get(), selfElement.Get()}) {
        auto read = Reader().Read(bytes);
        ASSERT_TRUE(read.Ok()) << read.Error();
        const auto& doc = read.GetValue();
        EXPECT_EQ(doc.ValuesOf(doc.Root())[0].object, doc.RootIndex());
        auto written = Writer::Write(doc);
        ASSERT_TRUE(written.Ok()) << written.Error();
        EXPECT_EQ(written.GetValue(), bytes);
    }
    auto record = MeshZonesData::Read(selfMember.Get());
    ASSERT_FALSE(record.Ok());
    EXPECT_EQ(record.Error(), "mesh data: the root object is a Loop, not a MeshZonesData");
}

// Objects nested in place deeper than the writer's limit become records of their own; the
// stream still holds the same chain.
TEST(NrbfWriter, DeepInlineChainsStayReadable) {
    ReadLimits deep;
    deep.maxDepth = 100;
    auto read = Reader(deep).Read(NestedChain(90));
    ASSERT_TRUE(read.Ok()) << read.Error();
    auto written = Writer::Write(read.GetValue());
    ASSERT_TRUE(written.Ok()) << written.Error();
    auto back = Reader().Read(written.GetValue());  // default depth limit 64
    ASSERT_TRUE(back.Ok()) << back.Error();
    const Document& doc = back.GetValue();
    int length = 0;
    for (auto value = doc.ValuesOf(doc.Root())[0]; value.IsObject(); value = doc.ValuesOf(doc.ObjectAt(value.object))[0])
        ++length;
    EXPECT_EQ(length, 90);
}

TEST(NrbfWriter, RefusesADocumentWithoutRoot) {
    auto written = Writer::Write(Document{});
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Error(), "the document has no root object");
}

}  // namespace

namespace {

// A rectangular array of 32-bit integers with the given lengths and no values.
Bytes RectangularArray(std::initializer_list<std::int32_t> lengths) {
    Stream s;
    s.Header().U8(7).I32(1).U8(2).I32(static_cast<std::int32_t>(lengths.size()));
    for (const std::int32_t length : lengths) s.I32(length);
    return s.U8(0).U8(8).U8(11).Get();
}

}  // namespace

TEST(NrbfReader, ArrayLengthsWhoseProductWrapsAreTooLarge) {
    // 2^20 * 2^20 * 2^24 is 2^64: a product taken without care wraps to an empty array.
    const auto wrapped = Reader().Read(RectangularArray({1 << 20, 1 << 20, 1 << 24}));
    ASSERT_FALSE(wrapped.Ok());
    EXPECT_NE(wrapped.Error().find("array too large"), std::string::npos) << wrapped.Error();

    // A zero length makes any other lengths harmless, and the writer agrees on the count.
    const Bytes empty = RectangularArray({0, 1 << 24, 1 << 24});
    const auto read = Reader().Read(empty);
    ASSERT_TRUE(read.Ok()) << read.Error();
    const auto written = Writer::Write(read.GetValue());
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(written.GetValue(), empty);
}
