#pragma once
// The configuration menu as a panel: the path of choices as buttons with a back button, the
// entries of the level as pages of catalogue buttons (swatches or thumbnails, translated
// captions, unavailable ones greyed, "soon" ones marked), the pages' arrows and text, a
// French/English switch, and the dialog that offers to correct choices that no longer fit.
//
// Build puts the panel under any interface object (the start scene's canvas today, the
// configurator screen later) and connects it: the menu reads the product lines of each product
// shown, its choices go to the product's selections, each applied choice is checked for
// compatibility, and the catalogue's defaults are applied once to a newly shown product.
#include <string>

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Configuration {
class ChangeConfiguration;
}

class ConfigDatabaseResults;
class DatabaseResultsManager;
class DisplayHierarchy;

namespace App {

class ProductLoader;

struct MenuPanelWiring {
    // Where the panel goes; the dialog goes on the canvas above it.
    Engine::SceneObject* parent = nullptr;
    Configuration::ChangeConfiguration* selections = nullptr;
    // Its products' lines feed the menu (its onProductShown is extended).
    ProductLoader* products = nullptr;
    // Opens and closes the panel (none: the panel is shown at once).
    Engine::Button* toggleButton = nullptr;
};

struct MenuPanel {
    Engine::SceneObject* panel = nullptr;
    ConfigDatabaseResults* menu = nullptr;
    DatabaseResultsManager* rootList = nullptr;
    DatabaseResultsManager* levelList = nullptr;
    DisplayHierarchy* path = nullptr;
    Engine::SceneObject* dialog = nullptr;

    // Panel layout at the reference resolution (1920 x 1080, origin bottom-left): the panel
    // spans x 1320..1920 and y 128..1080; the entries' grid starts at (1332, 900), cells of
    // 282 x 120 with 12 x 16 between them, two columns, five rows (wide enough that a caption
    // beside its swatch holds a word such as "Remplissage" at the menu's font size).
    static constexpr float kWidth = 600.0f;
    static constexpr float kCellWidth = 282.0f;
    static constexpr float kCellHeight = 120.0f;

    static MenuPanel Build(const MenuPanelWiring& wiring);
};

}  // namespace App
