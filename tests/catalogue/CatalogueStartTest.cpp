// Start of the two connection components: first-start copy, later starts, forced copies, failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "catalogue/CatalogueReader.h"
#include "catalogue/Database.h"
#include "catalogue/DatabaseError.h"
#include "catalogue/GlobalDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/database/SqliteConnection.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/StorageRoots.h"
#include "support/TestSupport.h"
#include "TestCatalogue.h"

namespace fs = std::filesystem;
using Engine::Log::Level;
using MainDatabase = Quorvel::Database::Database;
using Quorvel::Database::DatabaseError;

namespace {

class CatalogueStartTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(shipped);
        Engine::StorageRoots::SetShippedAssetsRoot(shipped.string());
        Engine::StorageRoots::SetPersistentDataRoot(persistent.string());
        runtime = std::make_unique<Engine::Runtime>();
        Engine::FetchDelivery::Install(*runtime);
    }
    void TearDown() override {
        runtime.reset();
        Engine::StorageRoots::SetShippedAssetsRoot("");
        Engine::StorageRoots::SetPersistentDataRoot("");
    }

    // A catalogue whose T_TRAD_FR row "which" names where it comes from.
    static void WriteMarked(const fs::path& file, const std::string& mark) {
        CatalogueTests::WriteCatalogue(file, "INSERT INTO T_TRAD_FR VALUES ('which', '" + mark + "', NULL);");
    }
    MainDatabase* AddMain(std::vector<std::string> names, bool overwrite = false) {
        auto* component = Engine::CreateObject("catalogue")->AddComponent<MainDatabase>();
        component->dbNames = std::move(names);
        component->alwaysOverwriteDB = overwrite;
        return component;
    }
    ::Database* AddWidgets(std::vector<std::string> names, bool overwrite = false) {
        auto* component = Engine::CreateObject("widgets catalogue")->AddComponent<::Database>();
        component->dbNames = std::move(names);
        component->alwaysOverwriteDB = overwrite;
        return component;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Step(0.02f);
    }

    // Two slots, so that the start still has a name to open after its first fetch; meanwhile the
    // component's list is replaced. Each slot must open on the name the start began with.
    template <class Component>
    void StartKeepsItsNames(const std::string& prefix) {
        Component::db.assign(2, nullptr);
        const std::string first = prefix + "first.db";
        const std::string second = prefix + "second.db";
        WriteMarked(shipped / first, "first");
        WriteMarked(shipped / second, "second");
        Engine::CreateObject("catalogue")->AddComponent<Component>()->dbNames = {first, second};
        Frames(1);  // slot 0 waits for its fetch
        ASSERT_NE(Component::db[0], nullptr);
        EXPECT_FALSE(Component::db[0]->IsOpen());
        Component::dbFiles = {prefix + "other0.db", prefix + "other1.db"};
        Frames(6);
        for (int slot = 0; slot < 2; ++slot) {
            SCOPED_TRACE(slot);
            const auto& connection = Component::db[static_cast<std::size_t>(slot)];
            ASSERT_NE(connection, nullptr);
            ASSERT_TRUE(connection->IsOpen());
            EXPECT_EQ(connection->Path(), (persistent / (slot == 0 ? first : second)).string());
            EXPECT_EQ(Quorvel::Database::CatalogueReader::GetItem(connection.get(), "T_TRAD_FR", "id", "which", "name"),
                      slot == 0 ? "first" : "second");
        }
        EXPECT_FALSE(fs::exists(persistent / (prefix + "other1.db")));
    }

    static std::string MainMark() { return MainDatabase::GetItem("T_TRAD_FR", "id", "which", "name"); }
    static std::vector<std::string> FilesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    TestSupport::TempDir dir;
    fs::path shipped = dir / "shipped";
    fs::path persistent = dir / "data";
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Log::Capture capture;
};

