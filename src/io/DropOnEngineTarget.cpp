#include "io/DropOnEngineTarget.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/PictureScaler.h"
#include "platform/ui/Image.h"

namespace Quorvel::IO {

void DropOnEngineTarget::Start() { dftScale = GetObject()->GetLocalScale(); }

void DropOnEngineTarget::OnExternalDragOver(const Engine::Vector3&) {
    Engine::Log::Info("OnExternalDragOver");
    if (growOnExternalDragOver) GetObject()->SetLocalScale(dftScale * 1.05f);
}

void DropOnEngineTarget::OnExternalDragCancel(const std::optional<Engine::Vector3>&) {
    Engine::Log::Info("OnExternalDragCancel");
    GetObject()->SetLocalScale(dftScale);
}

void DropOnEngineTarget::OnExternalDragEnd(const DroppedContent& content) {
    switch (content.kind) {
        case DroppedContent::Kind::Text: Engine::Log::Info("text received. Length: " + std::to_string(content.text.size())); return;
        case DroppedContent::Kind::Bytes: Engine::Log::Info(std::to_string(content.bytes.size()) + " bytes received"); return;
        case DroppedContent::Kind::Image: break;
    }
    Engine::Log::Info("OnExternalDragEnd");
    GetObject()->SetLocalScale(dftScale);
    int width = content.image.width, height = content.image.height;
    Engine::ImageCodec::FittingSize(content.image.width, content.image.height, maxImageSide, width, height);
    const Engine::Picture picture = width == content.image.width ? content.image : Engine::ScalePictureDown(content.image, width, height);
    const std::string name = kPicturePrefix + content.fileName;
    if (Engine::Image* image = imageTarget.Get()) {
        // The previous dropped picture (and its texture) goes when nothing else holds it.
        if (image->sprite && image->sprite->name.rfind(kPicturePrefix, 0) == 0) image->sprite.reset();
        image->sprite = Engine::SpriteFromPicture(picture, name, name);
        onNewFileLoaded.Invoke();
        return;
    }
    if (auto* renderer = GetObject()->GetComponent<Engine::MeshRendererComponent>()) {
        if (const auto material = renderer->GetMaterial()) {
            material->SetTexture(Engine::Material::kMainTexture, Engine::TextureFromPicture(picture, name));
            onNewFileLoaded.Invoke();
        }
    }
}

}  // namespace Quorvel::IO
