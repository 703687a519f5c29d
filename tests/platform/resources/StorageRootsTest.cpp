#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/TestSupport.h"
#include "ZipBuilder.h"
#include "platform/core/Log.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/StorageRoots.h"

namespace {

using Engine::StorageRoots;
namespace fs = std::filesystem;

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorageRootsTest, PersistentAndCacheFoldersFollowTheXdgRules) {
    TestSupport::TempDir temp;
    const std::string home = (temp / "home").string();
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv data("XDG_DATA_HOME", (temp / "data").string().c_str());
        ScopedEnv cache("XDG_CACHE_HOME", (temp / "cache").string().c_str());
        EXPECT_EQ(StorageRoots::DefaultPersistentDataRoot(), (temp / "data" / "quorvel").string());
        EXPECT_EQ(StorageRoots::DefaultTemporaryCacheRoot(), (temp / "cache" / "quorvel").string());
    }
    {
        // Relative XDG values are ignored.
        ScopedEnv data("XDG_DATA_HOME", "relative/data");
        ScopedEnv cache("XDG_CACHE_HOME", nullptr);
        EXPECT_EQ(StorageRoots::DefaultPersistentDataRoot(), home + "/.local/share/quorvel");
        EXPECT_EQ(StorageRoots::DefaultTemporaryCacheRoot(), home + "/.cache/quorvel");
        StorageRoots::SetAppId("other");
        EXPECT_EQ(StorageRoots::DefaultPersistentDataRoot(), home + "/.local/share/other");
        // Nothing was created just by asking for the defaults.
        EXPECT_FALSE(fs::exists(home));
    }
}

TEST(StorageRootsTest, OverriddenRootsAreCreatedOnDemand) {
    TestSupport::TempDir temp;
    const fs::path data = temp / "deep" / "data";
    StorageRoots::SetPersistentDataRoot(data.string() + "/");
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(StorageRoots::PersistentDataRoot(), data.string());
    EXPECT_TRUE(fs::is_directory(data));

    StorageRoots::SetTemporaryCacheRoot((temp / "cache").string());
    EXPECT_EQ(StorageRoots::TemporaryCacheRoot(), (temp / "cache").string());
    EXPECT_TRUE(fs::is_directory(temp / "cache"));

    EXPECT_EQ(StorageRoots::PersistentDataPath("projects/p.xml"), data.string() + "/projects/p.xml");
    Engine::Log::Capture capture;
    EXPECT_EQ(StorageRoots::PersistentDataPath("../escape.xml"), "");
    EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Error, "refused"), 1);
}

TEST(StorageRootsTest, ShippedAssetsRootAsFolderArchiveOrJarUrl) {
    TestSupport::TempDir temp;
    fs::create_directories(temp / "assets" / "db");
    TestSupport::WriteTextFile(temp / "assets" / "db" / "x.txt", "folder");
    ResourcesTest::WriteZip((temp / "assets.zip").string(), {{"db/x.txt", "zipped"}});

    StorageRoots::SetShippedAssetsRoot((temp / "assets").string() + "/");
    EXPECT_FALSE(StorageRoots::ShippedAssetsInArchive());
    EXPECT_EQ(StorageRoots::ShippedAssetsRoot(), (temp / "assets").string());
    EXPECT_EQ(Engine::Fetcher::FetchNow(StorageRoots::ShippedAssetsPath("db/x.txt")).Text(), "folder");

    StorageRoots::SetShippedAssetsRoot((temp / "assets.zip").string());
    EXPECT_TRUE(StorageRoots::ShippedAssetsInArchive());
    EXPECT_EQ(StorageRoots::ShippedAssetsRoot(), (temp / "assets.zip").string() + "!");
    EXPECT_EQ(StorageRoots::ShippedAssetsPath("db/x.txt"), (temp / "assets.zip").string() + "!/db/x.txt");
    EXPECT_EQ(Engine::Fetcher::FetchNow(StorageRoots::ShippedAssetsPath("db/x.txt")).Text(), "zipped");

    // A root given as a URL gets percent-encoded names behind it.
    ResourcesTest::WriteZip((temp / "app.apk").string(), {{"assets/a b!.txt", "in apk"}});
    StorageRoots::SetShippedAssetsRoot("jar:file://" + (temp / "app.apk").string() + "!/assets/");
    EXPECT_TRUE(StorageRoots::ShippedAssetsInArchive());
    const std::string location = StorageRoots::ShippedAssetsPath("a b!.txt");
    EXPECT_EQ(location, "jar:file://" + (temp / "app.apk").string() + "!/assets/a%20b%21.txt");
    EXPECT_EQ(Engine::Fetcher::FetchNow(location).Text(), "in apk");
}

TEST(StorageRootsTest, BrokenShippedArchiveIsReported) {
    TestSupport::TempDir temp;
    TestSupport::WriteTextFile(temp / "assets.zip", "not a zip");
    Engine::Log::Capture capture;
    StorageRoots::SetShippedAssetsRoot((temp / "assets.zip").string());
    EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Error, "Shipped assets archive"), 1);
    EXPECT_FALSE(Engine::Fetcher::FetchNow(StorageRoots::ShippedAssetsPath("x")).Succeeded());
}

}  // namespace