TEST_F(CatalogueStartTest, FirstStartCopiesIntoSubFoldersAndOpens) {
    WriteMarked(shipped / "cat/fr/catalogue.db", "shipped");
    AddMain({"cat/fr/catalogue.db"});
    const std::string target = persistent.string() + "/cat/fr/catalogue.db";
    const std::string source = shipped.string() + "/cat/fr/catalogue.db";
    Frames(1);
    EXPECT_FALSE(MainDatabase::initialized);  // the fetch is delivered in a later frame
    Frames(2);
    ASSERT_TRUE(MainDatabase::initialized);
    EXPECT_EQ(MainMark(), "shipped");
    EXPECT_EQ(MainDatabase::log, "asset path is: " + source + "\nCopy database from streaminAssets to persistentDataPath: " +
                                     target + "\nDatabase created! filename: " + target);
    EXPECT_TRUE(capture.Has(Level::Info, "Trying to connect to " + target));
    EXPECT_EQ(capture.Count(Level::Info, target + " found"), 1);  // after the copy only
    EXPECT_TRUE(capture.Has(Level::Info, MainDatabase::log));
    std::vector<std::string> files = FilesIn(persistent / "cat/fr");  // no temporary file left
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"catalogue.db", "catalogue.db.shipped"}));
    EXPECT_EQ(MainDatabase::dbFiles, std::vector<std::string>{"cat/fr/catalogue.db"});
    EXPECT_NE(MainDatabase::instance, nullptr);
}

// The shipped catalogue is the one the copy holds: the copy is opened at once, nothing written.
TEST_F(CatalogueStartTest, LaterStartOpensThePersistentCopyWithoutCopying) {
    WriteMarked(shipped / "catalogue.db", "shipped");
    const std::string target = persistent.string() + "/catalogue.db";
    const struct {
        const char* name;
        bool firstStart;  // else: a copy of the shipped bytes made before stamps were kept
    } cases[] = {{"copied by a first start", true}, {"older copy without a stamp", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(persistent);
        if (c.firstStart) {
            AddMain({"catalogue.db"});
            Frames(3);
            ASSERT_TRUE(MainDatabase::initialized);
        } else {
            fs::create_directories(persistent);
            fs::copy_file(shipped / "catalogue.db", target);
        }
        MainDatabase::db.assign(1, nullptr);
        MainDatabase::initialized = false;
        capture.Clear();
        const auto written = fs::last_write_time(target);
        AddMain({"catalogue.db"});
        Frames(1);
        ASSERT_TRUE(MainDatabase::initialized);
        EXPECT_EQ(MainMark(), "shipped");
        EXPECT_EQ(MainDatabase::log, "Database created! filename:" + target);
        EXPECT_TRUE(capture.Has(Level::Info, target + " found"));
        EXPECT_EQ(capture.CountContaining(Level::Warning, ""), 0);
        EXPECT_EQ(capture.CountContaining(Level::Info, "differs from its copy"), 0);
        EXPECT_EQ(fs::last_write_time(target), written);
        // The stamp is what the next start compares with.
        std::vector<std::string> files = FilesIn(persistent);
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{"catalogue.db", "catalogue.db.shipped"}));
    }
}

