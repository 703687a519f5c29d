#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Engine {

namespace {

struct PaintItem {
    const Graphic* graphic;
    int sortingOrder;
    int rootIndex;
    int depth;
    std::optional<Rect> clip;
};

std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
    const Rect r = rect.Ordered();
    if (!clip) return r;
    const float xMin = std::max(clip->xMin(), r.xMin()), yMin = std::max(clip->yMin(), r.yMin());
    const float xMax = std::min(clip->xMax(), r.xMax()), yMax = std::min(clip->yMax(), r.yMax());
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

// Collects the graphics of one root canvas in the interface ray cast's order.
struct Walk {
    int rootIndex;
    int depth = 0;
    std::vector<PaintItem>& items;

    void Visit(const SceneObject* object, int sortingOrder, std::optional<Rect> clip) {
        if (!object->activeInHierarchy()) return;
        if (const Canvas* canvas = object->GetComponent<Canvas>()) {
            if (canvas->isActiveAndEnabled()) sortingOrder = canvas->GetEffectiveSortingOrder();
        }
        if (const RectMask* mask = object->GetComponent<RectMask>()) {
            const RectTransform* rect = object->GetComponent<RectTransform>();
            if (mask->isActiveAndEnabled() && rect) clip = Intersect(clip, rect->GetScreenRect());
        }
        for (const Graphic* graphic : object->GetComponents<Graphic>()) {
            ++depth;
            if (graphic->isActiveAndEnabled()) items.push_back({graphic, sortingOrder, rootIndex, depth, clip});
        }
        for (int i = 0; i < object->GetChildCount(); ++i) Visit(object->GetChild(i), sortingOrder, clip);
    }
};

Vector2 ToScreen(const Matrix4x4& m, float x, float y) { return Vector2(m.MultiplyPoint3x4(Vector3(x, y, 0.0f))); }

void DrawImage(SpriteBatch& batch, const Image& image) {
    const RectTransform* rectTransform = image.GetRectTransform();
    if (!rectTransform) return;
    const Color color = image.GetDrawColor();
    if (color.a <= 0.0f) return;
    const Matrix4x4 m = rectTransform->GetLocalToScreenMatrix();
    const std::shared_ptr<Texture2D> texture = image.sprite ? image.sprite->texture : nullptr;
    for (const ImageQuad& quad : image.GetQuads()) {
        const Rect& r = quad.position;
        const Vector2 corners[4] = {ToScreen(m, r.xMin(), r.yMin()), ToScreen(m, r.xMin(), r.yMax()), ToScreen(m, r.xMax(), r.yMax()),
                                    ToScreen(m, r.xMax(), r.yMin())};
        batch.DrawQuad(texture, corners, quad.uv, color);
    }
}

void DrawText(SpriteBatch& batch, GlyphAtlas& atlas, const Text& text) {
    const RectTransform* rectTransform = text.GetRectTransform();
    const Font* font = text.GetFont();
    if (!rectTransform || !font || text.text.empty() || text.fontSize <= 0.0f) return;
    const Color color = text.GetDrawColor();
    if (color.a <= 0.0f) return;

    const Matrix4x4 m = rectTransform->GetLocalToScreenMatrix();
    const Vector2 axisX(m.MultiplyVector(Vector3(1, 0, 0))), axisY(m.MultiplyVector(Vector3(0, 1, 0)));
    const float scale = axisX.Magnitude();
    if (scale <= 0.0f || axisY.Magnitude() <= 0.0f) return;
    const Vector2 unitX = axisX / scale, unitY = axisY.Normalized();
    // Unturned, unmirrored texts sit on whole pixels, so that each letter is drawn as rasterised.
    const bool upright = std::fabs(unitX.x - 1.0f) < 1e-4f && std::fabs(unitY.y - 1.0f) < 1e-4f;
    const float pixelSize = text.fontSize * scale;
    if (pixelSize > GlyphAtlas::kMaxPixelSize) return;

    const TextLayout layout = text.GetLayout();
    const Rect area = rectTransform->GetRect();
    const float fractionX = AnchorFractionX(text.alignment);
    const float fractionDown = AnchorFractionDown(text.alignment);
    const float blockTop = area.yMax() - (area.height - layout.size.y) * fractionDown;
    // Each line's box is lineHeight tall with the font's ascent and descent centred in it.
    const float ascent = font->GetAscent(text.fontSize);
    const float lineGap = layout.lineHeight - (ascent + font->GetDescent(text.fontSize));
    const std::string& path = font->GetPath();

    for (size_t line = 0; line < layout.lines.size(); ++line) {
        const float lineX = area.x + (area.width - layout.lineWidths[line]) * fractionX;
        const float baseline = blockTop - static_cast<float>(line) * layout.lineHeight - lineGap * 0.5f - ascent;
        Vector2 origin = ToScreen(m, lineX, baseline);
        if (upright) origin = Vector2(std::round(origin.x), std::round(origin.y));
        float pen = 0.0f;
        std::uint32_t previous = 0;
        for (char32_t codePoint : Utf8::Decode(layout.lines[line])) {
            const GlyphInfo* glyph = atlas.GetGlyph(path, pixelSize, codePoint);
            if (!glyph) {
                // The atlas has said why; the letters after this one still go where they were
                // measured to go.
                pen += font->MeasureWidth(Utf8::Encode(codePoint), pixelSize);
                previous = 0;
                continue;
            }
            pen += atlas.GetKerning(path, pixelSize, previous, glyph->index);
            previous = glyph->index;
            if (glyph->page) {
                const float x0 = (upright ? std::round(pen) : pen) + static_cast<float>(glyph->left);
                const float x1 = x0 + static_cast<float>(glyph->width);
                const float y1 = static_cast<float>(glyph->top), y0 = y1 - static_cast<float>(glyph->height);
                const Vector2 corners[4] = {origin + unitX * x0 + unitY * y0, origin + unitX * x0 + unitY * y1,
                                            origin + unitX * x1 + unitY * y1, origin + unitX * x1 + unitY * y0};
                batch.DrawQuad(glyph->page, corners, glyph->uv, color);
            }
            pen += glyph->advance;
        }
    }
}

}  // namespace

