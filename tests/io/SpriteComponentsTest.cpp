#include <gtest/gtest.h>

#include "IoTestScene.h"
#include "platform/resources/StorageRoots.h"
#include "TestPictures.h"
#include "io/Download.h"
#include "io/GalleryManager.h"
#include "io/ImageHandler.h"
#include "io/LoadSpriteOnFirstUse.h"
#include "io/LoadSpriteOnUse.h"
#include "io/PictureNames.h"
#include "io/UIPhotoSlide.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/resources/TestHttpServer.h"
#include "platform/resources/ZipBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

namespace fs = std::filesystem;
using Engine::Log::Level;
using ResourcesTest::TestHttpServer;

class SpriteComponentsTest : public IoTest::IoTestScene {
protected:
    static void SetUpTestSuite() { IoTest::BypassProxies(); }

    // An interface image (rectangle and image) under `parent`, inactive until the caller says.
    Engine::Image* AddImage(const std::string& name, Engine::SceneObject* parent = nullptr, bool active = true) {
        Engine::SceneObject* object = runtime.CreateObject(name, parent);
        object->SetActive(active);
        object->AddComponent<Engine::RectTransform>();
        return object->AddComponent<Engine::Image>();
    }
    void PutPicture(const std::string& resourcePath, int width, int height) {
        PutResource(resourcePath, IoTest::PngBytes(width, height));
    }
    static int Width(const Engine::Image* image) { return image && image->sprite ? static_cast<int>(image->sprite->rect.width) : 0; }
};

TEST_F(SpriteComponentsTest, SpriteToShowsADownloadedPicture) {
    TestHttpServer server({
        {"/pics/thumb.png", {TestHttpServer::Response(200, IoTest::PngBytes(6, 3))}},
        {"/pics/bar[stretch].png", {TestHttpServer::Response(200, IoTest::PngBytes(1, 4))}},
        {"/pics/broken.png", {TestHttpServer::Response(200, "not a picture")}},
        {"/pics/missing.png", {TestHttpServer::Response(404, "gone")}},
    });
    PutShipped("configs/local.png", IoTest::PngBytes(5, 5));
    struct Case {
        std::string url;
        int width;
        std::string spriteName;
        bool keepsAspect;
    };
    const Case cases[] = {
        {server.Url("/pics/thumb.png"), 6, "/thumb.png_spr", true},
        {server.Url("/pics/bar[stretch].png"), 1, "/bar[stretch].png_spr", false},
        {(Shipped() / "configs" / "local.png").string(), 5, "/local.png_spr", true},
    };
    for (const Case& c : cases) {
        Engine::Image* image = AddImage("thumbnail");
        image->preserveAspect = !c.keepsAspect;
        Engine::Log::Capture capture;
        Download::SpriteTo(c.url, image);
        EXPECT_TRUE(capture.Has(Level::Info, "Download Sprite From: " + c.url));
        ASSERT_TRUE(FramesUntil([&] { return image->sprite != nullptr; })) << c.url;
        EXPECT_EQ(Width(image), c.width);
        EXPECT_EQ(image->sprite->name, c.spriteName);
        ASSERT_NE(image->sprite->texture, nullptr);
        EXPECT_EQ(image->sprite->texture->name, c.spriteName.substr(0, c.spriteName.size() - 4) + "_tex");
        EXPECT_EQ(image->sprite->pivot.x, 0.5f);
        EXPECT_EQ(image->sprite->pivot.y, 0.5f);
        EXPECT_EQ(image->preserveAspect, c.keepsAspect);
        EXPECT_TRUE(capture.Has(Level::Info, "Image download succeeded: " + c.url));
    }
    for (const char* path : {"/pics/broken.png", "/pics/missing.png"}) {
        Engine::Image* image = AddImage("thumbnail");
        Engine::Log::Capture capture;
        Download::SpriteTo(server.Url(path), image);
        ASSERT_TRUE(FramesUntil([&] { return capture.CountContaining(Level::Error, " : " + server.Url(path)) > 0; })) << path;
        EXPECT_EQ(image->sprite, nullptr);
        EXPECT_FALSE(capture.Has(Level::Info, "Image download succeeded: " + server.Url(path)));
    }
}