// An update ships a different catalogue: the copy of the older one is replaced, once.
TEST_F(CatalogueStartTest, DifferentShippedCatalogueReplacesTheCopy) {
    const std::string target = persistent.string() + "/catalogue.db";
    const std::string source = shipped.string() + "/catalogue.db";
    const struct {
        const char* name;
        bool stamped;  // the old copy was made by a start that recorded its shipped file
        bool widgets;
    } cases[] = {{"stamped copy", true, false}, {"copy without a stamp", false, false}, {"widget connection", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(persistent);
        WriteMarked(shipped / "catalogue.db", "older");
        if (c.stamped) {
            AddMain({"catalogue.db"});
            Frames(3);
            ASSERT_EQ(MainMark(), "older");
        } else {
            WriteMarked(persistent / "catalogue.db", "older");
        }
        MainDatabase::db.assign(1, nullptr);
        ::Database::db.assign(1, nullptr);
        MainDatabase::initialized = false;
        capture.Clear();
        WriteMarked(shipped / "catalogue.db", "newer");
        if (c.widgets) {
            AddWidgets({"catalogue.db"});
        } else {
            AddMain({"catalogue.db"});
        }
        Frames(3);
        EXPECT_EQ(c.widgets ? ::Database::GetItem("T_TRAD_FR", "id", "which", "name") : MainMark(), "newer");
        EXPECT_EQ(capture.Count(Level::Info, "The shipped catalogue " + source + " differs from its copy " + target +
                                                 ": the copy is replaced"),
                  c.widgets ? 0 : 1);
        EXPECT_EQ(capture.CountContaining(Level::Warning, ""), 0);
        EXPECT_EQ(capture.CountContaining(Level::Error, ""), 0);
        // The next start finds the copy current.
        MainDatabase::db.assign(1, nullptr);
        capture.Clear();
        const auto written = fs::last_write_time(target);
        AddMain({"catalogue.db"});
        Frames(1);
        EXPECT_EQ(MainMark(), "newer");
        EXPECT_EQ(capture.CountContaining(Level::Info, "differs from its copy"), 0);
        EXPECT_EQ(fs::last_write_time(target), written);
    }
}

// The shipped file goes away or turns bad between the comparison and the copy: the older copy,
// untouched, serves the run; the next start tries again.
TEST_F(CatalogueStartTest, FailedReplacementKeepsTheOlderCopy) {
    const std::string target = persistent.string() + "/catalogue.db";
    const struct {
        const char* name;
        bool remove;  // else: overwritten with bytes that are no catalogue
    } cases[] = {{"shipped file removed", true}, {"shipped file damaged", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainDatabase::db.assign(1, nullptr);
        MainDatabase::initialized = false;
        capture.Clear();
        WriteMarked(persistent / "catalogue.db", "older");
        const std::string before = TestSupport::ReadTextFile(persistent / "catalogue.db");
        WriteMarked(shipped / "catalogue.db", "newer");
        AddMain({"catalogue.db"});
        Frames(1);  // compared, the fetch under way
        ASSERT_EQ(capture.CountContaining(Level::Info, "differs from its copy"), 1);
        if (c.remove) {
            fs::remove(shipped / "catalogue.db");
        } else {
            TestSupport::WriteTextFile(shipped / "catalogue.db", std::string(3000, 'x'));
        }
        Frames(3);
        ASSERT_TRUE(MainDatabase::initialized);
        EXPECT_EQ(MainMark(), "older");
        EXPECT_EQ(TestSupport::ReadTextFile(persistent / "catalogue.db"), before);
        EXPECT_EQ(capture.CountContaining(Level::Warning, "The catalogue copy " + target + " could not be replaced ("), 1);
        EXPECT_EQ(capture.CountContaining(Level::Error, ""), 0);
        EXPECT_EQ(MainDatabase::openingError, "");
        EXPECT_FALSE(fs::exists(persistent / "catalogue.db.shipped"));
    }
}

TEST_F(CatalogueStartTest, ForcedOverwriteReplacesThePersistentCopy) {
    WriteMarked(shipped / "catalogue.db", "shipped");
    WriteMarked(persistent / "catalogue.db", "persistent");
    AddMain({"catalogue.db"}, true);
    Frames(3);
    ASSERT_TRUE(MainDatabase::initialized);
    EXPECT_EQ(MainMark(), "shipped");
    std::vector<std::string> files = FilesIn(persistent);  // no temporary file left
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"catalogue.db", "catalogue.db.shipped"}));
}

