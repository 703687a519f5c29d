// Product thumbnails rendered by the engine from the generated demo templates: the product alone
// on a transparent background framed inside the picture, or on paving under the sky; the same
// picture every time; and the thumbnail painter putting that picture in its backdrop, or the
// sketch where there is none.
#include "thumbnails/TemplateThumbnails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "content/ImageDescriptionReader.h"
#include "content/InterfacePainters.h"
#include "platform/core/Log.h"
#include "support/GlRequirement.h"
#include "GeneratedContent.h"

namespace {

using Quorvel::Thumbnails::TemplateThumbnails;

using ThumbnailTests::Content;
using ThumbnailTests::LookupIn;
using ThumbnailTests::Templates;

TemplateThumbnails& Renderer() {
    static TemplateThumbnails thumbnails(Templates());
    return thumbnails;
}

struct Box {
    int minX, minY, maxX, maxY, opaque;
};

Box OpaqueBox(const Engine::Picture& picture) {
    Box box{picture.width, picture.height, -1, -1, 0};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.Pixel(x, y)[3] > 128) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
                ++box.opaque;
            }
    return box;
}

class ThumbnailTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetFilter(false, true);
        std::string error;
        probe_ = Renderer().Render("Portail/PortailLisse", 32, 24, error);
        if (probe_.IsEmpty() && error.find("OpenGL") != std::string::npos) SKIP_OR_FAIL_WITHOUT_GL(error);
        ASSERT_FALSE(probe_.IsEmpty()) << error;
    }
    Engine::Picture probe_;
};

TEST_F(ThumbnailTest, EveryProductTypeAloneIsFramedOnATransparentBackground) {
    constexpr int kWidth = 256, kHeight = 160;
    for (const char* path : {"Portail/PortailAjoureBarreaux", "PortailCoulissant/CoulissantLames", "Volet/VoletPersienne",
                             "Maconnerie/MuretPierre", "GardeCorps/GardeCorpsVerre", "Cloture/ClotureLames"}) {
        std::string error;
        const Engine::Picture picture = Renderer().Render(path, kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
        ASSERT_EQ(picture.width, kWidth) << path << ": " << error;
        ASSERT_EQ(picture.height, kHeight) << path;
        // The corners are background; the product covers a good part of the picture and stays
        // inside it, touching no edge.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{0, kHeight - 1}, std::pair{kWidth - 1, kHeight - 1}})
            EXPECT_EQ(picture.Pixel(x, y)[3], 0) << path;
        const Box box = OpaqueBox(picture);
        EXPECT_GT(box.opaque, kWidth * kHeight / 20) << path;
        EXPECT_GT(box.minX, 0) << path;
        EXPECT_GT(box.minY, 0) << path;
        EXPECT_LT(box.maxX, kWidth - 1) << path;
        EXPECT_LT(box.maxY, kHeight - 1) << path;
        EXPECT_GT(std::max(static_cast<float>(box.maxX - box.minX) / kWidth, static_cast<float>(box.maxY - box.minY) / kHeight), 0.7f)
            << path;
    }
}

TEST_F(ThumbnailTest, TheSameTemplateGivesTheSamePicture) {
    std::string error;
    const Engine::Picture first = Renderer().Render("Volet/VoletPersienne", 96, 64, error);
    // A renderer of its own draws it again from nothing (the first keeps what it made).
    TemplateThumbnails fresh(Templates());
    const Engine::Picture again = fresh.Render("Volet/VoletPersienne", 96, 64, error);
    ASSERT_FALSE(first.IsEmpty()) << error;
    EXPECT_EQ(first.pixels, again.pixels);
    EXPECT_EQ(Renderer().Render("Volet/VoletPersienne", 96, 64, error).pixels, first.pixels);
    // On the paving under the sky the whole picture is opaque.
    for (size_t i = 3; i < first.pixels.size(); i += 4) ASSERT_EQ(first.pixels[i], 255) << i / 4;
    EXPECT_NE(Renderer().Render("Volet/VoletPersienne", 96, 64, error, TemplateThumbnails::Setting::Alone).pixels, first.pixels);
    const Engine::Picture other = Renderer().Render("Volet/VoletBattantLames", 96, 64, error);
    EXPECT_NE(first.pixels, other.pixels);
}

TEST_F(ThumbnailTest, AMissingTemplateGivesNoPictureAndSaysWhy) {
    std::string error;
    EXPECT_TRUE(Renderer().Render("Portail/NoSuchGate", 64, 48, error).IsEmpty());
    EXPECT_NE(error.find("Portail/NoSuchGate"), std::string::npos) << error;
    error.clear();
    EXPECT_TRUE(Renderer().Render("Portail/PortailLisse", 0, 48, error).IsEmpty());
    EXPECT_FALSE(error.empty());
}

// The thumbnail painter: the rendered product on the backdrop where a renderer is installed and
// the template loads, the sketch otherwise.
TEST_F(ThumbnailTest, ThePainterPutsTheRenderOnItsBackdropOrFallsBackToTheSketch) {
    namespace Painters = Quorvel::Content::InterfacePainters;
    const auto read = Quorvel::Content::ImageDescriptionReader::ReadText(
        R"({ "images": [
              { "path": "UI/a", "kind": "product", "size": [128, 80], "template": "Portail/PortailLisse", "product": "swing" },
              { "path": "UI/b", "kind": "product", "size": [128, 80], "template": "Portail/NoSuchGate", "product": "swing" },
              { "path": "UI/c", "kind": "product", "size": [128, 80], "product": "swing" } ] })",
        "thumbnails.json");
    ASSERT_TRUE(read.Succeeded()) << read.error;
    const Painters::Painter paint = Painters::Find("product");
    ASSERT_NE(paint, nullptr);
    const Painters::ImageLookup none = [](const std::string&) { return nullptr; };
    std::string error;
    Painters::SetTemplateRenderer([](const std::string& path, int w, int h, std::string& problem) {
        return Renderer().Render(path, w, h, problem);
    });
    const Engine::Picture rendered = paint(read.descriptions[0], none, error);
    const Engine::Picture missing = paint(read.descriptions[1], none, error);
    const Engine::Picture sketch = paint(read.descriptions[2], none, error);
    Painters::SetTemplateRenderer(nullptr);
    const Engine::Picture withoutRenderer = paint(read.descriptions[0], none, error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(rendered.width, 128);
    EXPECT_NE(rendered.pixels, sketch.pixels);
    EXPECT_EQ(missing.pixels, sketch.pixels);
    EXPECT_EQ(withoutRenderer.pixels, sketch.pixels);
    // The picture fills the backdrop, whose rounded corners stay transparent.
    EXPECT_EQ(rendered.Pixel(64, 40)[3], 255);
    EXPECT_EQ(rendered.Pixel(0, 0)[3], 0);
}

