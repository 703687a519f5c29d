// The elements of the open project: opening a project's element set, the element list, editing,
// cloning, deleting, and the selections replayed onto a loaded product.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "io/FileManager.h"
#include "io/Paths.h"
#include "platform/core/Runtime.h"
#include "product/ConfigurationData.h"
#include "project/ElementManager.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

using Configurator::ElementManager;
using Configurator::ModifiedElement;
using Quorvel::DynamicParameters::StringParameters;
using Quorvel::IO::AccessType;
using Quorvel::IO::FileManager;
using Quorvel::IO::Paths;
using Quorvel::IO::PresetPath;

// The tests drive one element manager as a session would: open a directory, then save, clone,
// delete or load elements. They compare the lists in memory, the project.xml read back from disk
// and the events recorded by listeners. The fixture puts the files below a temporary directory. A
// directory is set before elements are saved, because that choice decides which file is written.
// The last two tests work on parameter bags without a directory, and the replay test steps the
// runtime by hand to let time pass.
StringParameters Bag(const std::vector<std::pair<std::string, std::string>>& entries) {
    StringParameters bag;
    for (const auto& [id, value] : entries) bag.Register(id, value);
    return bag;
}

class ElementManagerTest : public testing::Test {
protected:
    ElementManagerTest() {
        // The object stays inactive while its components are added and their presets filled in, so
        // that activation finds complete settings. The step afterwards gives the components one
        // frame before a test begins.
        Engine::SceneObject* object = runtime.CreateObject("elements");
        object->SetActive(false);
        auto* paths = object->AddComponent<Paths>();
        paths->folderPresets = {{"projects", AccessType::SystemIO, PresetPath::Custom, (temp / "projects").string()},
                                {"arData", AccessType::SystemIO, PresetPath::Custom, (temp / "ar").string()}};
        auto* files = object->AddComponent<FileManager>();
        // The second entry of a file preset names a folder preset and has to match a key given
        // above: savedElement resolves below temp/projects, arElement below temp/ar.
        files->filePresets = {{"savedElement", "projects", "xml"}, {"arElement", "arData", "xml"}};
        manager = object->AddComponent<ElementManager>();
        manager->onLoad.AddListener([this](const std::string& reference) { loads.push_back(reference); });
        manager->onApplyModifier.AddListener(
            [this](const std::string& id, const std::string& value) { applied.emplace_back(id, value); });
        object->SetActive(true);
        runtime.Step(0.02f);
    }

    ModifiedElement Placed(const std::string& reference, float x) {
        ModifiedElement element;
        // No saved element has this id, so SaveElement adds a record; callers go on with the id it
        // returns.
        element.configID = "-1";
        element.productReference = reference;
        element.modifications.Register("Couleur@Z#All", "RAL 7016");
        Configurator::SceneData scene;
        scene.pos.x = x;
        element.scene = scene;
        return element;
    }

    TestSupport::TempDir temp;
    Engine::Runtime runtime;
    ElementManager* manager = nullptr;
    std::vector<std::string> loads;
    std::vector<std::pair<std::string, std::string>> applied;
};

TEST_F(ElementManagerTest, AProjectWithoutElementFileGetsOneHoldingAnEmptySet) {
    EXPECT_EQ(ElementManager::instance, manager);
    EXPECT_EQ(ElementManager::baseInstance, manager);
    manager->SetElementDirectory("Cour");
    const fs::path file = temp / "projects" / "Cour" / "project.xml";
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(Configurator::XProject::Load(file.string()).elementList.empty());
    EXPECT_EQ(manager->elementDirectory, "Cour");
}