TEST_F(CatalogueStartTest, ShippedFileThatCannotBeReadChangesNothing) {
    fs::create_directories(shipped / "folder.db");  // a folder cannot be read as a file
    const struct {
        const char* name;
    } cases[] = {{"missing.db"}, {"folder.db"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainDatabase::db.assign(1, nullptr);
        capture.Clear();
        WriteMarked(persistent / c.name, "persistent");
        const std::string before = TestSupport::ReadTextFile(persistent / c.name);
        AddMain({c.name}, true);
        Frames(3);
        EXPECT_FALSE(MainDatabase::initialized);
        EXPECT_EQ(MainDatabase::log, "asset path is: " + shipped.string() + "/" + c.name);
        EXPECT_EQ(capture.Lines().back().text, MainDatabase::log);
        // One error line with the fetch's own error text and both files.
        const std::string fetchError = Engine::Fetcher::FetchNow(shipped.string() + "/" + c.name).error;
        ASSERT_FALSE(fetchError.empty());
        const std::string line = "The catalogue " + persistent.string() + "/" + c.name + " is not open: the shipped file " +
                                 shipped.string() + "/" + c.name + " cannot be read (" + fetchError + ")";
        EXPECT_EQ(capture.Count(Level::Error, line), 1);
        EXPECT_EQ(capture.CountContaining(Level::Error, ""), 1);
        EXPECT_EQ(MainDatabase::openingError, line);
        EXPECT_EQ(TestSupport::ReadTextFile(persistent / c.name), before);  // the old copy is intact
        ASSERT_NE(MainDatabase::db[0], nullptr);
        EXPECT_FALSE(MainDatabase::db[0]->IsOpen());
        EXPECT_THROW(MainMark(), DatabaseError);
    }
}

TEST_F(CatalogueStartTest, ShippedFileThatIsNoCatalogueIsReportedInTheLog) {
    TestSupport::WriteTextFile(shipped / "catalogue.db", std::string(3000, 'x'));
    AddMain({"catalogue.db"});
    Frames(3);
    EXPECT_FALSE(MainDatabase::initialized);
    const std::string& log = MainDatabase::log;
    // Refused before it is copied.
    EXPECT_EQ(log.find("\nCopy database from streaminAssets to persistentDataPath: "), std::string::npos);
    EXPECT_FALSE(fs::exists(persistent / "catalogue.db"));
    EXPECT_NE(log.find("\nTest Fail with Exception "), std::string::npos);
    EXPECT_TRUE(log.ends_with("\n\n Did you copy test.db into StreamingAssets ?\n")) << log;
    EXPECT_EQ(log.find("Database created!"), std::string::npos);
}

// A damaged shipped catalogue: one error line at the start where it happens, naming the file
// and what is wrong, for either connection; nothing is copied, so a good copy is kept.
TEST_F(CatalogueStartTest, DamagedShippedCatalogueGivesOneErrorLineAtThisStart) {
    WriteMarked(dir / "whole.db", "whole");
    const std::string whole = TestSupport::ReadTextFile(dir / "whole.db");
    ASSERT_GT(whole.size(), 2048u);
    const std::string cut = whole.substr(0, whole.size() / 2 + 100);
    const struct {
        const char* name;
        std::string content;
        std::string problem;
    } cases[] = {
        {"empty.db", "", "is empty (0 bytes)"},
        {"random.db", std::string(3000, '\x5a'), "is not an SQLite database"},
        {"short.db", "SQLite format 3", "is not an SQLite database"},
        {"cut.db", cut, "is cut short (" + std::to_string(cut.size()) + " of " + std::to_string(whole.size()) + " bytes)"},
    };
    for (const auto& c : cases) {
        for (const bool main : {true, false}) {
            for (const bool goodCopy : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (main ? " main" : " widgets") + (goodCopy ? " over a good copy" : ""));
                MainDatabase::db.assign(1, nullptr);
                ::Database::db.assign(1, nullptr);
                MainDatabase::openingError.clear();
                capture.Clear();
                TestSupport::WriteTextFile(shipped / c.name, c.content);
                fs::remove(persistent / c.name);
                if (goodCopy) WriteMarked(persistent / c.name, "persistent");
                const std::string before = goodCopy ? TestSupport::ReadTextFile(persistent / c.name) : "";
                if (main) {
                    AddMain({c.name}, goodCopy);
                } else {
                    AddWidgets({c.name}, goodCopy);
                }
                Frames(3);
                const std::string line = "The catalogue " + (persistent / c.name).string() + " is not open: the shipped file " +
                                         (shipped / c.name).string() + " " + c.problem;
                EXPECT_EQ(capture.Count(Level::Error, line), 1);
                EXPECT_EQ(capture.CountContaining(Level::Error, ""), 1);
                if (main) {
                    EXPECT_FALSE(MainDatabase::initialized);
                    EXPECT_EQ(MainDatabase::openingError, line);
                }
                if (goodCopy) {
                    EXPECT_EQ(TestSupport::ReadTextFile(persistent / c.name), before);
                } else {
                    EXPECT_FALSE(fs::exists(persistent / c.name));
                }
            }
        }
    }
    // Once the shipped file is whole again, the next start opens it and the error is gone.
    MainDatabase::db.assign(1, nullptr);
    fs::copy_file(dir / "whole.db", shipped / "cut.db", fs::copy_options::overwrite_existing);
    AddMain({"cut.db"});
    Frames(3);
    EXPECT_TRUE(MainDatabase::initialized);
    EXPECT_EQ(MainDatabase::openingError, "");
}

