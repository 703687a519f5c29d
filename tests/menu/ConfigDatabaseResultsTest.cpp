// The configuration menu on a small catalogue: levels, commands, dependencies, groups,
// availability, defaults, the compatibility check, and malformed menu data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "MenuCatalogue.h"
#include "MenuTestScene.h"
#include "catalogue/Query.h"
#include "menu/ActiveElements.h"
#include "menu/ConfigDatabaseResults.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/database/SqliteConnection.h"
#include "support/TestSupport.h"

using Engine::Log::Level;
using Quorvel::DynamicParameters::StringListParameters;
using Quorvel::DynamicParameters::StringParameters;
using Rows = std::vector<StringParameters>;

namespace {

// Paths: forms end at level 1, colours at level 2 (the wood colours depend on the form), strips at
// level 3, the infill per zone at level 2, panel samples from a table at level 2; "Unique" offers
// one option only.
const char* const kCatalogue = R"(
INSERT INTO T_CONFIGMENU (id, NIV0, NIV1, NIV2, NIV3, COMMAND, DEPENDENCY) VALUES
  ('M1', 'Formes', 'CMD', NULL, NULL, '@GetFrom(SELECTION,formes)', 'modele'),
  ('M2', 'Couleurs', 'RAL', 'CMD', NULL, '@GetFrom(SELECTION,coloris.StartsWith(RAL))', 'modele'),
  ('M3', 'Couleurs', 'Bois', 'CMD', NULL, '@GetFrom(SELECTION,coloris.StartsWith(bois))', 'modele, formes'),
  ('M4', 'Finitions', 'Entre', 'Alu', 'CMD', '@GetFrom(SELECTION,entreLames)', NULL),
  ('M5', 'Remplissage', '@GetAvailableZones', 'CMD', NULL, '@GetFrom(SELECTION,toles)', 'modele'),
  ('M6', 'Nuancier', 'Alu', 'CMD', NULL, '@GetFrom(T_LAMES,lames.Like(famille=@NIV1))', NULL),
  ('M7', 'Unique', 'CMD', NULL, NULL, '@GetFrom(SELECTION,lames)', NULL);
INSERT INTO T_PRODUCTLINES (type, gamme, modele, coloris, formes, toles, lames, entreLames) VALUES
  ('Portail', 'Alu', 'P1', 'RAL_STD, bois_chene, bois_noyer', 'EA, AA', 'PLEINES, tp_ronds', 'lame_a', 'alu_b, alu_a'),
  ('Portail', 'Alu', 'P1', 'RAL_STD', 'GA, AA', 'tal_lisse', 'lame_a', 'alu_a');
INSERT INTO T_GROUPS (grp, ref) VALUES
  ('RAL_STD', 'RAL9016'), ('RAL_STD', 'RAL7016'), ('RAL_STD', 'RAL3004'),
  ('PLEINES', 'tal_lisse'), ('PLEINES', 'tal_martelee');
INSERT INTO T_LAMES (lames, famille) VALUES ('lame_x', 'Alu'), ('lame_y', 'Alu'), ('lame_z', 'Bois');
INSERT INTO T_TRAD (id, Dispo) VALUES
  ('[NIV1]AA', '2'), ('[NIV1]EA', '2'), ('[NIV1]GA', '2'), ('[NIV1]lame_a', '2'),
  ('[NIV2]RAL9016', '2'), ('[NIV2]RAL7016', '2'), ('[NIV2]RAL3004', '1'),
  ('[NIV2]bois_chene', '2'), ('[NIV2]bois_noyer', '2'),
  ('[NIV2]tal_lisse', '2'), ('[NIV2]tal_martelee', '2'), ('[NIV2]tp_ronds', '0'),
  ('[NIV3]alu_a', '2'), ('[NIV3]alu_b', '2');
)";

