#include "StartInterface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Look.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"

namespace App {

using namespace Engine;

namespace {

const char* const kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::shared_ptr<Font> BoldFont() {
    static std::shared_ptr<Font> font = Font::Load(kBoldFontPath);
    return font ? font : Font::Default();
}

// A white rounded rectangle of exactly the size it is shown at (at the reference resolution), so
// that its corners stay round without slicing; the image's colour tints it.
std::shared_ptr<Sprite> RoundedSprite(int width, int height, float radius) {
    auto texture = std::make_shared<Texture2D>(width, height, "Rounded " + std::to_string(width) + "x" + std::to_string(height));
    texture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance from the pixel centre to the inner rectangle the corners round off.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({radius - px, px - (static_cast<float>(width) - radius), 0.0f});
            const float dy = std::max({radius - py, py - (static_cast<float>(height) - radius), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - radius;
            texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(0.5f - outside, 0.0f, 1.0f)));
        }
    }
    texture->Apply();
    return Sprite::Create(texture);
}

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

Text* AddText(SceneObject* object, const std::string& content, float size, const Color& color, TextAnchor alignment,
              std::shared_ptr<Font> font) {
    auto* text = object->AddComponent<Text>();
    text->text = content;
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->font = std::move(font);
    text->raycastTarget = false;
    return text;
}

Button* AddButton(SceneObject* bar, const std::string& caption, float x, const std::shared_ptr<Sprite>& shape) {
    SceneObject* object = CreateObject(caption, bar);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {Look::kButtonWidth, Look::kButtonHeight});
    auto* image = object->AddComponent<Image>();
    image->sprite = shape;
    image->color = Look::kButton;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);

    SceneObject* label = CreateObject("Text", object);
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddText(label, caption, Look::kButtonFontSize, Look::kButtonText, TextAnchor::MiddleCenter, BoldFont());
    return button;
}

}  // namespace

StartInterface StartInterface::Build() {
    StartInterface ui;
    ui.canvas = CreateObject("Interface");
    ui.canvas->AddComponent<Canvas>();
    auto* scaler = ui.canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Look::kReferenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    ui.canvas->AddComponent<UIRaycaster>();
    if (!EventSystem::current.Get()) CreateObject("EventSystem")->AddComponent<EventSystem>();

    SceneObject* title = CreateObject("Title", ui.canvas);
    Place(title, {0, 1}, {0, 1}, {0, 1}, {56, -36}, {900, 80});
    AddText(title, "Quorvel", Look::kTitleFontSize, Look::kTitle, TextAnchor::UpperLeft, BoldFont());
    SceneObject* subtitle = CreateObject("Subtitle", ui.canvas);
    Place(subtitle, {0, 1}, {0, 1}, {0, 1}, {58, -118}, {900, 44});
    AddText(subtitle, "Configurateur de portails et clôtures", 30.0f, Look::kTitle, TextAnchor::UpperLeft, nullptr);

    ui.bottomBar = CreateObject("Bottom bar", ui.canvas);
    Place(ui.bottomBar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, Look::kBarHeight});
    ui.bottomBar->AddComponent<Image>()->color = Look::kBar;
    SceneObject* edge = CreateObject("Edge", ui.bottomBar);
    Place(edge, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2});
    auto* edgeImage = edge->AddComponent<Image>();
    edgeImage->color = Look::kBarEdge;
    edgeImage->raycastTarget = false;

    const auto shape = RoundedSprite(static_cast<int>(Look::kButtonWidth), static_cast<int>(Look::kButtonHeight), 18.0f);
    const float step = Look::kButtonWidth + Look::kButtonSpacing;
    ui.catalogueButton = AddButton(ui.bottomBar, "Catalogue", -step, shape);
    ui.projectButton = AddButton(ui.bottomBar, "Projet", 0.0f, shape);
    ui.captureButton = AddButton(ui.bottomBar, "Capture", step, shape);

    ui.notice = CreateObject("Notice", ui.canvas);
    Place(ui.notice, {0, 0}, {1, 0}, {0.5f, 0}, {0, Look::kBarHeight}, {0, Look::kNoticeHeight});
    auto* band = ui.notice->AddComponent<Image>();
    band->color = Look::kNotice;
    band->raycastTarget = false;
    SceneObject* label = CreateObject("Text", ui.notice);
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-64, 0});
    ui.noticeText = AddText(label, "", Look::kNoticeFontSize, Look::kNoticeText, TextAnchor::MiddleCenter, BoldFont());
    ui.notice->SetActive(false);
    return ui;
}

void StartInterface::ShowNotice(const std::string& message) const {
    if (!notice || !noticeText) return;
    noticeText->text = message;
    notice->SetActive(true);
    Log::Info("Notice shown: " + message);
}

}  // namespace App
