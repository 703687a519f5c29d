/*
 * Supplies the pieces the screens are built from: placed objects, coloured surfaces, captions,
 * buttons and the bottom bar. Most helpers create an object, give it a rectangle through Place and
 * then add the visible component. Surfaces and buttons in one of three known colours also get a
 * ColorLink, which ties them to a catalogue style. Plain white sprites are drawn in code, kept in
 * caches for the whole run and tinted by the image's colour.
 */
#include "screens/Kit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "Look.h"
#include "catalogue/ColorLink.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector4.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace App::Kit {

using namespace Engine;

// Tried once only: if the file cannot be loaded, each later call returns the default font without
// trying again.
std::shared_ptr<Font> BoldFont() {
    static std::shared_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return font ? font : Font::Default();
}

namespace {

// Bare pointers are enough here, because the caches below keep every sprite entered alive and drop
// none.
std::set<const Sprite*>& PlainSprites() {
    static std::set<const Sprite*> sprites;
    return sprites;
}

}  // namespace

bool IsPlainSprite(const Sprite* sprite) { return PlainSprites().count(sprite) > 0; }

// A solid white square in three bands, whose border lets the outer bands keep their thickness
// while the middle stretches. Thickness 4 gives a 12 by 12 texture with a border of 4 on each
// side.
std::shared_ptr<Sprite> FrameSprite(int thickness) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    // A reference into the map, so the assignment further down fills the cache itself; a new key
    // starts out as an empty pointer.
    auto& cached = cache[thickness];
    if (cached) return cached;
    const int side = 3 * thickness;
    auto texture = std::make_shared<Texture2D>(side, side, "Frame " + std::to_string(thickness));
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) texture->SetPixel(x, y, Color::White());
    texture->Apply();
    const auto band = static_cast<float>(thickness);
    cached = Sprite::Create(texture, Rect(), {0.5f, 0.5f}, 100.0f, Vector4(band, band, band, band));
    PlainSprites().insert(cached.get());
    return cached;
}

std::shared_ptr<Sprite> RoundedSprite(int width, int height, float radius) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Sprite>> cache;
    // The radius enters the key as a whole number, so shapes are told apart by whole radii.
    auto& cached = cache[{width, height, static_cast<int>(radius)}];
    if (cached) return cached;
    auto texture = std::make_shared<Texture2D>(width, height, "Rounded " + std::to_string(width) + "x" + std::to_string(height));
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance from the pixel centre to the inner rectangle the corners round off.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Zero between the two corner zones, and growing towards the edge within them. With
            // radius 14, the corner pixel's centre at 0.5 gives 13.5 on both axes.
            const float dx = std::max({radius - px, px - (static_cast<float>(width) - radius), 0.0f});
            const float dy = std::max({radius - py, py - (static_cast<float>(height) - radius), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - radius;
            // Opacity falls from 1 to 0 over one pixel around the arc, which smooths the edge. The
            // corner pixel above lies about 19.1 - 14 = 5.1 outside and vanishes; on a straight
            // side the value is 13.5 - 14 = -0.5, which stays fully opaque.
            texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(0.5f - outside, 0.0f, 1.0f)));
        }
    }
    texture->Apply();
    cached = Sprite::Create(texture);
    PlainSprites().insert(cached.get());
    return cached;
}

// With equal anchors, size is the object's own size; with anchors apart it is added to the span
// between them, so negative values act as margins. An existing rectangle is reused, so an object
// can be placed again.
RectTransform* Place(SceneObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

SceneObject* Fill(const std::string& name, SceneObject* parent) {
    SceneObject* object = CreateObject(name, parent);
    Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return object;
}

namespace {

// The catalogue's interface style that takes the place of one of our colours, if any: buttons,
// destructive buttons and panels follow the catalogue once it has been read.
const char* StyleOf(const Color& color) {
    // The match is exact: a slightly different shade gets no style and keeps its own colour.
    if (color == Look::kButton) return "bouton";
    if (color == Look::kDanger) return "alerte";
    if (color == Look::kPanel) return "panneau";
    return nullptr;
}

void FollowStyle(SceneObject* object, const char* style, ColorLink::UIType part) {
    if (!style) return;
    auto* link = object->AddComponent<ColorLink>();
    link->uiColors = {{style, part, ColorLink::ColorField::color, Color::White()}};
}

}  // namespace

Image* Backdrop(SceneObject* object, const Color& color, bool catchesTaps) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = catchesTaps;
    FollowStyle(object, StyleOf(color), ColorLink::UIType::Image);
    return image;
}

