/*
 * Turns a layer name into its number by an exact, case-sensitive search of a small fixed table; a
 * layer added to the header needs an entry here too.
 */
#include "placement/PlacementLayers.h"

#include <array>
#include <utility>

namespace Configurator {

int PlacementLayers::NameToLayer(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 5> kLayers{{
        {"Default", kDefault}, {"Config", kConfig}, {"Selection", kSelection}, {"Gizmo", kGizmo}, {"IgnoreOnGUI", kIgnoreOnGUI}}};
    for (const auto& [layerName, layer] : kLayers)
        if (layerName == name) return layer;
    return -1;
}

}  // namespace Configurator