// Persistent copies that do not open as a catalogue.
enum class BadCopy { Empty = 0, Garbage = 1, NoTable = 2 };
const struct {
    BadCopy kind;
    const char* name;
} kBadCopies[] = {{BadCopy::Empty, "empty.db"}, {BadCopy::Garbage, "garbage.db"}, {BadCopy::NoTable, "notable.db"}};

void WriteBadCopy(const fs::path& file, BadCopy kind) {
    switch (kind) {
        case BadCopy::Empty: TestSupport::WriteTextFile(file, ""); break;
        case BadCopy::Garbage: TestSupport::WriteTextFile(file, std::string(3000, 'x')); break;
        case BadCopy::NoTable: CatalogueTests::RunSql(file, "PRAGMA user_version=7"); break;  // a database without tables
    }
}

TEST_F(CatalogueStartTest, ExistingCopyThatCannotBeOpenedIsReportedInTheLog) {
    // Nothing shipped to copy again: the start fails and says so; the copy is left as it was.
    for (const auto& c : kBadCopies) {
        SCOPED_TRACE(c.name);
        MainDatabase::db.assign(1, nullptr);
        capture.Clear();
        const fs::path file = persistent / c.name;
        WriteBadCopy(file, c.kind);
        const std::string before = TestSupport::ReadTextFile(file);
        const std::string target = file.string();
        AddMain({c.name});
        Frames(3);
        EXPECT_FALSE(MainDatabase::initialized);
        const std::string& log = MainDatabase::log;
        EXPECT_TRUE(log.starts_with("\nTest Fail with Exception ")) << log;
        EXPECT_TRUE(log.ends_with("\n on WebPlayer it must give an exception, it's normal.\nasset path is: " + shipped.string() +
                                  "/" + c.name))
            << log;
        EXPECT_EQ(capture.CountContaining(Level::Warning, "The catalogue copy " + target + " cannot be opened"), 1);
        EXPECT_EQ(capture.CountContaining(Level::Error, "The catalogue " + target + " is not open"), 1);
        EXPECT_EQ(TestSupport::ReadTextFile(file), before);
        ASSERT_NE(MainDatabase::db[0], nullptr);
        EXPECT_FALSE(MainDatabase::db[0]->IsOpen());
    }
}

TEST_F(CatalogueStartTest, ExistingCopyThatCannotBeOpenedIsCopiedAgain) {
    for (const auto& c : kBadCopies) {
        for (const bool main : {true, false}) {
            const std::string name = std::string(main ? "main-" : "widgets-") + c.name;
            SCOPED_TRACE(name);
            MainDatabase::db.assign(1, nullptr);
            ::Database::db.assign(1, nullptr);
            capture.Clear();
            WriteMarked(shipped / name, "shipped");
            WriteBadCopy(persistent / name, c.kind);
            const std::string target = (persistent / name).string();
            if (main) {
                AddMain({name});
            } else {
                AddWidgets({name});
            }
            Frames(3);
            const std::string& log = main ? MainDatabase::log : ::Database::log;
            EXPECT_TRUE(log.starts_with("\nTest Fail with Exception ")) << log;
            EXPECT_NE(log.find("\n on WebPlayer it must give an exception, it's normal.\nasset path is: "), std::string::npos) << log;
            EXPECT_TRUE(log.ends_with("\nDatabase created! filename: " + target)) << log;
            EXPECT_EQ(capture.CountContaining(Level::Warning, "The catalogue copy " + target + " cannot be opened"), 1);
            EXPECT_EQ(capture.CountContaining(Level::Error, ""), 0);
            if (main) {
                EXPECT_TRUE(MainDatabase::initialized);
                EXPECT_EQ(MainMark(), "shipped");
            } else {
                EXPECT_EQ(::Database::GetItem("T_TRAD_FR", "id", "which", "name"), "shipped");
            }
        }
    }
    for (const auto& file : FilesIn(persistent))  // no temporary file left
        EXPECT_TRUE(file.ends_with(".db") || file.ends_with(".db.shipped")) << file;
}

