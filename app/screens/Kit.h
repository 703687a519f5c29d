#pragma once
// The pieces every screen is made of: full-screen panels, bars, captions and large rounded
// buttons, in the colours and sizes of Look.h (interface units at the reference resolution).
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutTypes.h"

namespace Engine {
class Button;
class Font;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
}  // namespace Engine

namespace App::Kit {

std::shared_ptr<Engine::Font> BoldFont();
// A white rounded rectangle of that size (cached), tinted by the image's colour.
std::shared_ptr<Engine::Sprite> RoundedSprite(int width, int height, float radius);
// A white frame of that thickness, for a sliced image without its middle (cached).
std::shared_ptr<Engine::Sprite> FrameSprite(int thickness);
// Whether the sprite is one of the two above, a plain shape tinted by its image's colour rather
// than a picture.
bool IsPlainSprite(const Engine::Sprite* sprite);

Engine::RectTransform* Place(Engine::SceneObject* object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                             Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size);
// An object with a rectangle filling its parent.
Engine::SceneObject* Fill(const std::string& name, Engine::SceneObject* parent);
// A coloured rectangle that catches taps (so nothing behind it gets them) unless told otherwise.
Engine::Image* Backdrop(Engine::SceneObject* object, const Engine::Color& color, bool catchesTaps = true);
Engine::Text* AddText(Engine::SceneObject* object, const std::string& content, float size, const Engine::Color& color,
                      Engine::TextAnchor alignment, bool bold);
// A caption object of its own under the parent.
Engine::Text* Caption(Engine::SceneObject* parent, const std::string& content, float size, const Engine::Color& color,
                      Engine::TextAnchor alignment, bool bold, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                      Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 sizeDelta);
// A rounded button with a centred caption; its object is named after the caption.
Engine::Button* AddButton(Engine::SceneObject* parent, const std::string& caption, Engine::Vector2 anchor, Engine::Vector2 position,
                          Engine::Vector2 size, const Engine::Color& color);
// Gives the buttons' captions one size, the smallest of them, so a row reads evenly.
void SameCaptionSize(std::initializer_list<Engine::Button*> buttons);
// The light bar along the bottom of a screen.
Engine::SceneObject* BottomBar(Engine::SceneObject* screen);
// Buttons of the standard size side by side in a bar, centred: button i of n.
Engine::Vector2 BarSlot(int index, int count);

}  // namespace App::Kit
