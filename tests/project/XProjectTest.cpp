// The element set of a project: its registry, its conversion to the file form, and saving and
// loading its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/TestSupport.h"
#include "project/XProject.h"

namespace {

using Configurator::ModifiedElement;
using Configurator::ProjectFileError;
using Configurator::SceneData;
using Configurator::XProject;

ModifiedElement Element(const std::string& id, const std::string& reference) {
    ModifiedElement element;
    element.configID = id;
    element.productReference = reference;
    return element;
}

bool IsNewId(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (id[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
        if (!dash && std::isupper(static_cast<unsigned char>(id[i]))) return false;
    }
    return id != XProject::kEmptyGuid;
}

TEST(XProjectTest, ElementsWithoutAnIdGetANewOneAndAreAppended) {
    for (const char* noId : {"", "-1", "00000000-0000-0000-0000-000000000000"}) {
        SCOPED_TRACE(noId);
        XProject project;
        project.RegisterElement(Element("kept", "A"));
        const std::string id = project.RegisterElement(Element(noId, "B"));
        EXPECT_TRUE(IsNewId(id)) << id;
        ASSERT_EQ(project.elementList.size(), 2u);
        EXPECT_EQ(project.elementList[1].configID, id);
        EXPECT_EQ(project.elementList[1].productReference, "B");
    }
}

TEST(XProjectTest, AnElementWithAnIdReplacesItsRecordInPlace) {
    XProject project;
    const std::string first = project.RegisterElement(Element("-1", "A"));
    const std::string second = project.RegisterElement(Element("-1", "B"));
    EXPECT_NE(first, second);
    ModifiedElement changed = Element(first, "A2");
    changed.modifications.Register("Couleur@Z#All", "RAL 7016");
    EXPECT_EQ(project.RegisterElement(changed), first);
    ASSERT_EQ(project.elementList.size(), 2u);
    EXPECT_EQ(project.elementList[0].productReference, "A2");
    EXPECT_EQ(project.elementList[0].modifications.idList, std::vector<std::string>{"Couleur@Z#All"});
    // The whole record is replaced: a scene it had is gone when the new record has none.
    EXPECT_FALSE(project.elementList[0].scene);
    // An id the set does not hold yet is appended as it is.
    EXPECT_EQ(project.RegisterElement(Element("from-elsewhere", "C")), "from-elsewhere");
    EXPECT_EQ(project.elementList.size(), 3u);
}

TEST(XProjectTest, NewIdsDiffer) {
    std::set<std::string> ids;
    for (int i = 0; i < 1000; ++i) ids.insert(XProject::GetNewConfigID());
    EXPECT_EQ(ids.size(), 1000u);
}

TEST(XProjectTest, AnEmptyProjectIsWrittenAsAnEmptyListWithoutBackground) {
    const std::string text = XProject{}.ConvertToSerializableClass().ToText();
    EXPECT_NE(text.find("\n  <elementList />\n</SerializableXProject>"), std::string::npos) << text;
    EXPECT_EQ(text.find("bgData"), std::string::npos);
}

TEST(XProjectTest, SavesAndLoadsElementsScenesAndBackground) {
    TestSupport::TempDir folder;
    const std::string path = (folder / "project.xml").string();
    XProject project;
    ModifiedElement gate = Element("-1", "PORTAIL_BATTANT_2V");
    gate.modifications.Register("Couleur@Z#All", "RAL 7016");
    gate.modifications.Register("$width", "3500");
    SceneData scene;
    scene.Set({0.1f, 0.0f, -2.25f}, {0.0f, 90.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false);
    gate.scene = scene;
    project.RegisterElement(gate);
    project.RegisterElement(Element("-1", "MURET d'été"));
    SceneData background;
    background.Set({512.0f, 384.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.25f, 1.25f, 1.0f}, true);
    project.bgData = background;

    project.Save(path);
    const XProject back = XProject::Load(path);
    ASSERT_EQ(back.elementList.size(), 2u);
    EXPECT_EQ(back.elementList[0].configID, project.elementList[0].configID);
    EXPECT_EQ(back.elementList[0].modifications.idList, project.elementList[0].modifications.idList);
    EXPECT_EQ(back.elementList[0].modifications.valuesList, project.elementList[0].modifications.valuesList);
    ASSERT_TRUE(back.elementList[0].scene);
    EXPECT_EQ(back.elementList[0].scene->pos.x, 0.1f);
    EXPECT_FALSE(back.elementList[0].scene->isVisible);
    EXPECT_EQ(back.elementList[1].productReference, "MURET d'été");
    EXPECT_FALSE(back.elementList[1].scene);
    ASSERT_TRUE(back.bgData);
    EXPECT_EQ(back.bgData->rot.z, 90.0f);
    // Saved again over the first file, with no temporary file left beside it.
    project.elementList.pop_back();
    project.Save(path);
    EXPECT_EQ(XProject::Load(path).elementList.size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(XProjectTest, AFailedSaveThrowsNamingTheFileAndKeepsThePreviousOne) {
    TestSupport::TempDir folder;
    XProject project;
    project.RegisterElement(Element("-1", "A"));
    const std::string missingFolder = (folder / "missing" / "project.xml").string();
    try {
        project.Save(missingFolder);
        FAIL() << "saved into a missing folder";
    } catch (const ProjectFileError& error) {
        EXPECT_NE(std::string(error.what()).find(missingFolder), std::string::npos) << error.what();
    }
    // A destination that cannot be replaced (a folder with content of that name): the write
    // fails at the last step and what was there stays.
    const auto blocked = folder / "blocked.xml";
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_THROW(project.Save(blocked.string()), ProjectFileError);
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
}

TEST(XProjectTest, AMissingOrDamagedFileThrowsNamingTheFile) {
    TestSupport::TempDir folder;
    const auto damaged = folder / "project.xml";
    TestSupport::WriteTextFile(damaged, "<SerializableXProject><elementList><SerlializableModifiedElement>");
    const auto product = folder / "product.xml";
    TestSupport::WriteTextFile(product, "<XProduct />");
    for (const auto& path : {folder / "none.xml", damaged, product}) {
        try {
            XProject::Load(path.string());
            FAIL() << path;
        } catch (const ProjectFileError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

TEST(XProjectTest, LoadFromTextTrimsSurroundingWhiteSpace) {
    const XProject project = XProject::LoadFromText(
        "\n  \xEF\xBB\xBF<SerializableXProject><elementList><SerlializableModifiedElement><configID>x</configID>"
        "</SerlializableModifiedElement></elementList></SerializableXProject>\r\n ");
    ASSERT_EQ(project.elementList.size(), 1u);
    EXPECT_EQ(project.elementList[0].configID, "x");
    EXPECT_THROW(XProject::LoadFromText("  "), ProjectFileError);
}

}  // namespace