TEST_F(ElementManagerTest, SavesClonesAndDeletesElementsInTheProjectFile) {
    manager->SetElementDirectory("Cour");
    const std::string id = manager->SaveElement(Placed("Portail/Prestige/Battant", 2.5f));
    const auto clone = manager->CloneElement(id);
    ASSERT_TRUE(clone);
    EXPECT_NE(*clone, id);
    ASSERT_EQ(manager->savedElements.elementList.size(), 2u);
    // This reference points into the element list and is valid only until the list changes, so the
    // copy is checked before the deletions below.
    const ModifiedElement& copy = manager->savedElements.elementList[1];
    // Cloning moves the copy one unit along x: 2.5 + 1 = 3.5. Both values are exact in a float, so
    // plain equality works.
    EXPECT_EQ(copy.scene->pos.x, 3.5f);
    EXPECT_EQ(copy.modifications.GetByID("Couleur@Z#All"), "RAL 7016");
    // One entry per element: two elements of the same product list its reference twice.
    EXPECT_EQ(manager->availableElements, (std::vector<std::string>{"Portail/Prestige/Battant", "Portail/Prestige/Battant"}));
    // CloneElement wants an element id. A product reference is none, even when saved elements use
    // it, and gives an empty result.
    EXPECT_FALSE(manager->CloneElement("Portail/Prestige/Battant"));

    const std::string file = (temp / "projects" / "Cour" / "project.xml").string();
    EXPECT_EQ(Configurator::XProject::Load(file).elementList.size(), 2u);
    manager->DeleteElement(id);  // no dialog wired: nothing is deleted
    EXPECT_EQ(manager->savedElements.elementList.size(), 2u);
    manager->DeleteElementConfirmed(id);
    manager->DeleteElementConfirmed("not-an-element");
    EXPECT_EQ(Configurator::XProject::Load(file).elementList.size(), 1u);
    EXPECT_EQ(manager->savedElements.elementList[0].configID, *clone);
}

TEST_F(ElementManagerTest, ADamagedElementFileRaisesAndKeepsTheOpenSet) {
    manager->SetElementDirectory("Cour");
    manager->SaveElement(Placed("Portail", 0.0f));
    fs::create_directories(temp / "projects" / "Abime");
    const fs::path damaged = temp / "projects" / "Abime" / "project.xml";
    // Both tags stay open, so parsing fails on a file that exists. A missing file is the other
    // case: there a new, empty set is created.
    TestSupport::WriteTextFile(damaged, "<SerializableXProject><elementList>");
    try {
        manager->SetElementDirectory("Abime");
        FAIL() << "a damaged file opened";
    } catch (const Configurator::ProjectFileError& error) {
        EXPECT_NE(std::string(error.what()).find(damaged.string()), std::string::npos) << error.what();
    }
    // The load must fail before the manager takes anything over: directory, elements and list
    // still describe Cour.
    EXPECT_EQ(manager->elementDirectory, "Cour");
    EXPECT_EQ(manager->savedElements.elementList.size(), 1u);
    EXPECT_EQ(manager->availableElements.size(), 1u);
}

TEST_F(ElementManagerTest, TheAugmentedRealitySetIsSavedToTheFileItWasReadFrom) {
    manager->SetElementDirectory(ElementManager::kArDirectory);
    manager->SaveElement(Placed("Portail", 0.0f));
    EXPECT_EQ(Configurator::XProject::Load((temp / "ar" / "project.xml").string()).elementList.size(), 1u);
    // A save that went through the project preset would leave its file here.
    EXPECT_FALSE(fs::exists(temp / "projects" / "project.xml"));
}