// The picture goes to the image it was asked for or nowhere: not to an image that took the place
// of a destroyed one, and a missing image stops neither the delivery nor the fetches after it.
TEST_F(SpriteComponentsTest, SpriteToAnImageDestroyedMeanwhileOrToNone) {
    PutShipped("local.png", IoTest::PngBytes(2, 2));
    const std::string path = (Shipped() / "local.png").string();
    Engine::Image* goneObjectImage = AddImage("gone");
    Engine::Image* replaced = AddImage("replaced");
    Engine::SceneObject* replacedObject = replaced->GetObject();
    Engine::Log::Capture capture;
    Download::SpriteTo(path, goneObjectImage);
    Download::SpriteTo(path, replaced);
    Download::SpriteTo(path, nullptr);
    Engine::Image* kept = AddImage("kept");
    Download::SpriteTo(path, kept);
    const Engine::Ref<Engine::Image> goneRef(goneObjectImage);
    runtime.DestroyImmediate(goneObjectImage->GetObject());
    runtime.DestroyImmediate(replaced);
    Engine::Image* successor = replacedObject->AddComponent<Engine::Image>();
    std::shared_ptr<Engine::Sprite> fetched;
    Download::FetchSprite(path, [&](const std::shared_ptr<Engine::Sprite>& sprite) { fetched = sprite; });

    ASSERT_TRUE(FramesUntil([&] { return fetched != nullptr; }));
    EXPECT_EQ(fetched->name, "/local.png_spr");
    EXPECT_EQ(capture.Count(Level::Info, "Image download succeeded: " + path), 5);
    EXPECT_EQ(goneRef.Get(), nullptr);
    EXPECT_EQ(successor->sprite, nullptr);
    ASSERT_NE(kept->sprite, nullptr);
    EXPECT_EQ(kept->sprite->name, "/local.png_spr");
    EXPECT_EQ(capture.CountContaining(Level::Error, ""), 0);
}

TEST_F(SpriteComponentsTest, LoadSpriteOnUseLoadsWhileActive) {
    PutPicture("ui/logo.png", 8, 4);
    Engine::SceneObject* canvas = runtime.CreateObject("Canvas");
    Engine::Image* image = AddImage("logo", canvas, false);
    auto* loader = image->GetObject()->AddComponent<LoadSpriteOnUse>();
    loader->contentPath = "ui/logo";
    EXPECT_EQ(image->sprite, nullptr);

    Engine::Log::Capture capture;
    image->GetObject()->SetActive(true);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "ui/logo");
    EXPECT_EQ(image->sprite->texture->name, "ui/logo_texture");
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_TRUE(capture.Has(Level::Info, "LoadSprite"));
    EXPECT_TRUE(capture.Has(Level::Info, "Canvas/logo - loaded sprite ui/logo with rect: " + image->sprite->rect.ToString()));

    // Asked again for the same picture: nothing is loaded again.
    const auto shown = image->sprite;
    loader->LoadSprite();
    EXPECT_EQ(image->sprite, shown);
    EXPECT_EQ(capture.CountContaining(Level::Info, "loaded sprite"), 1);

    image->GetObject()->SetActive(false);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(capture.Has(Level::Info, "UnloadSprite"));
}

TEST_F(SpriteComponentsTest, LoadSpriteOnUseSettings) {
    PutPicture("ui/logo.png", 8, 4);
    PutPicture("ui/band[stretch].png", 16, 2);
    PutPicture("garden/ui/logo.png", 3, 3);
    struct Case {
        const char* contentPath;
        bool nativeSize;
        int width;
        bool keepsAspect;
        bool missing;
    };
    const Case cases[] = {
        {"ui/logo", true, 8, true, false},
        {"ui/band[stretch]", false, 16, false, false},
        {"ui/none", false, 0, false, true},
        {"", false, 0, false, false},
    };
    for (const Case& c : cases) {
        Engine::Image* image = AddImage("image", nullptr, false);
        auto* loader = image->GetObject()->AddComponent<LoadSpriteOnUse>();
        loader->contentPath = c.contentPath;
        loader->setNativeSize = c.nativeSize;
        Engine::Log::Capture capture;
        image->GetObject()->SetActive(true);
        EXPECT_EQ(Width(image), c.width) << c.contentPath;
        if (c.width > 0) {
            EXPECT_EQ(image->preserveAspect, c.keepsAspect) << c.contentPath;
        }
        EXPECT_EQ(capture.Count(Level::Warning, std::string("Sprite not found: ") + c.contentPath), c.missing ? 1 : 0);
        if (c.nativeSize) {
            EXPECT_EQ(image->GetObject()->GetComponent<Engine::RectTransform>()->sizeDelta.x, 8.0f);
            EXPECT_EQ(image->GetObject()->GetComponent<Engine::RectTransform>()->sizeDelta.y, 4.0f);
        }
    }
}

