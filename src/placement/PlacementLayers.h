#pragma once
// The scene layers placement works with, by name. Products carried by a handle are put on
// "Config"; the gizmos are on "Gizmo" (their layers make a handle's pick mask); interface objects
// on "IgnoreOnGUI" do not switch the active tool off when touched.
#include <string_view>

namespace Configurator {

struct PlacementLayers {
    static constexpr int kDefault = 0;
    static constexpr int kConfig = 8;
    static constexpr int kSelection = 11;
    static constexpr int kGizmo = 12;
    static constexpr int kIgnoreOnGUI = 13;

    // The layer of that name; -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
};

}  // namespace Configurator