TEST_F(ElementManagerTest, LoadingAReferenceEditsASavedElementOrStartsANewProduct) {
    auto* configuration = runtime.CreateObject("configuration")->AddComponent<Configuration::ConfigurationData>();
    manager->SetElementDirectory("Cour");
    const std::string id = manager->SaveElement(Placed("Portail/Prestige", 0.0f));
    manager->LoadElement(id);
    EXPECT_EQ(manager->activeIndex, 0);
    EXPECT_EQ(manager->activeGUID, id);
    EXPECT_EQ(manager->userConfigModifiers.GetByID("Couleur@Z#All"), "RAL 7016");
    // The record being edited carries the element's own id, so saving it replaces the element.
    ASSERT_TRUE(configuration->activeProduct);
    EXPECT_EQ(configuration->activeProduct->configID, id);
    EXPECT_EQ(manager->SaveElement(*configuration->activeProduct), id);
    EXPECT_EQ(manager->savedElements.elementList.size(), 1u);
    const std::string unknownGuid = "0f6c2a1e-5d4b-4c3a-9b8e-7f6a5b4c3d2e";
    // An id that is not in the set is passed on as a product reference. Index -1, the empty GUID
    // and the cleared modifiers keep selections of the element edited before out of the new
    // product.
    manager->LoadElement(unknownGuid);
    EXPECT_EQ(manager->activeIndex, -1);
    EXPECT_EQ(manager->activeGUID, Configurator::XProject::kEmptyGuid);
    EXPECT_TRUE(manager->userConfigModifiers.idList.empty());
    EXPECT_EQ(loads, (std::vector<std::string>{"Portail/Prestige", unknownGuid}));
    manager->UnloadActiveElement();
    // Unloading is announced as a load of the empty reference.
    EXPECT_EQ(loads.back(), "");
}

TEST_F(ElementManagerTest, TheElementListCarriesTheReferenceParts) {
    const struct {
        const char* reference;
        std::vector<std::string> ids;
    } cases[] = {
        {"Portail/Prestige/Battant", {"configID", "productReference", "type", "gamme", "modele"}},
        {"Cloture\\Essentiel", {"configID", "productReference", "type", "gamme"}},
        {"Muret", {"configID", "productReference", "type"}},
    };
    // The reference is split at either kind of slash, and a part adds its id only when present:
    // Cloture\Essentiel has two parts and gets type and gamme, but no modele.
    for (const auto& c : cases) {
        ModifiedElement element;
        element.configID = "id";
        element.productReference = c.reference;
        EXPECT_EQ(ElementManager::ElementParameters(element).idList, c.ids) << c.reference;
    }
}

TEST_F(ElementManagerTest, ReplaysDefaultsThenSavedSelections) {
    manager->defaultEditorBaseModifiers = Bag({{"formes", "Droit"}});
    // An override of an id the defaults lack adds nothing; an empty override removes the default.
    manager->defaultOverrideModifiers.idList = {"absent", "remplissage"};
    manager->defaultOverrideModifiers.valuesList = {"x", ""};
    StringParameters saved = Bag({{"$width", "3000"}, {"coloris@Z#All", "RAL 9016"}});
    manager->RegisterUserConfigModifiers(&saved);
    // Editor defaults win over the database: formes stays Droit instead of Cintre. coloris has no
    // editor default and is taken over, while remplissage is dropped by its empty override.
    manager->RegisterDbElementModifiers(Bag({{"formes", "Cintre"}, {"coloris", "RAL 7016"}, {"remplissage", "Lames"}}));
    EXPECT_EQ(manager->defaultOnloadModifiers.idList, (std::vector<std::string>{"formes", "coloris"}));
    EXPECT_EQ(manager->defaultOnloadModifiers.GetByID("formes"), "Droit");
    // Defaults go first, then the saved selections. The plain coloris default is left out because
    // the saved coloris@Z#All covers it, so RAL 7016 is not applied.
    const std::vector<std::pair<std::string, std::string>> pass{
        {"formes", "Droit"}, {"$width", "3000"}, {"coloris@Z#All", "RAL 9016"}};
    EXPECT_EQ(applied, pass);
    // The second pass comes a second later, over the list as it is then.
    runtime.Step(0.5f);
    EXPECT_EQ(applied.size(), 3u);
    manager->onloadModifiersToApply.Register("$height", "1600");
    runtime.Step(0.6f);
    // 0.5 + 0.6 = 1.1 seconds have passed, so the second pass has run: 3 + 4 = 7 calls, with the
    // added $height last.
    ASSERT_EQ(applied.size(), 7u);
    EXPECT_EQ(applied.back(), (std::pair<std::string, std::string>{"$height", "1600"}));
    runtime.Step(2.0f);
    EXPECT_EQ(applied.size(), 7u);
}

}  // namespace