class ConfigMenuTest : public testing::Test {
protected:
    void SetUp() override {
        connection = MenuTests::OpenMenuCatalogue(dir / "menu.db", kCatalogue);
        Engine::SceneObject* object = Engine::CreateObject("Menu");
        active = object->AddComponent<ActiveElements>();
        menu = object->AddComponent<ConfigDatabaseResults>();
        menu->CancelCall("InitView");
        menu->availableZones = [] { return std::vector<std::string>{"Z#1", "Z#2", "Z#All"}; };
        menu->onMenuCommandUpdate.AddPersistentListener([this](const std::string& sql) {
            requests.push_back(sql);
            Quorvel::Database::Query query(sql);
            menu->SetUpdateFromDB(query.GetResults());
        });
        menu->onRootMenuUpdate.AddPersistentListener([this](Rows& rows) { root = rows; });
        menu->onMenuContentUpdate.AddPersistentListener([this](Rows& rows) { level = rows; });
        menu->onMenuIDChange.AddPersistentListener([this](const std::string& id) { levelID = id; });
        menu->onHierarchyChange.AddPersistentListener([this](std::vector<std::string>& path) { hierarchy = path; });
        menu->onSelectedItem.AddPersistentListener([this](const std::string& id, const std::string& value) {
            sent.emplace_back(id, value);
            // The product records the choice; the menu's dependencies read it from there.
            current.Register(id, value, true);
            active->SetContent(current);
        });
        menu->onDefaultConfiguration.AddPersistentListener([this](StringParameters& defaults) { defaultSends.push_back(defaults); });
        menu->onAutoCorrectRequest.AddPersistentListener([this](const std::string&) { ++correctionRequests; });
    }

    void LoadProduct() {
        Quorvel::Database::Query lines("SELECT * FROM T_PRODUCTLINES WHERE modele = 'P1'");
        menu->SetDBResults(lines.GetResults());
        current.Register("modele", "P1", true);
        active->SetContent(current);
        menu->InitView();
    }

    static std::vector<std::string> Values(const Rows& rows, const std::string& id) {
        std::vector<std::string> values;
        for (const StringParameters& row : rows) values.push_back(row.GetByID(id));
        return values;
    }
    // The entry `value` of the shown level, as the list groups it.
    Rows Entry(const Rows& rows, const std::string& id, const std::string& value) {
        for (const Rows& group : ConfigDatabaseResults::GroupByID(id, rows))
            if (!group.empty() && group.front().GetByID(id) == value) return group;
        ADD_FAILURE() << "no entry " << value << " under " << id;
        return {};
    }
    void Pick(const std::string& value) { menu->NextLevel(Entry(level, levelID, value)); }

    MenuScene scene;
    TestSupport::TempDir dir;
    Engine::Log::Capture capture;
    std::shared_ptr<Engine::SqliteConnection> connection;
    ActiveElements* active = nullptr;
    ConfigDatabaseResults* menu = nullptr;
    StringListParameters current;
    std::vector<std::string> requests;
    Rows root, level;
    std::string levelID;
    std::vector<std::string> hierarchy;
    std::vector<std::pair<std::string, std::string>> sent;
    std::vector<StringParameters> defaultSends;
    int correctionRequests = 0;
};

TEST_F(ConfigMenuTest, RootShowsThePathsWithMoreThanOneOption) {
    LoadProduct();
    EXPECT_EQ(requests.front(), "SELECT * FROM T_CONFIGMENU");
    // "Unique" has one option and is hidden; both colour rows count (the list groups them).
    EXPECT_EQ(Values(root, "NIV0"),
              (std::vector<std::string>{"Formes", "Couleurs", "Couleurs", "Finitions", "Remplissage", "Nuancier"}));
    // The product lines' range, type and model are the menu's first selections.
    EXPECT_EQ(*menu->selectedParameterList.GetByID("modele"), std::vector<std::string>{"P1"});
}

