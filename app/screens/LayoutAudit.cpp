#include "screens/LayoutAudit.h"

#include <algorithm>
#include <cmath>

#include "Look.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/compat/Charconv.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/Kit.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;

namespace {

// Rounding of the layout may leave a pixel either way.
constexpr float kSlack = 1.5f;
// Normal text on its background (WCAG AA).
constexpr float kLeastContrast = 4.5f;

std::string PathOf(const SceneObject* object) {
    std::string path = object->name;
    for (const SceneObject* above = object->GetParent(); above && above->GetParent(); above = above->GetParent())
        path = above->name + "/" + path;
    return path;
}

// The panel an object belongs to: the first two levels under its canvas ("UImain/Projet",
// "UIpopup/ConfirmDialog"). Controls of different panels may lie over each other (a dialog over
// its screen); within one panel they must not.
const SceneObject* PanelOf(const SceneObject* object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* at = object; at; at = at->GetParent()) chain.push_back(at);
    // chain.back() is the canvas; two levels below it, or the object itself when higher.
    return chain.size() >= 3 ? chain[chain.size() - 3] : object;
}

// The first level under the canvas: the screens' group, the dialogs' or the overlays'.
const SceneObject* GroupOf(const SceneObject* object) {
    const SceneObject* at = object;
    while (at && at->GetParent() && at->GetParent()->GetParent()) at = at->GetParent();
    return at && at->GetParent() ? at : nullptr;
}

bool IsAncestor(const SceneObject* above, const SceneObject* object) {
    for (const SceneObject* at = object->GetParent(); at; at = at->GetParent())
        if (at == above) return true;
    return false;
}

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(float r, float g, float b) { return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b); }

// The interface as the canvas draws it, in its order: an object's graphic before its children's.
void CollectDrawn(const SceneObject* object, std::vector<const Graphic*>& drawn) {
    if (!object->activeInHierarchy()) return;
    if (const auto* image = object->GetComponent<Image>(); image && image->isActiveAndEnabled()) drawn.push_back(image);
    if (const auto* text = object->GetComponent<Text>(); text && text->isActiveAndEnabled()) drawn.push_back(text);
    for (int i = 0; i < object->GetChildCount(); ++i) CollectDrawn(object->GetChild(i), drawn);
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? Rect::MinMaxRect(x0, y0, x1, y1) : Rect();
}

// The part of an area a scroll view's viewport (a RectMask above the object) lets through; empty
// when it is scrolled out of sight.
Rect Unclipped(const SceneObject* object, Rect area) {
    for (const SceneObject* above = object->GetParent(); above; above = above->GetParent()) {
        const auto* mask = above->GetComponent<RectMask>();
        const auto* rect = above->GetComponent<RectTransform>();
        if (mask && rect && mask->isActiveAndEnabled()) area = Intersection(area, rect->GetScreenRect());
    }
    return area;
}

// Where an image's picture lands on screen (a picture keeping its proportions covers only part
// of its rectangle).
Rect DrawnArea(const Image& image) {
    const auto* rect = image.GetObject()->GetComponent<RectTransform>();
    if (!rect) return {};
    const Rect own = image.GetDrawRect();
    const Matrix4x4 toScreen = rect->GetLocalToScreenMatrix();
    const Vector3 a = toScreen.MultiplyPoint3x4(Vector3(own.x, own.y, 0));
    const Vector3 b = toScreen.MultiplyPoint3x4(Vector3(own.xMax(), own.yMax(), 0));
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool Contains(const Rect& area, const Vector2& point) {
    return point.x >= area.x && point.x <= area.xMax() && point.y >= area.y && point.y <= area.yMax();
}

// The image drawn right behind a point of a text: the last one drawn before it that covers the
// point with a mostly opaque colour (a frame's empty middle covers nothing, nor does a check mark
// faded out); none over the 3D view.
const Image* BackgroundAt(const std::vector<const Graphic*>& drawn, std::size_t textIndex, const Vector2& point) {
    for (std::size_t i = textIndex; i-- > 0;) {
        const auto* image = dynamic_cast<const Image*>(drawn[i]);
        if (!image || image->GetDrawColor().a < 0.5f) continue;
        if (image->type == ImageType::Sliced && !image->fillCenter) continue;
        const Rect area = Unclipped(image->GetObject(), DrawnArea(*image));
        if (Contains(area, point)) return image;
    }
    return nullptr;
}

std::string OneDecimal(float value) {
    char text[32];
    const auto written = Compat::ToChars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 1);
    return std::string(text, written.ptr);
}

bool OnScreen(const Rect& area, const Rect& screen) { return area.width > 0 && area.height > 0 && area.Overlaps(screen); }

