#include "project/records/SerializableTransform.h"

#include "platform/core/SceneObject.h"

namespace Configurator {

namespace {

constexpr std::string_view kPositionHead = "position [";
constexpr std::string_view kRotationHead = "]\n rotation [";
constexpr std::string_view kScaleHead = "] \n scale [";
constexpr std::string_view kTail = "]";

// The text between `head` at `text`'s start and the next `next`; the rest of `text` after `next`.
std::optional<std::string_view> TakeBetween(std::string_view& text, std::string_view head, std::string_view next) {
    if (!text.starts_with(head)) return std::nullopt;
    text.remove_prefix(head.size());
    // The field texts hold brackets of their own: the field ends at the first `next` after its
    // own closing bracket.
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find(next, close);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    return field;
}

}  // namespace

SerializableTransform::SerializableTransform(const Engine::SceneObject& object)
    : localPosition(object.GetLocalPosition()),
      position(object.GetPosition()),
      localRotation(object.GetLocalRotation()),
      rotation(object.GetRotation()),
      scale(object.GetLocalScale()) {}

std::string SerializableTransform::ToString() const {
    return std::string(kPositionHead) + position.ToString() + std::string(kRotationHead) + rotation.ToString() +
           std::string(kScaleHead) + scale.ToString() + std::string(kTail);
}

std::optional<SerializableTransform> SerializableTransform::Parse(std::string_view text) {
    const auto positionText = TakeBetween(text, kPositionHead, kRotationHead);
    if (!positionText) return std::nullopt;
    const auto rotationText = TakeBetween(text, kRotationHead, kScaleHead);
    if (!rotationText) return std::nullopt;
    if (!text.starts_with(kScaleHead) || !text.ends_with(kTail)) return std::nullopt;
    text.remove_prefix(kScaleHead.size());
    text.remove_suffix(kTail.size());

    const auto parsedPosition = SerializableVector3::Parse(*positionText);
    const auto parsedRotation = SerializableQuaternion::Parse(*rotationText);
    const auto parsedScale = SerializableVector3::Parse(text);
    if (!parsedPosition || !parsedRotation || !parsedScale) return std::nullopt;

    SerializableTransform transform;
    transform.position = *parsedPosition;
    transform.rotation = *parsedRotation;
    transform.scale = *parsedScale;
    return transform;
}

}  // namespace Configurator