TEST_F(ConfigMenuTest, PathsEndAtTheirCmdLevelAndSendTheSelection) {
    LoadProduct();
    struct Case {
        std::vector<std::string> path;  // root entry, then the entries picked
        int maxLevel;
        std::string referenceID;
        std::vector<std::string> options;  // of the last level, in order
        std::string pick;
        std::pair<std::string, std::string> selection;
    };
    const std::vector<Case> cases = {
        // Each line's options sorted, not merged across lines: the list groups the repeats.
        {{"Formes"}, 1, "formes", {"AA", "EA", "AA", "GA"}, "GA", {"formes", "GA"}},
        // Groups expanded; RAL3004, only "available soon", is offered (its button shows it so).
        {{"Couleurs", "RAL"}, 2, "coloris", {"RAL3004", "RAL7016", "RAL9016", "RAL3004", "RAL7016", "RAL9016"}, "RAL7016",
         {"coloris", "RAL7016"}},
        {{"Finitions", "Entre", "Alu"}, 3, "entreLames", {"alu_a", "alu_b", "alu_a"}, "alu_b", {"entreLames", "alu_b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.front());
        menu->ResetLevel(c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i) Pick(c.path[i]);
        EXPECT_EQ(menu->maxLevel, c.maxLevel);
        EXPECT_EQ(menu->referenceID, c.referenceID);
        EXPECT_EQ(Values(level, levelID), c.options);
        sent.clear();
        Pick(c.pick);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front(), c.selection);
        EXPECT_EQ(menu->displayedMenuLevel, c.maxLevel) << "a pick at the last level stays there";
    }
}

TEST_F(ConfigMenuTest, RequestsQuoteTheChosenEntries) {
    LoadProduct();
    menu->ResetLevel("Formes");
    EXPECT_EQ(requests.back(), "SELECT * FROM T_CONFIGMENU WHERE(NIV0 LIKE 'Formes')");
    requests.clear();
    menu->menuHierarchy.Clear();
    menu->menuHierarchy.Register("NIV0", "l'arc");
    menu->menuHierarchy.Register("NIV1", "@GetAvailableZones");
    menu->menuHierarchy.Register("NIV2", "B");
    menu->GetUpdateFromDB();
    EXPECT_EQ(requests.back(), "SELECT * FROM T_CONFIGMENU WHERE(NIV0 LIKE 'l''arc') AND (NIV2 LIKE 'B')");
}

TEST_F(ConfigMenuTest, ZonesGiveOneEntryEachAndTheZoneGoesIntoTheSelection) {
    LoadProduct();
    menu->ResetLevel("Remplissage");
    EXPECT_EQ(Values(level, "NIV1"), (std::vector<std::string>{"Z#1", "Z#2", "Z#All"}));
    Pick("Z#1");
    // PLEINES expanded; the buttons show tp_ronds (code 0) as unavailable.
    EXPECT_EQ(Values(level, "NIV2"), (std::vector<std::string>{"tal_lisse", "tal_martelee", "tp_ronds", "tal_lisse"}));
    Pick("tal_martelee");
    menu->BackOneLevel();
    Pick("Z#All");
    Pick("tal_lisse");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::make_pair(std::string("toles@Z#1"), std::string("tal_martelee")));
    EXPECT_EQ(sent[1], std::make_pair(std::string("toles@Z#All"), std::string("tal_lisse")));
    EXPECT_EQ(*menu->selectedParameterList.GetByID("toles@Z#1"), std::vector<std::string>{"tal_martelee"});
    EXPECT_EQ(*menu->selectedParameterList.GetByID("toles"), std::vector<std::string>{"tal_lisse"});
}

