/*
 * Builds two children under one corner object: a plate whose text is filled through a coded
 * template, and a button that starts hidden. A configuration listener stores the address it
 * receives and decides whether the button shows; the click listener reads that same stored string
 * later.
 */
#include "screens/AboutCorner.h"

#include <memory>
#include <string>

#include "Look.h"
#include "io/AppConfigurationLink.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Kit.h"
#include "ui/LinkUIToParameter.h"
#include "ui/WebView.h"

namespace App {

using namespace Engine;

void AddAboutCorner(SceneObject* screen) {
    SceneObject* corner = CreateObject("A propos", screen);
    Kit::Place(corner, {1, 1}, {1, 1}, {1, 1}, {-40, -36}, {640, 150});

    // The version line on a light plate, as the title is, so that it reads over a site photo.
    SceneObject* plate = CreateObject("Version", corner);
    Kit::Place(plate, {0, 1}, {1, 1}, {1, 1}, {0, 0}, {0, 48});
    Kit::Backdrop(plate, Look::kPanel, false)->sprite = Kit::RoundedSprite(640, 48, 16.0f);
    // The text is stretched over the 640-wide plate, made 28 narrower and moved 14 left, so it
    // spans 0 to 612 and the whole 28 margin falls on the right.
    Text* version = Kit::Caption(plate, "", 24, Look::kMuted, TextAnchor::MiddleRight, false, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-14, 0}, {-28, 0});
    auto* identity = version->GetObject()->AddComponent<Configurator::LinkUIToParameter>();
    identity->outputField = version;
    identity->codedTextTemplate = "<AppName> <Version>";

    Button* site = Kit::AddButton(corner, "Site du fabricant", {1, 1}, {-180, -100}, {360, 72}, Look::kSecondaryButton);
    SceneObject* siteObject = site->GetObject();
    siteObject->SetActive(false);
    // The address comes from the configuration; without one the button stays hidden.
    auto address = std::make_shared<std::string>();
    // Added to the corner, not to the button, whose object is switched on and off.
    auto* setting = corner->AddComponent<AppConfigurationLink>();
    setting->linkID = "manufacturerSite";
    Ref<SceneObject> shown(siteObject);
    setting->onAppSwitchS.AddPersistentListener([address, shown](const std::string& url) {
        *address = url;
        // Runs on each notification, so a later address that is not accepted hides the button
        // again.
        if (shown) shown->SetActive(Configurator::WebView::IsAcceptedAddress(url));
    });
    // Wiring.
    site->onClick.AddPersistentListener([address] { Configurator::WebView::OpenExternal(*address); });
}

}  // namespace App
