// The project file: the shared files written by another implementation read to their dumps, our
// own writing of them gives the same bytes and the same dump, and the reading rules for files
// that differ from ours (unknown elements, missing fields, repeats, CRLF, bad values).
#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"
#include "project/ProjectDump.h"
#include "project/SerializableXProject.h"

namespace {

using Configurator::SerializableXProject;

// Each name stands for two shared files, the .xml text and the .dump.txt expected of it. Both
// loops below read the pair, so a name added here needs both files.
const char* const kProjectFixtures[] = {"project_empty",  "project_three_elements", "project_bgdata",
                                        "project_floats", "project_escaping",       "project_nulls"};

// The extension brings its own dot: "project_nulls" with ".dump.txt" gives
// xml/project_nulls.dump.txt in the shared test data.
std::string Fixture(const std::string& name, const char* extension) {
    return TestSupport::ReadTextFile(TestSupport::SharedTestData("xml/" + name + extension));
}

// A failed read marks the test failed with the reader's message but does not stop it. The caller
// then goes on with an empty project instead of dereferencing a missing one, so a dump mismatch
// that follows is a consequence and not a second cause.
SerializableXProject ReadOrFail(const std::string& text) {
    auto read = SerializableXProject::LoadFromText(text);
    EXPECT_TRUE(read.project) << read.error;
    return read.project ? *read.project : SerializableXProject{};
}

// Three comparisons split the blame for a failure: the first tests the reader alone, the second
// the writer's exact layout, the third whether our own text still carries the same content.
TEST(ProjectFileTest, SharedFilesReadToTheirDumpsAndWriteBackByteForByte) {
    for (const char* name : kProjectFixtures) {
        SCOPED_TRACE(name);
        const std::string file = Fixture(name, ".xml");
        const std::string dump = Fixture(name, ".dump.txt");
        const SerializableXProject project = ReadOrFail(file);
        EXPECT_EQ(Configurator::ProjectDump::Dump(project), dump);
        const std::string written = project.ToText();
        EXPECT_EQ(written, file);
        // EXPECT lets the test go on after a byte difference above, so this still tells a mere
        // layout change from lost data.
        EXPECT_EQ(Configurator::ProjectDump::Dump(ReadOrFail(written)), dump);
    }
}

// A carriage return goes in before each line feed and the expected dump stays that of the plain
// file, so a \r must not turn up in any text value or upset the reading of the layout.
TEST(ProjectFileTest, WindowsLineEndsReadTheSame) {
    for (const char* name : kProjectFixtures) {
        SCOPED_TRACE(name);
        std::string crlf;
        for (char c : Fixture(name, ".xml")) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        EXPECT_EQ(Configurator::ProjectDump::Dump(ReadOrFail(crlf)), Fixture(name, ".dump.txt"));
    }
}

// Files that are not in our own layout: each text against the dump lines it must give.
TEST(ProjectFileTest, ReadsFilesOfOtherLayouts) {
    // The dump is given in full, so fields absent from the xml must be listed with their defaults.
    // Absent and partial differ: a scene without <scale> dumps 1 1 1, while a <scale> holding just
    // y=3 dumps 0 3 0, as the missing x and z count as 0.
    const struct {
        const char* what;
        std::string xml;
        std::string dump;
    } cases[] = {
        {"no declaration, no namespaces, no elementList", "<SerializableXProject />",
         "SerializableXProject\nelementList=null\nbgData=null\n"},
        {"a scene without scale and isVisible keeps their defaults",
         "<SerializableXProject><elementList><SerlializableModifiedElement><scene><pos><x>2</x></pos>"
         "</scene></SerlializableModifiedElement></elementList></SerializableXProject>",
         "SerializableXProject\nelementList.count=1\nelementList[0].configID=null\n"
         "elementList[0].productReference=null\nelementList[0].modifications=null\n"
         "elementList[0].scene.pos=2 0 0\nelementList[0].scene.rot=0 0 0\nelementList[0].scene.scale=1 1 1\n"
         "elementList[0].scene.isVisible=true\nbgData=null\n"},
        {"unknown elements at any depth, fields in another order, a repeated scalar keeps the first "
         "value and a repeated array the last",
         "<SerializableXProject><extra><elementList /></extra><elementList><unknown>1</unknown>"
         "<SerlializableModifiedElement><productReference>B</productReference><configID>first</configID>"
         "<configID>second</configID><modifications><idList><string>old</string></idList>"
         "<idList><string>a</string><int>3</int><string>b</string></idList><note /></modifications>"
         "</SerlializableModifiedElement><SerlializableModifiedElement xsi:nil=\"true\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" /></elementList>"
         "<bgData><isVisible>0</isVisible><scale><y>3</y></scale></bgData></SerializableXProject>",
         "SerializableXProject\nelementList.count=2\nelementList[0].configID=\"first\"\n"
         "elementList[0].productReference=\"B\"\nelementList[0].modifications.idList.count=2\n"
         "elementList[0].modifications.idList[0]=\"a\"\nelementList[0].modifications.idList[1]=\"b\"\n"
         "elementList[0].modifications.valuesList=null\nelementList[0].scene=null\nelementList[1]=null\n"
         "bgData.pos=0 0 0\nbgData.rot=0 0 0\nbgData.scale=0 3 0\nbgData.isVisible=false\n"},
        {"texts with control characters, quotes and backslashes dump escaped",
         "<SerializableXProject><elementList><SerlializableModifiedElement><configID>a\\b\"c\td&#1;e&#x85;"
         "</configID></SerlializableModifiedElement></elementList></SerializableXProject>",
         "SerializableXProject\nelementList.count=1\nelementList[0].configID=\"a\\\\b\\\"c\\td\\u0001e\\u0085\"\n"
         "elementList[0].productReference=null\nelementList[0].modifications=null\nelementList[0].scene=null\n"
         "bgData=null\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SerializableXProject project = ReadOrFail(c.xml);
        // The whole dump is compared, so a field that is added, dropped or moved fails here even
        // if the values are right.
        EXPECT_EQ(Configurator::ProjectDump::Dump(project), c.dump);
        // What we write of it reads back to the same dump.
        EXPECT_EQ(Configurator::ProjectDump::Dump(ReadOrFail(project.ToText())), c.dump);
    }
}

// The result has three outcomes: a project, no project with an error, or no project with an empty
// error when the root is another record or in another namespace. A caller can't take an empty
// error for success.
TEST(ProjectFileTest, RefusesBadValuesAndGivesNoneForAnotherRecord) {
    // A comma is no decimal sign, 1E+39 lies beyond the largest 32-bit float (about 3.4E+38), and
    // "True" fails for its capital. Elements are numbered from 0 in messages, so the fault in the
    // second record is reported as "element 1".
    const struct {
        std::string xml;
        const char* error;  // empty: another record, no error
    } cases[] = {
        {"<SerializableXProject><bgData><pos><x>1,5</x></pos></bgData></SerializableXProject>", "not a number"},
        {"<SerializableXProject><bgData><pos><x>1E+39</x></pos></bgData></SerializableXProject>", "not a number"},
        {"<SerializableXProject><bgData><isVisible>True</isVisible></bgData></SerializableXProject>", "not a boolean"},
        {"<SerializableXProject><elementList><SerlializableModifiedElement /><SerlializableModifiedElement>"
         "<scene><rot><y></y></rot></scene></SerlializableModifiedElement></elementList></SerializableXProject>",
         "element 1: <rot><y> is not a number"},
        {"<SerializableXProject><elementList>", "well-formed"},
        {"<XProduct><name>P</name></XProduct>", ""},
        {"<SerializableXProject xmlns=\"urn:other\" />", ""},
        // The element record keeps its historical spelling; the corrected one is an unknown element.
        {"<SerializableXProject><elementList><SerializableModifiedElement /></elementList></SerializableXProject>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto read = SerializableXProject::LoadFromText(c.xml);
        // A null error marks a text that must read. This has to come before the test of *c.error
        // below, which would dereference the null.
        if (c.error == nullptr) {
            // ASSERT and not EXPECT, because the next line dereferences the project.
            ASSERT_TRUE(read.project);
            // A list element whose children are all unknown gives an empty list, not the null list
            // of a file without <elementList>.
            EXPECT_EQ(read.project->elementList->size(), 0u);
            continue;
        }
        EXPECT_FALSE(read.project);
        // For a real error a part of the message is enough, so its wording around that part may
        // change.
        if (*c.error == '\0') EXPECT_EQ(read.error, "");
        else EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

}  // namespace