TEST_F(SpriteComponentsTest, ProjectPrefixFromTheApplicationIdentifier) {
    Engine::Image* image = AddImage("image", nullptr, false);
    auto* loader = image->GetObject()->AddComponent<LoadSpriteOnUse>();
    struct Case {
        bool use;
        const char* identifier;
        const char* expected;
    };
    const Case cases[] = {
        {true, "com.maker.configurator", "ui/logo"},
        {true, "com.maker.configurator.garden", "garden/ui/logo"},
        {true, "com.maker.configurator.extra.garden", "garden/ui/logo"},
        {false, "com.maker.configurator.garden", "ui/logo"},
    };
    for (const Case& c : cases) {
        loader->useProjectPrefix = c.use;
        Engine::StorageRoots::SetAppId(c.identifier);
        EXPECT_EQ(loader->AddProjectPrefix("ui/logo"), c.expected) << c.identifier;
    }
    PutPicture("garden/ui/logo.png", 3, 3);
    loader->useProjectPrefix = true;
    loader->contentPath = "ui/logo";
    image->GetObject()->SetActive(true);
    EXPECT_EQ(Width(image), 3);
}

TEST_F(SpriteComponentsTest, SetContentPathSwapsThePictureWhileActive) {
    PutPicture("ui/a.png", 2, 2);
    PutPicture("ui/b.png", 4, 4);
    Engine::Image* image = AddImage("image", nullptr, false);
    auto* loader = image->GetObject()->AddComponent<LoadSpriteOnUse>();
    loader->SetContentPath("ui/a");
    EXPECT_EQ(image->sprite, nullptr) << "inactive: nothing is loaded";
    image->GetObject()->SetActive(true);
    EXPECT_EQ(Width(image), 2);
    Engine::Log::Capture capture;
    loader->SetContentPath("ui/b");
    EXPECT_EQ(Width(image), 4);
    EXPECT_TRUE(capture.Has(Level::Info, "UnloadSprite"));
}

TEST_F(SpriteComponentsTest, LoadSpriteOnFirstUseShowsItsPictureAtStart) {
    PutPicture("gallery/one.png", 5, 2);
    Engine::Image* image = AddImage("item");
    auto* loader = image->GetObject()->AddComponent<LoadSpriteOnFirstUse>();
    loader->spriteRscPath = "gallery/one";
    std::vector<std::string> popped;
    loader->onPathPop.AddListener([&](const std::string& path) { popped.push_back(path); });
    EXPECT_EQ(image->sprite, nullptr);
    Frames(1);
    EXPECT_EQ(Width(image), 5);
    EXPECT_EQ(image->sprite->name, "gallery/one");
    loader->PopUsedRscPath();
    EXPECT_EQ(popped, std::vector<std::string>{"gallery/one"});
}

TEST_F(SpriteComponentsTest, ImageHandlerShowsAndPassesOnPictures) {
    Engine::Image* image = AddImage("handler");
    auto* handler = image->GetObject()->AddComponent<ImageHandler>();
    std::vector<std::shared_ptr<Engine::Sprite>> passed;
    handler->onNewSprite.AddListener([&](const std::shared_ptr<Engine::Sprite>& sprite) { passed.push_back(sprite); });
    Frames(1);
    EXPECT_EQ(handler->imageComponent.Get(), image);

    Engine::Log::Capture capture;
    handler->SetSprite(nullptr);
    EXPECT_TRUE(capture.Has(Level::Warning, "Sprite is null"));
    EXPECT_TRUE(passed.empty());

    struct Case {
        int width;
        const char* name;
        bool keepsAspect;
    };
    const Case cases[] = {{4, "photo", true}, {4, "photo[stretch]", false}, {1, "line", false}};
    for (const Case& c : cases) {
        auto sprite = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(c.width, 3));
        sprite->name = c.name;
        image->preserveAspect = !c.keepsAspect;
        handler->SetSprite(sprite);
        EXPECT_EQ(image->sprite, sprite) << c.name;
        EXPECT_EQ(image->preserveAspect, c.keepsAspect) << c.name;
        EXPECT_EQ(passed.back(), sprite);
    }
    EXPECT_EQ(passed.size(), 3u);
}

