// Mesh-data files written by the runtime's own formatter: our reader must give the same dump as
// the runtime, and what our writer makes of the record must read back to the same dump.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/serialization/MeshZonesData.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "support/TestSupport.h"

namespace {

using Engine::MeshZonesData;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Fixture {
    const char* name;
    // Whether our writer reproduces the runtime's bytes: only when every list in the file was
    // filled by Add (ours are; some fixture zones were built from a collection instead) and the
    // vectors are structs in our namespace.
    bool writerGivesSameBytes;
};

const Fixture kFixtures[] = {
    {"mesh_small_struct", true},
    {"mesh_small_class", false},
    {"mesh_small_nons_struct", false},
    {"mesh_panel10_struct", true},
    {"mesh_empty_inner_zone_struct", false},
    {"mesh_floats_struct", false},
    {"mesh_large_class", false},
};

class MeshFixtureTest : public testing::TestWithParam<Fixture> {
protected:
    std::filesystem::path DataPath() const {
        return TestSupport::SharedTestData(std::string("nrbf/") + GetParam().name + ".dat");
    }
    std::string ExpectedDump() const {
        return TestSupport::ReadTextFile(TestSupport::SharedTestData(std::string("nrbf/") + GetParam().name + ".dump.txt"));
    }
};

TEST_P(MeshFixtureTest, ReadsToTheRuntimeDump) {
    auto record = MeshZonesData::ReadFile(DataPath());
    ASSERT_TRUE(record.Ok()) << record.Error();
    EXPECT_EQ(record.GetValue().Dump(), ExpectedDump());
}

// The object model keeps everything the stream says, and the writer lays it out as the runtime
// does: every fixture comes back byte for byte.
TEST_P(MeshFixtureTest, DocumentWritesBackToTheSameBytes) {
    const std::vector<std::uint8_t> bytes = ReadBytes(DataPath());
    auto document = Engine::Nrbf::Reader().Read(bytes);
    ASSERT_TRUE(document.Ok()) << document.Error();
    auto written = Engine::Nrbf::Writer::Write(document.GetValue());
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(written.GetValue(), bytes);
}

TEST_P(MeshFixtureTest, RecordWrittenInOurLayoutReadsBackTheSame) {
    auto record = MeshZonesData::ReadFile(DataPath());
    ASSERT_TRUE(record.Ok()) << record.Error();
    auto written = record.GetValue().Write();
    ASSERT_TRUE(written.Ok()) << written.Error();
    auto reread = MeshZonesData::Read(written.GetValue());
    ASSERT_TRUE(reread.Ok()) << reread.Error();
    EXPECT_EQ(reread.GetValue().Dump(), ExpectedDump());
    // Byte-stable: writing what was read from our own file gives our file again.
    auto again = reread.GetValue().Write();
    ASSERT_TRUE(again.Ok()) << again.Error();
    EXPECT_EQ(again.GetValue(), written.GetValue());
    if (GetParam().writerGivesSameBytes) {
        EXPECT_EQ(written.GetValue(), ReadBytes(DataPath()));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MeshFixtureTest, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

// The class layout of the small mesh holds the same record as the struct layout, so our writer
// turns it into the runtime's struct file exactly.
TEST(MeshZonesDataWrite, ClassLayoutBecomesTheStructFile) {
    auto record = MeshZonesData::ReadFile(TestSupport::SharedTestData("nrbf/mesh_small_class.dat"));
    ASSERT_TRUE(record.Ok()) << record.Error();
    auto written = record.GetValue().Write();
    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(written.GetValue(), ReadBytes(TestSupport::SharedTestData("nrbf/mesh_small_struct.dat")));
}

#ifdef MESHDATA_TOOL
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::string& arguments) {
    TestSupport::TempDir dir;
    const std::string command = std::string("\"") + MESHDATA_TOOL + "\" " + arguments + " > \"" +
                                (dir / "out").string() + "\" 2> \"" + (dir / "err").string() + "\"";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TestSupport::ReadTextFile(dir / "out"),
            TestSupport::ReadTextFile(dir / "err")};
}

// The command-line tool prints each fixture's canonical dump, byte for byte, and nothing else.
TEST_P(MeshFixtureTest, ToolDumpsTheFixtureByteForByte) {
    const ToolRun run = RunTool("dump \"" + DataPath().string() + "\"");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string expected = ExpectedDump();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(run.out, expected);
}

TEST(MeshDataTool, RejectsABadFile) {
    TestSupport::TempDir dir;
    TestSupport::WriteTextFile(dir / "bad.dat", std::string("\x00\x01\x00\x00\x00", 5));
    const ToolRun bad = RunTool("dump \"" + (dir / "bad.dat").string() + "\"");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("mesh data: truncated header at offset 5"), std::string::npos) << bad.err;
}

TEST(MeshDataTool, WritesAGridThatReadsBack) {
    TestSupport::TempDir dir;
    const ToolRun run = RunTool("write-grid \"" + (dir / "grid.dat").string() + "\" 3 2");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto record = MeshZonesData::ReadFile(dir / "grid.dat");
    ASSERT_TRUE(record.Ok()) << record.Error();
    EXPECT_EQ(record.GetValue().Dump(),
              "MeshZonesData\n"
              "counts vertices=6 uv=6 triangles=12 zones=2\n"
              "vertices 6\n0 0 0\n0.5 0 0\n1 0 0\n0 1 0\n0.5 1 0\n1 1 0\n"
              "uv 6\n0 0\n0.5 0\n1 0\n0 1\n0.5 1\n1 1\n"
              "triangles 12\n0 3 1\n1 3 4\n1 4 2\n2 4 5\n"
              "zones 2\nzone 0 count 3: 0 1 2\nzone 1 count 3: 3 4 5\n");
}
#endif

}  // namespace
