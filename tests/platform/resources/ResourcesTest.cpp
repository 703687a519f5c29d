#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestSupport.h"
#include "ZipBuilder.h"
#include "platform/core/Log.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/Resources.h"
#include "platform/resources/StorageRoots.h"

namespace {

using Engine::Resources;
using Engine::StorageRoots;
using Engine::Log::Level;
namespace fs = std::filesystem;

std::string Png(int width, int height) {
    Engine::Picture image(width, height);
    const auto png = Engine::ImageCodec::EncodePng(image);
    return std::string(png.bytes.begin(), png.bytes.end());
}

// The value behind a loaded resource, or a failed check when it is missing.
template <class T>
const T& Value(const std::shared_ptr<const T>& resource) {
    static const T none{};
    EXPECT_TRUE(resource) << "resource missing";
    return resource ? *resource : none;
}

std::string Jpeg(int width, int height) {
    Engine::Picture image(width, height);
    const auto jpeg = Engine::ImageCodec::EncodeJpeg(image);
    return std::string(jpeg.bytes.begin(), jpeg.bytes.end());
}

class ResourcesTest : public testing::Test {
protected:
    void Put(const std::string& relative, const std::string& content) {
        const fs::path path = temp / "assets" / "Resources" / relative;
        fs::create_directories(path.parent_path());
        TestSupport::WriteTextFile(path, content);
    }
    void SetUp() override {
        fs::create_directories(temp / "assets");
        StorageRoots::SetShippedAssetsRoot((temp / "assets").string());
    }
    TestSupport::TempDir temp;
};

TEST_F(ResourcesTest, ExtensionsAreTriedInTheirFixedOrder) {
    Put("a.txt", "from txt");
    Put("a.json", "from json");
    Put("b.json", "from json");
    Put("b.xml", "from xml");
    Put("c.bytes", "from bytes");
    Put("3D/Portail.xml", "<portail/>");
    Put("tole/pan_remp_10s.jpg", Jpeg(3, 3));
    Put("tole/pan_remp_10s.jpeg", Jpeg(5, 5));
    Put("tole/pan_remp_10s.png", Png(2, 2));
    Put("tole/only_jpeg.jpeg", Jpeg(4, 4));

    EXPECT_EQ(Value(Resources::LoadText("a")), "from txt");
    EXPECT_EQ(Value(Resources::LoadText("b")), "from json");
    EXPECT_EQ(Value(Resources::LoadText("c")), "from bytes");
    EXPECT_EQ(Value(Resources::LoadText("3D/Portail")), "<portail/>");
    const auto& bytes = Value(Resources::LoadBytes("b"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "from json");
    EXPECT_EQ(Value(Resources::LoadImage("tole/pan_remp_10s")).width, 2);
    EXPECT_EQ(Value(Resources::LoadImage("tole/only_jpeg")).width, 4);
    // A picture is no text resource and the other way round.
    EXPECT_EQ(Resources::LoadText("tole/only_jpeg"), nullptr);
    EXPECT_EQ(Resources::LoadImage("a"), nullptr);
}

TEST_F(ResourcesTest, RegisteredExtensionsComeAfterTheBuiltInOnes) {
    Put("3D/Portail.glb", "binary template");
    Put("3D/Cloture.gltf", "text template");
    Put("3D/Cloture.glb", "binary template");
    EXPECT_EQ(Resources::LoadBytes("3D/Portail"), nullptr);

    Resources::RegisterExtension("gltf");
    Resources::RegisterExtension(".glb");
    Resources::RegisterExtension(".json");  // already known: keeps its place
    EXPECT_EQ(Resources::TextExtensions(), (std::vector<std::string>{".txt", ".json", ".xml", ".bytes", ".gltf", ".glb"}));
    EXPECT_EQ(Value(Resources::LoadText("3D/Portail")), "binary template");
    EXPECT_EQ(Value(Resources::LoadText("3D/Cloture")), "text template");

    // A loader of its own gets its own cache entry for the same path.
    struct Template {
        std::string source;
    };
    const std::vector<std::string> templateExtensions = {".glb", ".gltf"};
    int decodes = 0;
    const Resources::Decoder<Template> decode = [&](const std::vector<std::uint8_t>& b, std::string&) {
        ++decodes;
        return std::make_shared<const Template>(Template{std::string(b.begin(), b.end())});
    };
    const auto first = Resources::Load<Template>("3D/Cloture", templateExtensions, decode);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->source, "binary template");
    EXPECT_EQ(Resources::Load<Template>("3D/Cloture", templateExtensions, decode), first);
    EXPECT_EQ(decodes, 1);
}

TEST_F(ResourcesTest, CachedUntilNobodyHoldsThem) {
    Put("kept.txt", "kept");
    Put("dropped.txt", "dropped");
    auto kept = Resources::LoadText("kept");
    EXPECT_TRUE(Resources::LoadText("dropped"));  // held by the cache alone from here on
    EXPECT_EQ(Resources::LoadText("kept"), kept);
    EXPECT_EQ(Resources::CachedCount(), 2u);

    // Changed on disk: the cached copies are still what loading gives.
    Put("kept.txt", "changed");
    Put("dropped.txt", "changed");
    EXPECT_EQ(Value(Resources::LoadText("dropped")), "dropped");

    Resources::UnloadUnusedResources();
    EXPECT_EQ(Resources::CachedCount(), 1u);
    EXPECT_EQ(Value(Resources::LoadText("kept")), "kept");
    const auto reloaded = Resources::LoadText("dropped");
    EXPECT_EQ(Value(reloaded), "changed");

    kept.reset();
    Resources::UnloadUnusedResources();
    EXPECT_EQ(Resources::CachedCount(), 1u);  // `reloaded` is still held
}

TEST_F(ResourcesTest, ReadsFromAnArchiveRoot) {
    ::ResourcesTest::WriteZip((temp / "assets.zip").string(),
                            {{"Resources/ui/AppGallery.json", "{\"appID\":\"x\"}"}, {"Resources/ui/logo.png", Png(3, 1)}});
    StorageRoots::SetShippedAssetsRoot((temp / "assets.zip").string());
    EXPECT_EQ(Value(Resources::LoadText("ui/AppGallery")), "{\"appID\":\"x\"}");
    EXPECT_EQ(Value(Resources::LoadImage("ui/logo")).width, 3);

    Resources::SetFolder("Resources/ui");
    EXPECT_EQ(Value(Resources::LoadImage("logo")).height, 1);
}

TEST_F(ResourcesTest, MissingIsQuietClimbingAndBrokenAreErrors) {
    Put("broken.png", "not a png");
    Put("secret.txt", "outside");
    fs::copy_file(temp / "assets" / "Resources" / "secret.txt", temp / "assets" / "secret.txt");
    Engine::Log::Capture capture;

    EXPECT_EQ(Resources::LoadText("nothing/here"), nullptr);
    EXPECT_TRUE(capture.Lines().empty());

    EXPECT_EQ(Resources::LoadText("../secret"), nullptr);
    EXPECT_EQ(Resources::LoadText("/secret"), nullptr);
    EXPECT_EQ(capture.CountContaining(Level::Error, "refused"), 2);

    EXPECT_EQ(Resources::LoadImage("broken"), nullptr);
    EXPECT_EQ(capture.CountContaining(Level::Error, "Cannot decode image"), 1);
    EXPECT_EQ(Resources::CachedCount(), 0u);

    Resources::SetFolder("../elsewhere");
    EXPECT_EQ(Resources::Folder(), "Resources");
}

// A decoder's own byte limit applies before the file is read: a plain file by its size on disk,
// an archive entry by the size it states, so an oversized entry is never inflated.
TEST_F(ResourcesTest, AFileLargerThanTheDecodersLimitIsRefusedBeforeItIsRead) {
    const std::string big(5000, 'b');
    Put("big.bytes", big);
    ::ResourcesTest::WriteZip((temp / "assets.zip").string(), {{"Resources/big.bytes", big}});
    const struct {
        std::string root;
        std::string refusal;
    } cases[] = {
        {(temp / "assets").string(), "Size limit of 1000 bytes exceeded"},
        {(temp / "assets.zip").string(), "Archive entry Resources/big.bytes states 5000 bytes, more than the size limit of 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        StorageRoots::SetShippedAssetsRoot(c.root);
        int decoded = 0;
        const Resources::Decoder<std::string> decode = [&decoded](const std::vector<std::uint8_t>& bytes, std::string&) {
            ++decoded;
            return std::make_shared<const std::string>(bytes.begin(), bytes.end());
        };
        Engine::Log::Capture capture;
        EXPECT_EQ(Resources::Load<std::string>("big", {".bytes"}, decode, 1000), nullptr);
        EXPECT_EQ(decoded, 0);
        EXPECT_EQ(capture.CountContaining(Level::Error, c.refusal), 1);
        EXPECT_EQ(Value(Resources::Load<std::string>("big", {".bytes"}, decode, 5000)), big);
        EXPECT_EQ(decoded, 1);
        Resources::UnloadUnusedResources();
    }
}

}  // namespace