TEST_F(CatalogueStartTest, NamesBeyondTheOneSlotAreSkipped) {
    WriteMarked(shipped / "catalogue.db", "shipped");
    AddMain({"", "catalogue.db"});
    Frames(3);
    EXPECT_FALSE(MainDatabase::initialized);
    EXPECT_EQ(MainDatabase::db.size(), 1u);
    EXPECT_EQ(MainDatabase::db[0], nullptr);
    EXPECT_FALSE(fs::exists(persistent / "catalogue.db"));
    EXPECT_EQ(capture.CountContaining(Level::Warning, "catalogue.db skipped"), 1);
}

TEST_F(CatalogueStartTest, StartOpensEverySlotOnTheNamesItBeganWith) {
    {
        SCOPED_TRACE("main");
        StartKeepsItsNames<MainDatabase>("main-");
    }
    {
        SCOPED_TRACE("widgets");
        StartKeepsItsNames<::Database>("widgets-");
    }
}

TEST_F(CatalogueStartTest, DisconnectClosesEverySlot) {
    WriteMarked(persistent / "catalogue.db", "persistent");
    auto* main = AddMain({"catalogue.db"});
    Frames(1);
    ASSERT_TRUE(MainDatabase::initialized);
    main->DisconnectFromDatabase();
    EXPECT_FALSE(MainDatabase::initialized);
    EXPECT_TRUE(MainDatabase::log.ends_with("filename:" + persistent.string() + "/catalogue.db\nDatabase closed!\nDB operation succeeded!"));
    EXPECT_THROW(MainMark(), DatabaseError);
}

TEST_F(CatalogueStartTest, DestroyingTheInstanceClosesTheCatalogue) {
    WriteMarked(persistent / "catalogue.db", "persistent");
    auto* main = AddMain({"catalogue.db"});
    Frames(1);
    ASSERT_TRUE(MainDatabase::initialized);
    Engine::DestroyImmediate(main->GetObject());
    EXPECT_EQ(MainDatabase::instance, nullptr);
    EXPECT_FALSE(MainDatabase::initialized);
}

TEST_F(CatalogueStartTest, WidgetConnectionIsSilent) {
    WriteMarked(shipped / "catalogue.db", "shipped");
    auto* widgets = AddWidgets({"catalogue.db"});
    EXPECT_EQ(::Database::instance, widgets);  // already when created
    Frames(3);
    EXPECT_EQ(::Database::GetItem("T_TRAD_FR", "id", "which", "name"), "shipped");
    EXPECT_FALSE(MainDatabase::initialized);
    EXPECT_EQ(capture.CountContaining(Level::Info, "Trying to connect to "), 0);
    EXPECT_EQ(capture.CountContaining(Level::Info, "Database created!"), 0);
}

TEST_F(CatalogueStartTest, WidgetConnectionNeedsTheFoldersOfItsName) {
    WriteMarked(shipped / "sub/catalogue.db", "shipped");
    AddWidgets({"sub/catalogue.db"});
    Frames(3);
    EXPECT_FALSE(fs::exists(persistent / "sub"));
    EXPECT_TRUE(::Database::log.ends_with("\n\n Did you copy test.db into StreamingAssets ?\n")) << ::Database::log;
    EXPECT_THROW(::Database::GetItem("T_TRAD_FR", "id", "which", "name"), DatabaseError);
}

TEST_F(CatalogueStartTest, BothConnectionsOnOneFile) {
    WriteMarked(shipped / "catalogue.db", "shipped");
    AddMain({"catalogue.db"});
    AddWidgets({"catalogue.db"}, true);
    Frames(4);
    ASSERT_TRUE(MainDatabase::initialized);
    EXPECT_EQ(MainMark(), "shipped");
    EXPECT_EQ(::Database::GetItem("T_TRAD_FR", "id", "which", "name"), "shipped");
}

}  // namespace