void AuditCanvas(const Canvas& canvas, std::vector<std::string>& faults) {
    const float scale = canvas.GetScaleFactor();
    const RectTransform* root = canvas.GetRectTransform();
    if (!root || scale <= 0.0f) return;
    const Rect screen = root->GetScreenRect();
    const float leastTarget = Look::kLeastTouchTarget * scale - kSlack;

    std::vector<std::pair<const Selectable*, Rect>> controls;
    for (const Selectable* control : canvas.GetObject()->GetComponentsInChildren<Selectable>()) {
        const auto* rect = control->GetObject()->GetComponent<RectTransform>();
        if (!rect || !control->IsInteractable()) continue;
        const Rect whole = rect->GetScreenRect();
        // A control scrolled out of its viewport is hidden, and the part in sight is what counts.
        const Rect area = Unclipped(control->GetObject(), whole);
        if (!OnScreen(area, screen)) continue;
        if (area.x < screen.x - kSlack || area.y < screen.y - kSlack || area.xMax() > screen.xMax() + kSlack ||
            area.yMax() > screen.yMax() + kSlack)
            faults.push_back("off the screen: " + PathOf(control->GetObject()) + " lies partly outside it");
        if (whole.width < leastTarget || whole.height < leastTarget)
            faults.push_back("small target: " + PathOf(control->GetObject()) + " is " + std::to_string(std::lround(whole.width / scale)) +
                             " x " + std::to_string(std::lround(whole.height / scale)) + " units");
        controls.emplace_back(control, area);
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const SceneObject* a = controls[i].first->GetObject();
            const SceneObject* b = controls[j].first->GetObject();
            if (PanelOf(a) != PanelOf(b) || IsAncestor(a, b) || IsAncestor(b, a)) continue;
            const Rect& ra = controls[i].second;
            const Rect& rb = controls[j].second;
            const float overlapX = std::min(ra.xMax(), rb.xMax()) - std::max(ra.x, rb.x);
            const float overlapY = std::min(ra.yMax(), rb.yMax()) - std::max(ra.y, rb.y);
            if (overlapX > kSlack && overlapY > kSlack) faults.push_back("overlap: " + PathOf(a) + " and " + PathOf(b));
        }

    // What an overlay draws (it does not stop the screen's use, as a dialog does) must leave the
    // screen's controls in sight.
    for (const Image* cover : canvas.GetObject()->GetComponentsInChildren<Image>()) {
        const SceneObject* group = GroupOf(cover->GetObject());
        if (!group || group->name.rfind(Configurator::UserInterface::kOverlayPrefix, 0) != 0) continue;
        if (!cover->isActiveAndEnabled() || cover->color.a < 0.5f) continue;
        const auto* rect = cover->GetObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect area = rect->GetScreenRect();
        for (const auto& [control, controlArea] : controls) {
            const SceneObject* controlGroup = GroupOf(control->GetObject());
            if (!controlGroup || controlGroup->name != Configurator::UserInterface::kMainGroup) continue;
            const float overlapX = std::min(area.xMax(), controlArea.xMax()) - std::max(area.x, controlArea.x);
            const float overlapY = std::min(area.yMax(), controlArea.yMax()) - std::max(area.y, controlArea.y);
            if (overlapX > kSlack && overlapY > kSlack)
                faults.push_back("covered: " + PathOf(control->GetObject()) + " under " + PathOf(cover->GetObject()));
        }
    }

    std::vector<const Graphic*> drawn;
    CollectDrawn(canvas.GetObject(), drawn);
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        const auto* text = dynamic_cast<const Text*>(drawn[index]);
        if (!text || text->text.empty() || text->GetDrawColor().a < 0.5f) continue;
        const auto* rect = text->GetObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect shown = Unclipped(text->GetObject(), rect->GetScreenRect());
        if (!OnScreen(shown, screen)) continue;
        const std::string path = PathOf(text->GetObject());
        const std::string quoted = "\"" + text->text + "\" (" + path + ")";
        if (text->fontSize < Look::kLeastFontSize - 0.01f)
            faults.push_back("small text: " + quoted + " at " + std::to_string(std::lround(text->fontSize)) + " units");
        // Lines as drawn: too many for the box's height, or one too wide for it (a word longer
        // than a wrapped line, or a line that does not wrap).
        const Rect box = rect->GetRect();
        const TextLayout layout = text->GetLayout();
        if (layout.size.y > box.height + kSlack || layout.size.x > box.width + kSlack) faults.push_back("cut off: " + quoted);
        // Greyed captions of controls that cannot be used are meant to recede.
        const Selectable* control = text->GetObject()->GetComponentInParent<Selectable>();
        if (control && !control->IsInteractable()) continue;
        // Judged at the middle of the text: the 3D view and photos change under it, so it must
        // stand on a plate of its own.
        const Image* behind = BackgroundAt(drawn, index, shown.center());
        if (!behind) {
            faults.push_back("no plate: " + quoted + " over the 3D view");
            continue;
        }
        if (behind->sprite && !Kit::IsPlainSprite(behind->sprite.get())) {
            faults.push_back("no plate: " + quoted + " over a picture");
            continue;
        }
        const Color f = text->GetDrawColor();
        const Color g = behind->GetDrawColor();
        const float ratio = ContrastRatio(f.r, f.g, f.b, g.r, g.g, g.b);
        if (ratio < kLeastContrast) faults.push_back("low contrast: " + quoted + " " + OneDecimal(ratio) + ":1");
    }
}

}  // namespace

float ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
    const float a = Luminance(r1, g1, b1), b = Luminance(r2, g2, b2);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

std::vector<std::string> AuditLayout() {
    Canvas::ForceUpdateCanvases();
    std::vector<std::string> faults;
    for (const Canvas* canvas : FindObjectsOfType<Canvas>())
        if (canvas->IsRootCanvas()) AuditCanvas(*canvas, faults);
    return faults;
}

std::string CheckLayout() {
    const std::vector<std::string> faults = AuditLayout();
    for (const std::string& fault : faults) Log::Warning("Layout - " + fault);
    if (faults.empty()) {
        Log::Info("Layout - no fault on screen");
        return {};
    }
    return "layout-check: " + std::to_string(faults.size()) + " faults on screen";
}

}  // namespace App