Text* AddText(SceneObject* object, const std::string& content, float size, const Color& color, TextAnchor alignment, bool bold) {
    auto* text = object->AddComponent<Text>();
    text->text = content;
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->font = bold ? BoldFont() : nullptr;
    // Lets a tap on a caption through to the button or card beneath it.
    text->raycastTarget = false;
    return text;
}

Text* Caption(SceneObject* parent, const std::string& content, float size, const Color& color, TextAnchor alignment, bool bold,
              Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 sizeDelta) {
    SceneObject* object = CreateObject("Text", parent);
    Place(object, anchorMin, anchorMax, pivot, position, sizeDelta);
    return AddText(object, content, size, color, alignment, bold);
}

Button* AddButton(SceneObject* parent, const std::string& caption, Vector2 anchor, Vector2 position, Vector2 size, const Color& color) {
    SceneObject* object = CreateObject(caption, parent);
    Place(object, anchor, anchor, {0.5f, 0.5f}, position, size);
    auto* image = object->AddComponent<Image>();
    // A button less than 36 high gets half its height as radius, hence fully round ends: 30 high
    // gives 15.
    image->sprite = RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), std::min(18.0f, size.y / 2));
    image->color = color;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    Text* text = Caption(object, caption, std::min(Look::kButtonFontSize, size.y * 0.42f), Look::kButtonText, TextAnchor::MiddleCenter,
                         true, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0});
    FollowStyle(object, StyleOf(color), ColorLink::UIType::Image);
    // Background and caption follow the same style, each through its own part, so that they change
    // together.
    FollowStyle(text->GetObject(), StyleOf(color), ColorLink::UIType::Text);
    // A caption too long for one line gets the size that fits, down to the least legible one;
    // below that it goes on two lines.
    const float room = size.x - 28.0f, needed = text->GetPreferredWidth();
    // At 300 wide there is room for 272; a caption needing 340 at size 30 drops to 30 * 272 / 340
    // = 24.
    if (needed > room) text->fontSize = std::max(Look::kLeastFontSize, text->fontSize * room / needed);
    return button;
}

// Finds the smallest caption first and then gives it to all, since each already fits at its own
// size or at the lower limit. Captions are never enlarged, and buttons without text are passed
// over.
void SameCaptionSize(std::initializer_list<Button*> buttons) {
    float smallest = Look::kButtonFontSize;
    for (Button* button : buttons)
        if (Text* text = button->GetObject()->GetComponentInChildren<Text>(true)) smallest = std::min(smallest, text->fontSize);
    for (Button* button : buttons)
        if (Text* text = button->GetObject()->GetComponentInChildren<Text>(true)) text->fontSize = smallest;
}

SceneObject* BottomBar(SceneObject* screen) {
    SceneObject* bar = CreateObject("Bottom bar", screen);
    Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, Look::kBarHeight});
    Backdrop(bar, Look::kBar);
    SceneObject* edge = CreateObject("Edge", bar);
    // Hangs from the bar's top edge, so its two units lie inside the bar and add nothing to the
    // height.
    Place(edge, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2});
    Backdrop(edge, Look::kBarEdge, false);
    return bar;
}

Vector2 BarSlot(int index, int count) {
    const float step = Look::kButtonWidth + Look::kButtonSpacing;
    // Slots are spread evenly about the centre: three give -1, 0 and 1 steps, four give -1.5,
    // -0.5, 0.5 and 1.5.
    return {(static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * step, 0.0f};
}

}  // namespace App::Kit