// Pixels whose colour differs at all (by more than rounding).
int DifferingPixels(const Engine::Picture& a, const Engine::Picture& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int difference = 0;
            for (int c = 0; c < 3; ++c) difference += std::abs(int(a.Pixel(x, y)[c]) - int(b.Pixel(x, y)[c]));
            count += difference > 3;
        }
    return count;
}

// Neighbouring product pixels (side by side) whose brightness differs by more than a couple of
// levels: the joints, gaps and grain a finish draws; a plain colour shades smoothly.
int Contrasts(const Engine::Picture& picture) {
    auto brightness = [&picture](int x, int y) {
        const auto* p = picture.Pixel(x, y);
        return (int(p[0]) * 3 + int(p[1]) * 6 + int(p[2])) / 10;
    };
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 1; x < picture.width; ++x)
            if (picture.Pixel(x, y)[3] == 255 && picture.Pixel(x - 1, y)[3] == 255) count += std::abs(brightness(x, y) - brightness(x - 1, y)) > 2;
    return count;
}

// With the generation's content, the products wear their catalogue finishes as in the app (the
// stone facing, the render, the slats): each picture differs over a good part of the product
// from the plain colours it has without them, and stays the same picture every time.
TEST_F(ThumbnailTest, ProductsWearTheirCatalogueFinishes) {
    constexpr int kWidth = 160, kHeight = 100;
    TemplateThumbnails finished(Templates());
    finished.SetContent(LookupIn(Content()));
    struct Case {
        const char* path;
        bool joints;  // stone joints, gaps between slats (the render is a soft grain)
    };
    for (const auto& [path, joints] : {Case{"Maconnerie/MuretPierre", true}, Case{"Maconnerie/MuretEnduit", false},
                                       Case{"BriseVue/BriseVueLames", true}, Case{"Cloture/ClotureLames", true},
                                       Case{"PortailCoulissant/CoulissantLames", true}}) {
        SCOPED_TRACE(path);
        std::string error;
        const Engine::Picture plain = Renderer().Render(path, kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
        const Engine::Picture dressed = finished.Render(path, kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
        ASSERT_EQ(dressed.width, kWidth) << error;
        ASSERT_EQ(plain.width, kWidth) << error;
        const int product = OpaqueBox(plain).opaque;
        EXPECT_GT(DifferingPixels(plain, dressed), product / 5) << "of " << product << " product pixels";
        if (joints) {
            EXPECT_GT(Contrasts(dressed), Contrasts(plain) * 3 / 2) << "the finish draws its joints";
        }
        TemplateThumbnails again(Templates());
        again.SetContent(LookupIn(Content()));
        EXPECT_EQ(again.Render(path, kWidth, kHeight, error, TemplateThumbnails::Setting::Alone).pixels, dressed.pixels);
    }
    // The pictures come from the content: with its catalogue alone the wall stays plain.
    Quorvel::Content::ContentFiles catalogueOnly;
    ASSERT_NE(Content().Find("catalogue.db"), nullptr);
    catalogueOnly.Add("catalogue.db", *Content().Find("catalogue.db"));
    TemplateThumbnails bare(Templates());
    bare.SetContent(LookupIn(catalogueOnly));
    std::string error;
    const Engine::Picture withoutPictures = bare.Render("Maconnerie/MuretPierre", kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
    const Engine::Picture dressed = finished.Render("Maconnerie/MuretPierre", kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
    ASSERT_EQ(withoutPictures.width, kWidth) << error;
    EXPECT_GT(DifferingPixels(withoutPictures, dressed), OpaqueBox(dressed).opaque / 5);
}

// A light wall is exposed for its finish: its brightest tenth keeps out of the tone curve's
// shoulder and its render shows clouds, where at the exposure of dark products it would be a
// blank white box. A dark gate keeps that exposure: its picture is as light as before.
TEST_F(ThumbnailTest, LightProductsAreExposedForTheirFinish) {
    constexpr int kWidth = 160, kHeight = 100;
    TemplateThumbnails finished(Templates());
    finished.SetContent(LookupIn(Content()));
    std::string error;
    const Engine::Picture wall = finished.Render("Maconnerie/MuretEnduit", kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
    ASSERT_EQ(wall.width, kWidth) << error;
    std::vector<int> lights;
    for (int y = 0; y < wall.height; ++y)
        for (int x = 0; x < wall.width; ++x)
            if (const auto* p = wall.Pixel(x, y); p[3] == 255) lights.push_back((p[0] * 3 + p[1] * 6 + p[2]) / 10);
    ASSERT_GT(lights.size(), 1000u);
    std::sort(lights.begin(), lights.end());
    EXPECT_LE(lights[lights.size() * 9 / 10], 222);
    EXPECT_GT(Contrasts(wall), static_cast<int>(lights.size()) / 20) << "the render's clouds and grain show";
    // The gate's frame and sheet keep their usual light: its sheet is no darker than mid grey.
    const Engine::Picture gate = finished.Render("Portail/PortailLisse", kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
    std::vector<int> gateLights;
    for (std::size_t i = 0; i + 3 < gate.pixels.size(); i += 4)
        if (gate.pixels[i + 3] == 255) gateLights.push_back((gate.pixels[i] * 3 + gate.pixels[i + 1] * 6 + gate.pixels[i + 2]) / 10);
    ASSERT_FALSE(gateLights.empty());
    std::sort(gateLights.begin(), gateLights.end());
    EXPECT_GT(gateLights[gateLights.size() * 9 / 10], 150);
}

// A product picture wears the light map the content has for its product, as the app puts it on:
// the gate's foot, which the light map darkens, is darker than in the picture made without it,
// its top hardly changes.
TEST_F(ThumbnailTest, ProductPicturesWearTheirLightMaps) {
    constexpr int kWidth = 160, kHeight = 100;
    TemplateThumbnails with(Templates());
    with.SetContent(LookupIn(Content()));
    TemplateThumbnails without(Templates());
    without.SetContent([](const std::string& path) -> const std::vector<std::uint8_t>* {
        return path.starts_with("Resources/LM/") ? nullptr : Content().Find(path);
    });
    ASSERT_NE(Content().Find("Resources/LM/PortillonLisse_LM.png"), nullptr);
    std::string error;
    const Engine::Picture lit = with.Render("Portillon/PortillonLisse", kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
    const Engine::Picture plain = without.Render("Portillon/PortillonLisse", kWidth, kHeight, error, TemplateThumbnails::Setting::Alone);
    ASSERT_EQ(lit.width, kWidth) << error;
    ASSERT_EQ(plain.width, kWidth) << error;
    const Box box = OpaqueBox(plain);
    const auto brightness = [](const Engine::Picture& picture, int y0, int y1) {
        long sum = 0, count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (const auto* p = picture.Pixel(x, y); p[3] == 255) sum += p[0] + p[1] + p[2], ++count;
        return count ? static_cast<double>(sum) / count : 0.0;
    };
    const int band = (box.maxY - box.minY) / 6;
    EXPECT_LT(brightness(lit, box.maxY - band, box.maxY), brightness(plain, box.maxY - band, box.maxY) - 15) << "the foot";
    EXPECT_NEAR(brightness(lit, box.minY + band, box.minY + 2 * band), brightness(plain, box.minY + band, box.minY + 2 * band), 25);
}

// The highest opaque row of a column (the picture's height when the column is empty).
int TopOf(const Engine::Picture& picture, int x) {
    for (int y = 0; y < picture.height; ++y)
        if (picture.Pixel(x, y)[3] > 128) return y;
    return picture.height;
}

// Form pictograms are the gate with the form applied as the configurator applies it: a straight
// top is level, the arc and the double curve rise towards the meeting stiles in the middle, the
// concave top dips there.
TEST_F(ThumbnailTest, FormPictogramsShowTheGateWithItsTopBent) {
    constexpr int kWidth = 128, kHeight = 96;
    struct Case {
        const char* form;
        int towardsMiddle;  // -1 the top rises, 0 level, 1 it dips
    };
    for (const Case& c : {Case{"AA", 0}, Case{"EA", -1}, Case{"DA", -1}, Case{"GA", 1}}) {
        SCOPED_TRACE(c.form);
        std::string error;
        const Engine::Picture picture = Renderer().RenderForm("Portail/PortailLisse", c.form, kWidth, kHeight, error);
        ASSERT_EQ(picture.width, kWidth) << error;
        const Box box = OpaqueBox(picture);
        ASSERT_GT(box.opaque, kWidth * kHeight / 10);
        EXPECT_EQ(picture.Pixel(0, 0)[3], 0) << "on a transparent background";
        // The left leaf's top just inside its post and just beside the meeting stiles.
        const int span = box.maxX - box.minX;
        const int side = TopOf(picture, box.minX + span / 8), middle = TopOf(picture, box.minX + span * 15 / 32);
        // The right leaf is the left one mirrored, its infill under its own rail (within the
        // few centimetres its field measures wider).
        EXPECT_NEAR(TopOf(picture, box.maxX - span / 8), side, 3) << "the right leaf's top";
        EXPECT_NEAR(TopOf(picture, box.maxX - span * 15 / 32), middle, 3) << "the right leaf's top";
        if (c.towardsMiddle < 0) EXPECT_LT(middle + 2, side) << "the top rises towards the middle";
        else if (c.towardsMiddle > 0) EXPECT_GT(middle, side + 2) << "the top dips towards the middle";
        else EXPECT_NEAR(middle, side, 1);
    }
    std::string error;
    const Engine::Picture a = Renderer().RenderForm("Portail/PortailLisse", "EA", kWidth, kHeight, error);
    const Engine::Picture b = TemplateThumbnails(Templates()).RenderForm("Portail/PortailLisse", "EA", kWidth, kHeight, error);
    EXPECT_EQ(a.pixels, b.pixels) << "the same picture every time";
    EXPECT_TRUE(Renderer().RenderForm("Portail/NoSuchGate", "EA", kWidth, kHeight, error).IsEmpty());
    EXPECT_NE(error.find("NoSuchGate"), std::string::npos);
}

}  // namespace