TEST_F(ConfigMenuTest, TableCommandReadsTheRowsOfTheChosenFamily) {
    LoadProduct();
    menu->ResetLevel("Nuancier");
    Pick("Alu");
    EXPECT_EQ(levelID, "lames");
    EXPECT_EQ(Values(level, "lames"), (std::vector<std::string>{"lame_x", "lame_y"}));
    Pick("lame_y");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front(), std::make_pair(std::string("lames"), std::string("lame_y")));
    // Back to the table's own level (its path button): its rows are shown again as they were.
    level.clear();
    menu->BackToLevel(2);
    EXPECT_EQ(levelID, "lames");
    EXPECT_EQ(Values(level, "lames"), (std::vector<std::string>{"lame_x", "lame_y"}));
    EXPECT_EQ(hierarchy, (std::vector<std::string>{"Nuancier", "Alu"}));
}

TEST_F(ConfigMenuTest, ADependencyHidesAPathOnceAChoiceExcludesIt) {
    LoadProduct();
    menu->ResetLevel("Couleurs");
    EXPECT_EQ(Values(level, "NIV1"), (std::vector<std::string>{"RAL", "Bois"}));
    // GA is offered only by the line without wood colours.
    current.Register("formes", "GA", true);
    active->SetContent(current);
    menu->ResetLevel("Couleurs");
    EXPECT_EQ(Values(level, "NIV1"), (std::vector<std::string>{"RAL"}));
}

TEST_F(ConfigMenuTest, DefaultsAreSentOnceWithTheFirstOptionOfEachPath) {
    LoadProduct();
    ASSERT_EQ(defaultSends.size(), 1u);
    const StringParameters& defaults = defaultSends.front();
    EXPECT_EQ(defaults.GetByID("formes"), "EA");
    EXPECT_EQ(defaults.GetByID("coloris"), "RAL9016");
    // A path with a single option is hidden but still gives its default.
    EXPECT_EQ(defaults.GetByID("lames"), "lame_a");
    // The table command of the samples depends on the path: no default.
    EXPECT_FALSE(defaults.HasID("lames_x"));
    menu->InitView();
    menu->ResetLevel("Formes");
    EXPECT_EQ(defaultSends.size(), 1u);
}

TEST_F(ConfigMenuTest, GoingBackCutsThePathAndShowsTheStoredLevel) {
    LoadProduct();
    // Before any path the back operations only warn.
    menu->BackOneLevel();
    menu->BackToLevel(1);
    EXPECT_EQ(capture.CountContaining(Level::Warning, "nothing to go back to"), 2);

    menu->ResetLevel("Finitions");
    Pick("Entre");
    Pick("Alu");
    EXPECT_EQ(hierarchy, (std::vector<std::string>{"Finitions", "Entre", "Alu"}));
    menu->BackToLevel(1);
    EXPECT_EQ(hierarchy, (std::vector<std::string>{"Finitions"}));
    EXPECT_EQ(menu->displayedMenuLevel, 1);
    EXPECT_EQ(Values(level, "NIV1"), (std::vector<std::string>{"Entre"}));
    // Back from level 1 is the root again, with the root rows last sent.
    root.clear();
    menu->BackOneLevel();
    EXPECT_EQ(menu->displayedMenuLevel, 0);
    EXPECT_TRUE(hierarchy.empty());
    EXPECT_EQ(root.size(), 6u);
    menu->BackOneLevel();
    EXPECT_EQ(capture.CountContaining(Level::Warning, "nothing to go back to"), 3);
}

TEST_F(ConfigMenuTest, AConflictIsCorrectedAutomatically) {
    LoadProduct();
    menu->ResetLevel("Formes");
    Pick("GA");
    menu->CheckPreviouslyAppliedItemsForCompatibility("formes", "GA");
    EXPECT_EQ(correctionRequests, 0);
    scene.Step();
    // Wood is only offered with the forms EA and AA.
    menu->ResetLevel("Couleurs");
    current.Register("coloris", "bois_noyer", true);
    active->SetContent(current);
    menu->CheckPreviouslyAppliedItemsForCompatibility("coloris", "bois_noyer");
    ASSERT_EQ(correctionRequests, 1);
    EXPECT_EQ(menu->itemsToChangeAutoCorrect.GetByID("formes"), "GA");
    sent.clear();
    scene.Step();
    menu->ApplyAutoCorrectiveMeasuresForValidConfiguration();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front(), std::make_pair(std::string("formes"), std::string("EA")));
    // The correction's own selection coming back is not checked again.
    menu->CheckPreviouslyAppliedItemsForCompatibility("formes", "EA");
    EXPECT_EQ(correctionRequests, 1);
    EXPECT_TRUE(menu->activeAutoCorrect.empty());
}

