#pragma once
// Lays a row of identical bars out under its own object: copies of one bar template at a fixed
// interval, side by side along x (Vertical) or one above the other along y (Horizontal), all given
// the same height. It does nothing by itself; the row changes only when UpdateOpenwork runs, and
// each update starts again from the object's children, so bars added or removed by hand between
// two updates are taken into account.
#include <cstdint>
#include <vector>

#include "geometry/Domain.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Configurator {

class OpenworkHandler : public Engine::ComponentOf<OpenworkHandler> {
public:
    enum class Orientation : std::int32_t { Vertical = 0, Horizontal = 1 };
    enum class Direction : std::int32_t { Positif = 0, Negatif = 1 };

    // Held for the scene; no operation reads it.
    Engine::Ref<Engine::SceneObject> refHelper;
    // The bar that is copied; it also gives the bar's box and width.
    Engine::Ref<Engine::SceneObject> templateElement;
    Orientation orientation = Orientation::Vertical;
    // Which way the bars face.
    Direction directionExtrusion = Direction::Positif;
    // Which way the row grows.
    Direction directionDuplication = Direction::Positif;
    // Held for the scene; no operation reads them.
    float largeurTotale = 0.0f;
    float largeurZoneVantail = 0.0f;
    float ecartSouhaite = 0.0f;
    Configuration::Domain domainContourElements;
    // Position of the first bar along the row.
    float offset = 0.0f;
    // Gap between two bars.
    float interval = 0.0f;
    // Bars wanted (not negative).
    std::int32_t numberOfElements = 0;
    // The height given to every bar.
    float length = 1.0f;
    // The bars, rebuilt at each update.
    std::vector<Engine::Ref<Engine::SceneObject>> elements;

    // One position per wanted bar, i from 0: the handler's own position relative to its parent plus
    // p = (offset - the template's unscaled box min.x) + (interval + its unscaled width) * i along
    // the row's axis, negated for Negatif duplication.
    std::vector<Engine::Vector3> ComputePositions() const;

    // Takes the object's children as the bars, in child order; adds copies of the template (named
    // like it) while fewer than numberOfElements; places and turns each wanted bar in the scene and
    // gives it the height `length`; destroys the surplus at once from the last; names the object
    // template name + "@" + numberOfElements. Without a template no bar can be added (a warning).
    void UpdateOpenwork();

    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Configurator
