#include "content/TargetPages.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>
#include <sstream>

#include "content/Canvas.h"
#include "content/Noise.h"
#include "platform/resources/ImageCodec.h"
#include "platform/tracking/DatasetBuilder.h"

namespace Quorvel::Content::TargetPages {

namespace {

using Engine::Color;

constexpr int kWidth = 1024;
constexpr int kHeight = 724;
constexpr double kPrintedWidth = 0.297;

struct PageStyle {
    const char* name;
    const char* title;    // what the AR view lists, in French
    const char* titleEn;  // and in English
    Color header;
    Color accent;
    std::uint32_t seed;
    const char* products[3];
};

const PageStyle kPages[] = {
    {"page_portail", "Brochure portails", "Gates brochure", Color(0.09f, 0.2f, 0.38f), Color(0.95f, 0.72f, 0.15f), 11u,
     {"UI/prod_PortailAjoureBarreaux.png", "UI/prod_PortailLisse.png", "UI/prod_CoulissantLames.png"}},
    {"page_cloture", "Brochure clôtures", "Fences brochure", Color(0.16f, 0.33f, 0.18f), Color(0.85f, 0.3f, 0.2f), 23u,
     {"UI/prod_ClotureRigide.png", "UI/prod_ClotureLames.png", "UI/prod_BriseVueDecor.png"}},
    {"page_garde_corps", "Brochure garde-corps", "Railings brochure", Color(0.42f, 0.12f, 0.14f), Color(0.3f, 0.65f, 0.85f), 37u,
     {"UI/prod_GardeCorpsVerre.png", "UI/prod_PortillonBarreaux.png", "UI/prod_MuretPierre.png"}},
};

Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

// Lines of pseudo-text: words as dark rounded bars of random lengths, which give the page the
// many small corners a tracker needs.
void TextLines(Canvas& c, Noise::Sequence& rnd, float x0, float y0, float x1, int lines, float height, const Color& ink) {
    for (int l = 0; l < lines; ++l) {
        float x = x0;
        const float y = y0 + l * height * 1.9f;
        const float end = l == lines - 1 ? x0 + (x1 - x0) * rnd.Range(0.3f, 0.8f) : x1;
        while (x < end) {
            const float w = std::min(end - x, height * rnd.Range(1.2f, 5.5f));
            c.FillRect(x, y, x + w, y + height, ink, height * 0.25f);
            // Letter gaps inside longer words.
            for (float g = x + height * 0.9f; g < x + w - height * 0.5f; g += height * rnd.Range(0.6f, 1.1f))
                c.FillRect(g, y + height * rnd.Range(0.0f, 0.45f), g + height * 0.12f, y + height, Color(0.97f, 0.95f, 0.9f));
            x += w + height * 0.7f;
        }
    }
}

// A landscape photo: sky, hills of fractal noise, trees and a meadow.
void Landscape(Canvas& c, Noise::Sequence& rnd, std::uint32_t seed, float x0, float y0, float x1, float y1) {
    const float w = x1 - x0, h = y1 - y0;
    for (int y = int(y0); y < int(y1); ++y)
        for (int x = int(x0); x < int(x1); ++x) {
            const float t = (y - y0) / h;
            const float n = Noise::Fractal(x * 0.02f, y * 0.02f, 64, 64, 4, seed);
            c.At(x, y) = Mix(Color(0.35f, 0.6f, 0.85f), Color(0.85f, 0.9f, 0.95f), std::clamp(t * 1.6f + (n - 0.5f) * 0.5f, 0.0f, 1.0f));
        }
    for (int band = 0; band < 3; ++band) {
        const float base = y0 + h * (0.45f + 0.12f * band);
        const Color col = Mix(Color(0.25f, 0.4f, 0.45f), Color(0.2f, 0.5f, 0.2f), band / 2.0f);
        c.FillBetween(x0, x1,
                      [&, base, band](float x) { return base - h * 0.18f * Noise::Fractal(x * 0.01f, band * 3.0f, 64, 64, 3, seed + 5); },
                      [y1](float) { return y1; }, col);
    }
    for (int t = 0; t < 14; ++t) {
        const float tx = x0 + w * rnd.Next(), ty = y0 + h * rnd.Range(0.55f, 0.85f), r = h * rnd.Range(0.03f, 0.08f);
        c.FillRect(tx - r * 0.15f, ty, tx + r * 0.15f, ty + r * 1.6f, Color(0.35f, 0.22f, 0.12f));
        c.FillCircle(tx, ty, r, Mix(Color(0.1f, 0.35f, 0.12f), Color(0.3f, 0.55f, 0.2f), rnd.Next()));
    }
}

void Drawing(Canvas& c, const ContentFiles& files, const char* path, float x0, float y0, float x1, float y1) {
    const ContentFiles::Bytes* bytes = files.Find(std::string("Resources/") + path);
    if (!bytes) return;
    const Engine::DecodedImage decoded = Engine::ImageCodec::Decode(*bytes);
    if (!decoded.Succeeded()) return;
    for (int y = int(y0); y < int(y1); ++y)
        for (int x = int(x0); x < int(x1); ++x) {
            const Color s = Canvas::Sample(decoded.image, (x + 0.5f - x0) / (x1 - x0), (y + 0.5f - y0) / (y1 - y0));
            c.Blend(x, y, Color(s.r, s.g, s.b, 1.0f), s.a);
        }
}

Engine::Picture Paint(const PageStyle& style, const ContentFiles& files) {
    Noise::Sequence rnd(style.seed);
    Canvas c(kWidth, kHeight, Color(0.97f, 0.95f, 0.9f));
    const Color ink(0.15f, 0.15f, 0.17f);
    // Header: a logo, the firm's name as a bold bar of letters, an issue number.
    c.FillRect(0, 0, kWidth, 108, style.header);
    c.FillCircle(62, 54, 38, style.accent);
    c.FillPolygon({{42, 70}, {62, 28}, {82, 70}}, Color(0.97f, 0.95f, 0.9f));
    TextLines(c, rnd, 118, 30, 560, 1, 34, Color(0.97f, 0.95f, 0.9f));
    TextLines(c, rnd, 118, 80, 520, 1, 12, Color(0.85f, 0.85f, 0.9f));
    TextLines(c, rnd, 900, 36, 1000, 1, 36, style.accent);
    // The landscape with a caption ribbon.
    c.FillRect(22, 126, 566, 460, Color(1, 1, 1));
    Landscape(c, rnd, style.seed, 28, 132, 560, 454);
    c.FillPolygon({{24, 388}, {340, 388}, {362, 430}, {24, 430}}, style.accent);
    TextLines(c, rnd, 38, 400, 320, 1, 18, Color(0.98f, 0.98f, 0.98f));
    // Title, subtitle and body text.
    c.FillRect(570, 126, 1000, 130, style.header);
    TextLines(c, rnd, 588, 140, 960, 1, 26, style.header);
    TextLines(c, rnd, 588, 182, 900, 1, 13, style.accent);
    TextLines(c, rnd, 588, 214, 990, 6, 11, ink);
    // Numbered points and a price star.
    for (int i = 0; i < 3; ++i) {
        c.FillCircle(600, 362 + 34 * i, 11, Mix(style.accent, style.header, i / 2.0f));
        TextLines(c, rnd, 620, 355 + 34 * i, 800, 1, 14, ink);
    }
    std::vector<Point> star;
    for (int k = 0; k < 32; ++k) {
        const float a = float(k) * 3.14159265f / 16.0f, r = k % 2 ? 54.0f : 68.0f;
        star.push_back({930 + r * std::cos(a), 420 + r * std::sin(a)});
    }
    c.FillPolygon(star, style.accent);
    TextLines(c, rnd, 884, 404, 976, 1, 20, style.header);
    TextLines(c, rnd, 896, 434, 964, 1, 10, style.header);
    // Three product panels with the catalogue's drawings, each on its own tint.
    for (int i = 0; i < 3; ++i) {
        const float x0 = 24 + i * 184.0f;
        c.FillRect(x0, 478, x0 + 170, 628, Mix(style.accent, Color(0.9f, 0.9f, 0.92f), 0.35f + 0.2f * i));
        c.StrokeRect(x0, 478, x0 + 170, 628, 3, style.header);
        Drawing(c, files, style.products[i], x0 + 6, 500, x0 + 164, 598);
        TextLines(c, rnd, x0 + 10, 484, x0 + 110, 1, 12, ink);
        TextLines(c, rnd, x0 + 100, 608, x0 + 160, 1, 10, ink);
    }
    // Colour swatches.
    TextLines(c, rnd, 572, 482, 700, 1, 16, style.header);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 7; ++k) {
            const Color sw(rnd.Next(), rnd.Next(), rnd.Next());
            const float x = 572 + k * 62.0f, y = 512 + r * 40.0f;
            c.FillRect(x, y, x + 52, y + 30, sw);
            c.StrokeRect(x, y, x + 52, y + 30, 1.5f, ink);
        }
    // Footer with contact line and dots.
    c.FillRect(0, 664, kWidth, kHeight, Color(0.22f, 0.23f, 0.25f));
    TextLines(c, rnd, 24, 686, 640, 1, 14, Color(0.9f, 0.9f, 0.9f));
    for (int d = 0; d < 6; ++d) c.FillCircle(860 + d * 26.0f, 694, 9, Color(rnd.Next(), rnd.Next(), rnd.Next()));
    return c.ToImage();
}

// The tracker's description names the targets only; the titles a person reads are added to each
// target's entry ("title", "title_en"), which the tracker ignores.
std::string WithTitles(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return {};
    for (const auto& found : doc.select_nodes("//ImageTarget")) {
        pugi::xml_node node = found.node();
        const std::string name = node.attribute("name").as_string();
        for (const PageStyle& style : kPages) {
            if (name != style.name) continue;
            node.append_attribute("title") = style.title;
            node.append_attribute("title_en") = style.titleEn;
        }
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

}  // namespace

std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (const auto& p : kPages) names.emplace_back(p.name);
    return names;
}

std::string AddAll(ContentFiles& files, std::vector<PageRating>* ratings) {
    Engine::Tracking::TargetDataset dataset;
    for (const PageStyle& style : kPages) {
        const Engine::Picture page = Paint(style, files);
        const Engine::EncodedImage png = Engine::ImageCodec::EncodePng(page);
        if (!png.Succeeded()) return std::string("target page ") + style.name + ": " + png.error;
        if (!files.Add(std::string("ARSETS/") + style.name + ".png", png.bytes))
            return std::string("target page ") + style.name + " is there twice";
        std::vector<std::uint8_t> gray(std::size_t(page.width) * std::size_t(page.height));
        for (std::size_t i = 0; i < gray.size(); ++i) {
            const std::uint8_t* p = &page.pixels[i * 4];
            gray[i] = std::uint8_t((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
        }
        Engine::Tracking::Suitability rating;
        std::string error;
        if (!Engine::Tracking::AddTarget(dataset, style.name, {page.width, page.height, page.width, gray.data()}, kPrintedWidth,
                                         &rating, &error))
            return std::string("target page ") + style.name + ": " + error;
        if (ratings) ratings->push_back({style.name, rating.stars, rating.warnings});
    }
    std::string xml;
    std::vector<std::uint8_t> dat;
    dataset.Encode(xml, dat);
    xml = WithTitles(xml);
    if (xml.empty()) return "the demo dataset's description cannot be read back";
    if (!files.Add("ARSETS/demo.xml", xml) || !files.Add("ARSETS/demo.dat", std::move(dat)))
        return "the demo dataset is there twice";
    return {};
}

}  // namespace Quorvel::Content::TargetPages
