#include "content/InterfacePainters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "content/Canvas.h"
#include "content/Noise.h"
#include "content/PaintTools.h"
#include "content/ProductSketch.h"

namespace Quorvel::Content::InterfacePainters {

namespace {

using namespace PaintTools;
using Engine::Color;

const Color accent = Rgb(0, 94, 132);

InterfacePainters::TemplateRenderer& TemplateRendererSlot() {
    static InterfacePainters::TemplateRenderer renderer;
    return renderer;
}

InterfacePainters::FormRenderer& FormRendererSlot() {
    static InterfacePainters::FormRenderer renderer;
    return renderer;
}

// Puts a rendered picture over the canvas, within the shape of what the canvas already holds (the
// backdrop's rounded corners stay).
void Composite(Canvas& canvas, const Engine::Picture& picture) {
    for (int y = 0; y < std::min(picture.height, canvas.Height()); ++y)
        for (int x = 0; x < std::min(picture.width, canvas.Width()); ++x) {
            const std::uint8_t* p = picture.Pixel(x, y);
            Color& at = canvas.At(x, y);
            const float cover = p[3] / 255.0f;
            at = Color(at.r + (p[0] / 255.0f - at.r) * cover, at.g + (p[1] / 255.0f - at.g) * cover, at.b + (p[2] / 255.0f - at.b) * cover, at.a);
        }
}

ProductSketch SketchOf(const ImageDescription& desc) {
    ProductSketch sketch;
    sketch.product = desc.params.Text("product", "swing");
    sketch.infill = desc.params.Text("infill", "plain");
    sketch.form = desc.params.Text("form", "");
    sketch.colour = desc.params.Colour("color", sketch.colour);
    sketch.infillColour = desc.params.Colour("infillColor", Mix(sketch.colour, Color::White(), 0.18f));
    return sketch;
}

// A generated texture shown in a rounded tile with a light border.
Engine::Picture Swatch(const ImageDescription& desc, const ImageLookup& lookup, std::string& error) {
    const std::string source = desc.params.Text("source", "");
    const Engine::Picture* image = lookup(source);
    if (!image) {
        error = "the swatch source " + source + " is not generated";
        return {};
    }
    const float repeat = static_cast<float>(desc.params.Number("repeat", 1.0));
    const Color border = desc.params.Colour("border", Rgb(255, 255, 255));
    const float w = static_cast<float>(desc.width);
    const float h = static_cast<float>(desc.height);
    const float radius = static_cast<float>(desc.params.Number("radius", 0.16)) * std::min(w, h);
    const float inset = std::max(2.0f, std::min(w, h) * 0.05f);
    Canvas canvas(desc.width, desc.height);
    canvas.FillRect(inset * 0.5f, inset, w - inset * 0.5f, h - inset * 0.2f, Rgb(0, 0, 0, 60), radius);  // shadow
    Canvas tile(desc.width, desc.height);
    tile.FillRect(inset, inset, w - inset, h - inset, Color::White(), radius);
    for (int y = 0; y < desc.height; ++y) {
        for (int x = 0; x < desc.width; ++x) {
            const float coverage = tile.At(x, y).a;
            if (coverage <= 0.0f) continue;
            Color texel = Canvas::Sample(*image, (x + 0.5f) / w * repeat, (y + 0.5f) / h * repeat);
            // Cut-out textures show on a light backing, as they would against the sky.
            texel = Mix(Rgb(236, 240, 242), WithAlpha(texel, 1.0f), texel.a);
            canvas.Blend(x, y, texel, coverage);
        }
    }
    canvas.StrokeRect(inset, inset, w - inset, h - inset, std::max(1.5f, inset * 0.45f), border, radius);
    return canvas.ToImage();
}

void Glyph(Canvas& canvas, const std::string& glyph, float s, const Color& ink) {
    const auto at = [s](float v) { return v * s; };
    const float line = std::max(1.5f, s * 0.06f);
    if (glyph == "formes") {
        canvas.StrokePolyline({{at(0.2f), at(0.78f)}, {at(0.2f), at(0.42f)}}, line, ink);
        canvas.StrokePolyline({{at(0.8f), at(0.78f)}, {at(0.8f), at(0.42f)}}, line, ink);
        std::vector<Point> arc;
        for (int i = 0; i <= 20; ++i) {
            const float t = i / 20.0f;
            arc.push_back({at(0.2f + 0.6f * t), at(0.42f - 0.16f * std::sin(pi * t))});
        }
        canvas.StrokePolyline(arc, line, ink);
        canvas.StrokeLine({at(0.2f), at(0.78f)}, {at(0.8f), at(0.78f)}, line, ink);
    } else if (glyph == "couleurs") {
        canvas.FillCircle(at(0.4f), at(0.4f), at(0.17f), Rgb(230, 210, 181));
        canvas.FillCircle(at(0.6f), at(0.42f), at(0.17f), Rgb(17, 66, 50, 230));
        canvas.FillCircle(at(0.5f), at(0.6f), at(0.17f), Rgb(107, 28, 35, 230));
        canvas.StrokeCircle(at(0.5f), at(0.5f), at(0.33f), line, ink);
    } else if (glyph == "remplissage") {
        canvas.StrokeRect(at(0.22f), at(0.22f), at(0.78f), at(0.78f), line, ink);
        for (const float y : {0.36f, 0.5f, 0.64f}) canvas.StrokeLine({at(0.3f), at(y)}, {at(0.7f), at(y)}, line * 0.7f, ink);
    } else if (glyph == "lames") {
        for (const float y : {0.28f, 0.42f, 0.56f, 0.7f}) canvas.FillRect(at(0.2f), at(y), at(0.8f), at(y + 0.09f), ink, at(0.02f));
    } else if (glyph == "finitions") {
        canvas.StrokeLine({at(0.3f), at(0.75f)}, {at(0.62f), at(0.38f)}, line * 1.6f, ink);
        canvas.FillRect(at(0.58f), at(0.2f), at(0.8f), at(0.42f), ink, at(0.04f));
    } else if (glyph == "nuancier") {
        for (int i = 0; i < 4; ++i) {
            const float angle = -0.6f + 0.4f * i;
            const float cx = at(0.5f) + std::sin(angle) * at(0.18f);
            const float cy = at(0.55f) - std::cos(angle) * at(0.18f);
            canvas.FillEllipse(cx, cy, at(0.1f), at(0.26f), angle, Mix(ink, Rgb(0, 94, 132), i / 4.0f));
        }
    } else if (glyph == "zones") {
        canvas.StrokeRect(at(0.2f), at(0.25f), at(0.8f), at(0.75f), line, ink);
        canvas.FillRect(at(0.2f), at(0.52f), at(0.8f), at(0.75f), WithAlpha(ink, 0.6f));
    } else if (glyph == "retour") {
        canvas.StrokePolyline({{at(0.62f), at(0.25f)}, {at(0.36f), at(0.5f)}, {at(0.62f), at(0.75f)}}, line * 1.4f, ink);
    } else if (glyph == "portail") {
        ProductSketch sketch;
        sketch.form = "EA";
        sketch.infill = "bars";
        sketch.colour = ink;
        sketch.infillColour = WithAlpha(ink, 0.0f);
        sketch.Draw(canvas, at(0.15f), at(0.2f), at(0.85f), at(0.8f));
    }
}

bool KnownGlyph(const std::string& glyph) {
    static const char* glyphs[] = {"formes", "couleurs", "remplissage", "lames", "finitions", "nuancier", "zones", "retour", "portail"};
    return std::find(std::begin(glyphs), std::end(glyphs), glyph) != std::end(glyphs);
}

// A menu icon: a glyph on a round or rounded-square badge.
Engine::Picture Icon(const ImageDescription& desc, const ImageLookup&, std::string& error) {
    const std::string glyph = desc.params.Text("glyph", "");
    if (!KnownGlyph(glyph)) {
        error = "unknown glyph \"" + glyph + "\"";
        return {};
    }
    const Color ink = desc.params.Colour("color", Color::White());
    const Color badge = desc.params.Colour("background", accent);
    const std::string shape = desc.params.Text("shape", "circle");
    const float s = static_cast<float>(std::min(desc.width, desc.height));
    Canvas canvas(desc.width, desc.height);
    if (shape == "circle") {
        canvas.FillCircle(s / 2, s / 2, s * 0.48f, badge);
    } else if (shape == "square") {
        canvas.FillRect(s * 0.02f, s * 0.02f, s * 0.98f, s * 0.98f, badge, s * 0.2f);
    }
    Glyph(canvas, glyph, s, ink);
    return canvas.ToImage();
}

void Backdrop(Canvas& canvas, const ImageDescription& desc, bool selected) {
    const float w = static_cast<float>(desc.width);
    const float h = static_cast<float>(desc.height);
    const Color sky = desc.params.Colour("background", Rgb(232, 238, 242));
    canvas.FillRect(0, 0, w, h, sky, std::min(w, h) * 0.08f);
    canvas.FillRect(0, h * 0.86f, w, h, Rgb(196, 204, 190), std::min(w, h) * 0.08f);
    canvas.FillRect(0, h * 0.86f, w, h * 0.9f, Rgb(196, 204, 190));
    if (selected) canvas.StrokeRect(2, 2, w - 2, h - 2, std::max(3.0f, std::min(w, h) * 0.035f), accent, std::min(w, h) * 0.08f);
}

// A product's thumbnail on a light backdrop; with "selected" a coloured outline marks it. With a
// "template" the product is the engine's picture of it; the sketch settings stand in where no
// template renderer is at hand.
Engine::Picture Product(const ImageDescription& desc, const ImageLookup&, std::string&) {
    const bool selected = desc.params.Flag("selected", false);
    const std::string templatePath = desc.params.Text("template", "");
    const ProductSketch sketch = SketchOf(desc);
    const float w = static_cast<float>(desc.width);
    const float h = static_cast<float>(desc.height);
    Canvas canvas(desc.width, desc.height);
    Backdrop(canvas, desc, false);
    Engine::Picture rendered;
    if (!templatePath.empty() && TemplateRendererSlot()) {
        std::string problem;
        rendered = TemplateRendererSlot()(templatePath, desc.width, desc.height, problem);
        if (rendered.IsEmpty()) std::fprintf(stderr, "%s: drawn as a sketch (%s)\n", desc.origin.c_str(), problem.c_str());
    }
    if (!rendered.IsEmpty()) Composite(canvas, rendered);
    else sketch.Draw(canvas, w * 0.08f, h * 0.1f, w * 0.92f, h * 0.88f);
    if (selected) canvas.StrokeRect(2, 2, w - 2, h - 2, std::max(3.0f, std::min(w, h) * 0.035f), accent, std::min(w, h) * 0.08f);
    return canvas.ToImage();
}

// A form pictogram: with a "template", the engine's picture of that gate with the form applied
// as the configurator applies it; otherwise (or when it cannot be rendered) a two-leaf gate
// outline with the form's top and intermediate rails.
Engine::Picture Form(const ImageDescription& desc, const ImageLookup&, std::string&) {
    const std::string shape = desc.params.Text("shape", "AA");
    const std::string templatePath = desc.params.Text("template", "");
    // The sketch's settings are read in any case: they stand in when the rendering fails.
    ProductSketch sketch = SketchOf(desc);
    if (!templatePath.empty() && FormRendererSlot()) {
        std::string problem;
        const Engine::Picture rendered = FormRendererSlot()(templatePath, shape, desc.width, desc.height, problem);
        if (!rendered.IsEmpty()) {
            // The picture over the background (transparent unless one is asked for).
            Canvas canvas(desc.width, desc.height, desc.params.Colour("background", Rgb(255, 255, 255, 0)));
            for (int y = 0; y < std::min(rendered.height, canvas.Height()); ++y)
                for (int x = 0; x < std::min(rendered.width, canvas.Width()); ++x) {
                    const std::uint8_t* p = rendered.Pixel(x, y);
                    Color& at = canvas.At(x, y);
                    const float cover = p[3] / 255.0f;
                    const float alpha = cover + at.a * (1.0f - cover);
                    if (alpha <= 0.0f) continue;
                    const auto mix = [&](float picture, float under) { return (picture * cover + under * at.a * (1.0f - cover)) / alpha; };
                    at = Color(mix(p[0] / 255.0f, at.r), mix(p[1] / 255.0f, at.g), mix(p[2] / 255.0f, at.b), alpha);
                }
            return canvas.ToImage();
        }
        std::fprintf(stderr, "%s: drawn as a sketch (%s)\n", desc.origin.c_str(), problem.c_str());
    }
    sketch.form = shape;
    sketch.infill = "none";
    sketch.infillColour = WithAlpha(sketch.colour, 0.12f);
    const float w = static_cast<float>(desc.width);
    const float h = static_cast<float>(desc.height);
    Canvas canvas(desc.width, desc.height, desc.params.Colour("background", Rgb(255, 255, 255, 0)));
    sketch.Draw(canvas, w * 0.06f, h * 0.08f, w * 0.94f, h * 0.94f);
    return canvas.ToImage();
}

// A gallery picture: the product in a garden under the sky.
Engine::Picture Scene(const ImageDescription& desc, const ImageLookup&, std::string&) {
    const float w = static_cast<float>(desc.width);
    const float h = static_cast<float>(desc.height);
    Canvas canvas(desc.width, desc.height);
    canvas.FillVerticalGradient(desc.params.Colour("sky", Rgb(120, 170, 220)), desc.params.Colour("horizon", Rgb(214, 228, 238)));
    if (desc.params.Flag("sun", true)) canvas.FillCircle(w * 0.82f, h * 0.18f, h * 0.07f, Rgb(255, 244, 214, 230));
    const float horizon = h * 0.62f;
    // A hedge along the back of the garden.
    const Color hedge = desc.params.Colour("hedge", Rgb(58, 92, 54));
    Noise::Sequence random(desc.seed);
    for (float x = -h * 0.05f; x < w + h * 0.05f; x += h * 0.06f) {
        canvas.FillCircle(x, horizon - h * random.Range(0.1f, 0.16f), h * random.Range(0.06f, 0.09f), Shade(hedge, random.Range(0.85f, 1.1f)));
    }
    canvas.FillRect(0, horizon - h * 0.12f, w, horizon + 1, hedge);
    const Color lawn = desc.params.Colour("ground", Rgb(110, 150, 80));
    canvas.FillRect(0, horizon, w, h, lawn);
    for (int y = static_cast<int>(horizon); y < desc.height; ++y) {
        for (int x = 0; x < desc.width; ++x) {
            const float n = Noise::Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), desc.seed);
            canvas.At(x, y) = Shade(canvas.At(x, y), 0.92f + 0.16f * n);
        }
    }
    // A gravel drive towards the product.
    canvas.FillPolygon({{w * 0.38f, horizon + h * 0.06f}, {w * 0.62f, horizon + h * 0.06f}, {w * 0.8f, h}, {w * 0.2f, h}}, Rgb(198, 186, 164));
    const ProductSketch sketch = SketchOf(desc);
    const float productWidth = static_cast<float>(desc.params.Number("productWidth", 0.56)) * w;
    const float x0 = (w - productWidth) / 2;
    canvas.FillEllipse(w / 2, horizon + h * 0.075f, productWidth * 0.55f, h * 0.025f, 0.0f, Rgb(0, 0, 0, 60));
    sketch.Draw(canvas, x0, horizon - productWidth * 0.42f, x0 + productWidth, horizon + h * 0.07f);
    return canvas.ToImage();
}

}  // namespace

void SetTemplateRenderer(TemplateRenderer renderer) { TemplateRendererSlot() = std::move(renderer); }

void SetFormRenderer(FormRenderer renderer) { FormRendererSlot() = std::move(renderer); }

Painter Find(const std::string& kind) {
    static const std::map<std::string, Painter> painters{
        {"swatch", Swatch}, {"icon", Icon}, {"product", Product}, {"form", Form}, {"scene", Scene},
    };
    const auto it = painters.find(kind);
    return it == painters.end() ? nullptr : it->second;
}

}  // namespace Quorvel::Content::InterfacePainters