TEST_F(SpriteComponentsTest, GalleryOfSevenItemsIsThreeRowsHigh) {
    std::string items;
    for (int i = 0; i < 7; ++i) {
        PutPicture("gallery/p" + std::to_string(i) + ".png", i + 1, 1);
        items += std::string(i ? "," : "") + "\"gallery/p" + std::to_string(i) + "\"";
    }
    PutResource("ui/AppGallery.json", "{\"appID\": \"garden\", \"galleryItems\": [" + items + "]}");
    Engine::SceneObject* content = runtime.CreateObject("content");
    Engine::Image* item = AddImage("template", content, false);
    item->GetObject()->AddComponent<LoadSpriteOnFirstUse>();
    Engine::SceneObject* galleryObject = runtime.CreateObject("gallery");
    auto* rect = galleryObject->AddComponent<Engine::RectTransform>();
    rect->sizeDelta = {1200.0f, 10.0f};
    auto* gallery = galleryObject->AddComponent<GalleryManager>();
    gallery->refItem = item->GetObject();

    Frames(2);
    ASSERT_NE(gallery->appGallery, nullptr);
    EXPECT_EQ(gallery->appGallery->appID, "garden");
    ASSERT_EQ(content->GetChildCount(), 8);
    for (int i = 0; i < 7; ++i) {
        Engine::SceneObject* copy = content->GetChild(i + 1);
        EXPECT_EQ(copy->name, "gallery/p" + std::to_string(i));
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->GetComponent<LoadSpriteOnFirstUse>()->spriteRscPath, copy->name);
        EXPECT_EQ(Width(copy->GetComponent<Engine::Image>()), i + 1);
    }
    EXPECT_FALSE(item->GetObject()->activeSelf());
    EXPECT_EQ(rect->GetSize().x, 1200.0f);
    EXPECT_EQ(rect->GetSize().y, 1230.0f);
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
    EXPECT_EQ(rect->anchoredPosition.y, -615.0f);

    struct Case {
        int count;
        float height;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{1, 410.0f}, Case{3, 410.0f}, Case{4, 820.0f}, Case{7, 1230.0f}})
        EXPECT_EQ(GalleryManager::GalleryHeight(c.count), c.height) << c.count;
}

class PhotoSlideTest : public SpriteComponentsTest {
protected:
    // Three pictures told apart by their widths 1, 2, 3, in name order a, b, c.
    void PutSlides() {
        PutPicture("slides/a.png", 1, 1);
        PutPicture("slides/b.jpg.png", 2, 1);
        PutPicture("slides/c.png", 3, 1);
        PutResource("slides/notes.txt", "not a picture");
    }
    UIPhotoSlide* AddSlide(bool slideShow) {
        main = AddImage("main");
        secondary = AddImage("secondary");
        Engine::SceneObject* object = runtime.CreateObject("slide");
        object->SetActive(false);  // settings first, as a scene gives them
        auto* slide = object->AddComponent<UIPhotoSlide>();
        slide->loadSpritesFromRscFolder = true;
        slide->rscFolderPath = "<appID>/slides";
        slide->imageMain = main;
        slide->imageSec = secondary;
        slide->transitionTime = 0.1f;
        slide->changeInterval = 1.0f;
        slide->enableSlideShow = slideShow;
        object->SetActive(true);
        return slide;
    }
    Engine::Image* main = nullptr;
    Engine::Image* secondary = nullptr;
};

TEST_F(PhotoSlideTest, PicturesOfTheResourceFolder) {
    PutSlides();
    UIPhotoSlide* slide = AddSlide(false);
    Frames(1);
    ASSERT_EQ(slide->sprites.size(), 3u);
    EXPECT_EQ(slide->sprites[0]->name, "slides/a");
    EXPECT_EQ(slide->sprites[1]->name, "slides/b.jpg");
    EXPECT_EQ(slide->currentID, 0);
    EXPECT_EQ(Width(main), 1);
    EXPECT_EQ(Width(secondary), 1);
}

