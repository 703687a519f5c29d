#pragma once
// Colour pictures on a product's materials: the catalogue's colour buttons paint the zones a
// product names customizable ("SETCUSTOMIZABLEZONES"), and its default colours ("SETCOLOR") are
// put in the same way, so that a later colour replaces a default instead of tinting it.
#include <memory>
#include <string>

namespace Engine {
class Material;
class SceneObject;
class Texture2D;
}  // namespace Engine

namespace Configuration {

// Gives `material` the colour picture `texture` in `slot`. The pictures are button images with a
// rim and rounded corners: spread over a part they would frame every face, so the part reads the
// picture's centre; the picture carries the colour, so the material's own tint is cleared.
void SetColourPicture(Engine::Material& material, const std::string& slot, const std::shared_ptr<Engine::Texture2D>& texture);

// Paints the materials of `product` that the customizable-material rule ("APPLYCUSTOMCOLOR")
// selects with `texture`, locked ones ("£" before the name) left out, in the slot the colour
// `keyword` takes (the main slot when the catalogue gives none), logging material + " : " + texture name + "(" + keyword + ")" for each. Gives how
// many were painted: 0 without a product, a picture or customizable zones.
int PaintCustomizableMaterials(Engine::SceneObject* product, const std::shared_ptr<Engine::Texture2D>& texture,
                               const std::string& keyword);

// A painted colour is kept as one selection of the product (so the element record and the project
// file hold it, copies carry it and restoring replays it): id "peinture", value the colour's
// keyword, "|", and the path of its picture among the built-in resources ("UI/swatch_RAL3004").
inline constexpr const char* kPaintSelection = "peinture";
std::string PaintValue(const std::string& keyword, const std::string& picturePath);
// The keyword and picture path of a paint value; a value without "|" is a keyword without picture.
struct PaintChoice {
    std::string keyword;
    std::string picturePath;
};
PaintChoice ParsePaintValue(const std::string& value);
// The picture of a paint value, loaded from the built-in resources; none when it has no path or
// the resources lack it.
std::shared_ptr<Engine::Texture2D> PaintPicture(const PaintChoice& choice);

}  // namespace Configuration