TEST_F(ConfigMenuTest, AConflictIsRevertedToTheLastValidChoice) {
    LoadProduct();
    menu->ResetLevel("Formes");
    Pick("EA");
    menu->CheckPreviouslyAppliedItemsForCompatibility("formes", "EA");
    scene.Step();
    menu->ResetLevel("Formes");
    Pick("GA");
    // GA fits the second line only, which has no wood: the colour chosen before is kept valid
    // only by the first; coloris itself never makes a configuration invalid, so add a strip.
    menu->selectedParameterList.Register("entreLames", "alu_b", true);
    menu->CheckPreviouslyAppliedItemsForCompatibility("formes", "GA");
    ASSERT_EQ(correctionRequests, 1);
    EXPECT_EQ(menu->revertID, "formes");
    EXPECT_EQ(menu->revertValue, "EA");
    sent.clear();
    menu->RevertToValidConfiguration();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front(), std::make_pair(std::string("formes"), std::string("EA")));
    EXPECT_EQ(*menu->selectedParameterList.GetByID("formes"), std::vector<std::string>{"EA"});
    // A second request in the same frame is refused.
    menu->CheckPreviouslyAppliedItemsForCompatibility("entreLames", "alu_a");
    EXPECT_TRUE(capture.Has(Level::Warning, "COMPATIBILITY CHECK REQUEST ALREADY PROCCESSED FOR THIS FRAME"));
}

TEST_F(ConfigMenuTest, TheReferenceLineIsTheOneWithTheMostConflicts) {
    LoadProduct();
    // Three lines, none valid: with 1, 3 and 3 invalid selections the second is the reference.
    std::vector<StringParameters> lines(3);
    for (StringParameters& line : lines) line.Register("modele", "P1");
    lines[0].Register("formes", "AA");
    lines[0].Register("toles", "x");
    lines[0].Register("lames", "y");
    lines[1].Register("formes", "EA");
    lines[1].Register("toles", "t2");
    lines[1].Register("lames", "l2");
    lines[2].Register("formes", "GA");
    lines[2].Register("toles", "t3");
    lines[2].Register("lames", "l3");
    menu->SetDBResults(lines);
    menu->selectedParameterList.Register("formes", "DA", true);
    menu->selectedParameterList.Register("toles", "x", true);
    menu->selectedParameterList.Register("lames", "y", true);
    menu->CheckPreviouslyAppliedItemsForCompatibility("formes", "DA");
    ASSERT_EQ(correctionRequests, 1);
    EXPECT_EQ(menu->itemsToChangeAutoCorrect.idList, (std::vector<std::string>{"formes", "toles", "lames"}));
    EXPECT_EQ(*menu->dbFilteredAutoCorrect.GetByID("formes"), std::vector<std::string>{"EA"});
}