UiPainter::UiPainter(GraphicsContext& context)
    : context_(context), atlas_(std::make_unique<GlyphAtlas>()) {
    context_.MakeCurrent();
    batch_ = std::make_unique<SpriteBatch>(context_.GetApi());
}

UiPainter::~UiPainter() {
    context_.MakeCurrent();
    batch_.reset();
}

bool UiPainter::IsReady() const { return batch_ && batch_->IsReady(); }

void UiPainter::Paint(int screenWidth, int screenHeight) {
    if (atlas_->GetPageCount() > kMaxGlyphPages) atlas_->Clear();
    // Layout groups place their children before anything is read.
    Canvas::ForceUpdateCanvases();

    std::vector<PaintItem> items;
    for (const Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        SceneObject* object = canvas->GetObject();
        Walk walk{object->GetRoot()->GetSiblingIndex(), 0, items};
        walk.Visit(object, canvas->GetEffectiveSortingOrder(), std::nullopt);
    }
    std::stable_sort(items.begin(), items.end(), [](const PaintItem& a, const PaintItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.rootIndex != b.rootIndex) return a.rootIndex < b.rootIndex;
        return a.depth < b.depth;
    });

    batch_->Begin(screenWidth, screenHeight);
    for (const PaintItem& item : items) {
        if (item.clip) batch_->SetClipRect(*item.clip); else batch_->ClearClipRect();
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) DrawImage(*batch_, *image);
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) DrawText(*batch_, *atlas_, *text);
    }
    batch_->End();
    stats_ = batch_->GetStats();
}

}  // namespace Engine
