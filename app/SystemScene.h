#pragma once
// The system components that exist once and have no picture of their own: file locations and
// presets, the extraction of shipped files, downloads, the two catalogue connections, the texture
// rows, the configuration record, the project folders with the open project, the content manager
// with its "Pivot" under which the active product is shown, the selections applied to that
// product (ChangeConfiguration) and the record of what is current (ActiveElements) that they feed.
//
// This file is their composition root: Build makes them, gives them their settings and connects
// their events in one place. Each component sets its own static `instance` when it wakes or
// starts.
namespace Engine {
class SceneObject;
}

class TextureManager;
class ActiveElements;

namespace Configuration {
class ConfigurationData;
class ContentManager;
class ChangeConfiguration;
}  // namespace Configuration

namespace App {

struct SystemScene {
    static constexpr const char* kCatalogueFile = "catalogue.db";

    Engine::SceneObject* system = nullptr;
    TextureManager* textures = nullptr;
    Configuration::ConfigurationData* configuration = nullptr;
    Configuration::ContentManager* content = nullptr;
    Configuration::ChangeConfiguration* selections = nullptr;
    ActiveElements* activeElements = nullptr;

    static SystemScene Build();

    // True once both catalogue connections have finished opening (whether they opened or not).
    static bool CatalogueSettled();
    // True when both connections are open.
    static bool CatalogueOpen();
    // Nothing is being fetched, read or reshaped: the catalogue has settled, the texture rows have
    // arrived (or cannot), no download waits, the reshaping queue is idle and every element of the
    // shown product has applied its description.
    static bool Idle();
};

}  // namespace App