TEST_F(ConfigMenuTest, MalformedMenuDataWarnsAndTheRestWorks) {
    connection->Close();
    MenuTests::OpenMenuCatalogue(dir / "bad.db", std::string(kCatalogue) + R"(
INSERT INTO T_CONFIGMENU (id, NIV0, NIV1, NIV2, COMMAND, DEPENDENCY) VALUES
  ('B1', 'Formes', NULL, 'CMD', '@GetFrom(SELECTION,formes)', NULL),
  ('B2', 'Formes', 'CMD', NULL, '@Explode(formes)', NULL),
  ('B3', 'Nuancier', 'Alu', 'CMD', '@GetFrom(T_LAMES,lames.Like(famille=@NIV4))', NULL),
  ('B4', 'Nuancier', 'Alu', 'CMD', '@GetFrom(T_LAMES;DROP,lames.Like(famille=x))', NULL),
  ('B5', 'Groupe', 'CMD', NULL, '@GetFrom(SELECTION,toles)', NULL);
INSERT INTO T_GROUPS (grp, ref) VALUES ('tal_lisse', 'tal_lisse'), ('tal_lisse', 'tal_brut'),
  ('CYCLE_A', 'CYCLE_B'), ('CYCLE_B', 'CYCLE_A'), ('CYCLE_B', 'tal_lisse');
INSERT INTO T_TRAD (id, Dispo) VALUES ('[NIV1]tal_brut', '2'), ('[NIV1]tp_ronds', '2'), ('[NIV1]tal_martelee', '2');
)");
    LoadProduct();
    menu->ResetLevel("Formes");
    EXPECT_TRUE(capture.CountContaining(Level::Warning, "Menu row id=B1 has no entry at level 1") > 0);
    EXPECT_TRUE(capture.CountContaining(Level::Warning, "Menu row id=B2 has a command of an unknown form") > 0);
    EXPECT_EQ(Values(level, "NIV1"), (std::vector<std::string>{"AA", "EA", "AA", "GA"}));
    menu->ResetLevel("Nuancier");
    Pick("Alu");
    EXPECT_TRUE(capture.CountContaining(Level::Warning, "Menu row id=B3 refers to @NIV4, a level not chosen") > 0);
    EXPECT_TRUE(capture.CountContaining(Level::Error, "T_LAMES;DROP") > 0);
    EXPECT_EQ(Values(level, "lames"), (std::vector<std::string>{"lame_x", "lame_y"}));
    // A group that lists itself keeps its other members.
    menu->ResetLevel("Groupe");
    EXPECT_TRUE(capture.CountContaining(Level::Warning, "Group tal_lisse lists itself") > 0);
    EXPECT_EQ(Values(level, "NIV1"), (std::vector<std::string>{"tal_lisse", "tal_martelee", "tp_ronds", "tal_brut"}));
    // A cycle of groups is expanded one level, with a warning naming the groups.
    EXPECT_EQ(menu->CheckForGroups({"CYCLE_A"}), std::vector<std::string>{"CYCLE_B"});
    EXPECT_EQ(capture.CountContaining(Level::Warning, "Group CYCLE_A lists the group CYCLE_B as a member"), 1);
}

TEST_F(ConfigMenuTest, NoProductLinesWarnAndOfferNothing) {
    menu->SetDBResults({});
    EXPECT_TRUE(capture.CountContaining(Level::Warning, "No product lines") > 0);
    menu->InitView();
    // Only the path of a table command, which does not read the lines, is left.
    EXPECT_EQ(Values(root, "NIV0"), std::vector<std::string>{"Nuancier"});
    ASSERT_EQ(defaultSends.size(), 1u);
    EXPECT_TRUE(defaultSends.front().idList.empty());
}

TEST_F(ConfigMenuTest, KeysWithQuotesAreBoundNotSpliced) {
    LoadProduct();
    const std::vector<std::string> options = {"x') OR ('1'='1", "AA"};
    std::vector<std::string> list = options;
    menu->FilterOnAvailability("", list, "NIV1");
    EXPECT_EQ(list, std::vector<std::string>{"AA"});
    EXPECT_EQ(menu->CheckForGroups({"RAL_STD' OR '1'='1"}), std::vector<std::string>{"RAL_STD' OR '1'='1"});
    // "@" and "DC%" values are never tested.
    std::vector<std::string> kept = {"@NIV1", "DC%SELECT", "RAL3004"};
    menu->FilterOnAvailability("", kept, "NIV2");
    EXPECT_EQ(kept, (std::vector<std::string>{"@NIV1", "DC%SELECT"}));
}

}  // namespace
