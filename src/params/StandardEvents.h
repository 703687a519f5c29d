#pragma once
// The typed events that connect components, one per payload type. Raising calls every
// subscriber in order, synchronously, with the payload itself: bags and lists are passed by
// reference, so receivers see the sender's live object and copy what they keep.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace Engine {
struct Vector2;
class SceneObject;
class Texture2D;
class Sprite;
struct FetchResult;
}  // namespace Engine

namespace Quorvel::DynamicParameters {
class StringParameters;
class StringListParameters;
}  // namespace Quorvel::DynamicParameters

namespace Quorvel::StandardEvents {

using BasicEvent = Engine::Event<>;
using StringEvent = Engine::Event<const std::string&>;
using StringListEvent = Engine::Event<std::vector<std::string>&>;
using DoubleStringEvent = Engine::Event<const std::string&, const std::string&>;
using IntEvent = Engine::Event<std::int32_t>;
using FloatEvent = Engine::Event<float>;
using Vector2Event = Engine::Event<const Engine::Vector2&>;
using BoolEvent = Engine::Event<bool>;
// The object may be none.
using SceneObjectEvent = Engine::Event<Engine::SceneObject*>;
// Scene objects carry their own transform, so a transform travels as its object.
using TransformEvent = Engine::Event<Engine::SceneObject*>;
// Textures and interface pictures are shared resources: the receiver may keep the pointer.
using Texture2DEvent = Engine::Event<const std::shared_ptr<Engine::Texture2D>&>;
using SpriteEvent = Engine::Event<const std::shared_ptr<Engine::Sprite>&>;
// A finished fetch: its bytes, its text and its error text (empty on success).
using DownloadEvent = Engine::Event<const Engine::FetchResult&>;
using StringParametersEvent = Engine::Event<DynamicParameters::StringParameters&>;
using StringListParametersEvent = Engine::Event<DynamicParameters::StringListParameters&>;
using ListStringParametersEvent = Engine::Event<std::vector<DynamicParameters::StringParameters>&>;
using ListStringListParametersEvent = Engine::Event<std::vector<DynamicParameters::StringListParameters>&>;

}  // namespace Quorvel::StandardEvents