TEST_F(PhotoSlideTest, PicturesInsideTheShippedArchive) {
    const std::string zip = (temp / "shipped.zip").string();
    ResourcesTest::WriteZip(zip, {{"Resources/slides/x.png", IoTest::PngBytes(7, 1)}, {"Resources/slides/y.png", IoTest::PngBytes(8, 1)},
                                  {"Resources/slides/deeper/z.png", IoTest::PngBytes(9, 1)}});
    Engine::StorageRoots::SetShippedAssetsRoot(zip);
    UIPhotoSlide* slide = AddSlide(false);
    Frames(1);
    ASSERT_EQ(slide->sprites.size(), 2u);
    EXPECT_EQ(Width(main), 7);
}

TEST_F(PhotoSlideTest, NoPicturesSwitchTheSlideShowOff) {
    UIPhotoSlide* slide = AddSlide(true);
    Frames(1);
    EXPECT_TRUE(slide->sprites.empty());
    EXPECT_FALSE(slide->enableSlideShow);
    EXPECT_EQ(slide->GetSprite(true), nullptr);
    EXPECT_EQ(slide->currentID, 0);
}

TEST_F(PhotoSlideTest, GetSpriteWrapsBothWays) {
    PutSlides();
    UIPhotoSlide* slide = AddSlide(false);
    Frames(1);
    ASSERT_EQ(slide->sprites.size(), 3u);
    const int backward[] = {2, 1, 0, 2};
    for (int expected : backward) {
        const auto sprite = slide->GetSprite(false);
        EXPECT_EQ(slide->currentID, expected);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite, slide->sprites[static_cast<size_t>(expected)]);
        EXPECT_EQ(static_cast<int>(sprite->rect.width), expected + 1);
    }
    const int forward[] = {0, 1, 2, 0};
    for (int expected : forward) {
        const auto sprite = slide->GetSprite(true);
        EXPECT_EQ(slide->currentID, expected);
        EXPECT_EQ(sprite, slide->sprites[static_cast<size_t>(expected)]);
    }
    // Only the index moves: the images still show the first picture.
    EXPECT_EQ(Width(main), 1);
    EXPECT_EQ(Width(secondary), 1);
}

TEST_F(PhotoSlideTest, PreviousFromTheFirstShowsTheThirdWithACrossFade) {
    PutSlides();
    UIPhotoSlide* slide = AddSlide(false);
    Frames(1);
    slide->Previous();
    EXPECT_TRUE(slide->isTransitioning);
    EXPECT_EQ(Width(main), 3);
    EXPECT_EQ(Width(secondary), 1);
    EXPECT_EQ(secondary->color.a, 1.0f);
    slide->Next();  // ignored during the change
    EXPECT_EQ(slide->currentID, 2);

    runtime.Step(0.05f);
    EXPECT_NEAR(secondary->color.a, 0.5f, 1e-4f);
    EXPECT_TRUE(slide->isTransitioning);
    runtime.Step(0.05f);
    EXPECT_LE(secondary->color.a, 1e-4f);
    runtime.Step(0.05f);
    EXPECT_FALSE(slide->isTransitioning);
    EXPECT_EQ(secondary->color.a, 0.0f);
    slide->Next();
    EXPECT_EQ(slide->currentID, 0);
    EXPECT_EQ(Width(main), 1);
}

TEST_F(PhotoSlideTest, SlideShowChangesOnItsOwnWhileActive) {
    PutSlides();
    UIPhotoSlide* slide = AddSlide(true);
    Frames(1);
    EXPECT_EQ(slide->currentID, 0);
    for (int i = 0; i < 45; ++i) runtime.Step(0.02f);  // 0.9 s after the schedule
    EXPECT_EQ(slide->currentID, 0);
    for (int i = 0; i < 10; ++i) runtime.Step(0.02f);
    EXPECT_EQ(slide->currentID, 1);
    EXPECT_EQ(Width(main), 2);

    // Inactive: no more changes, and the secondary image shows the main picture.
    for (int i = 0; i < 10; ++i) runtime.Step(0.02f);
    slide->GetObject()->SetActive(false);
    EXPECT_EQ(secondary->sprite, main->sprite);
    for (int i = 0; i < 200; ++i) runtime.Step(0.02f);
    EXPECT_EQ(slide->currentID, 1);
    slide->GetObject()->SetActive(true);
    for (int i = 0; i < 55; ++i) runtime.Step(0.02f);
    EXPECT_EQ(slide->currentID, 2);
}

}  // namespace
