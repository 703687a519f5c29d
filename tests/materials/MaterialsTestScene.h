#pragma once
// Small scenes for the material tests: objects with a flat mesh and named materials, a fake
// element description, and a shipped-assets folder holding pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "materials/IElementDescription.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/StorageRoots.h"

namespace MaterialsTest {

// A flat rectangle from (0, 0) to (width, height) in the object's own axes.
inline std::shared_ptr<Engine::Mesh> MakePanel(const std::string& name, float width, float height) {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {width, 0, 0}, {0, height, 0}, {width, height, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}

inline Engine::SceneObject* MakeRendered(const std::string& name, Engine::SceneObject* parent, const std::vector<std::string>& materials,
                                         float width = 1.0f, float height = 1.0f) {
    Engine::SceneObject* object = Engine::CreateObject(name, parent);
    object->AddComponent<Engine::MeshHolder>()->SetSharedMesh(MakePanel(name, width, height));
    std::vector<std::shared_ptr<Engine::Material>> list;
    for (const auto& material : materials) list.push_back(std::make_shared<Engine::Material>(material, Engine::Material::kStandardShader));
    object->AddComponent<Engine::MeshRendererComponent>()->SetSharedMaterials(list);
    return object;
}

// Own material names, renderer by renderer.
inline std::vector<std::string> MaterialNames(Engine::SceneObject* root) {
    std::vector<std::string> names;
    for (auto* renderer : root->GetComponentsInChildren<Engine::MeshRendererComponent>(true))
        for (const auto& material : renderer->GetSharedMaterials()) names.push_back(material->name);
    return names;
}

class FakeDescription : public Engine::ComponentOf<FakeDescription>, public Quorvel::IElementDescription {
public:
    Quorvel::DynamicParameters::StringParameters description;
    const Quorvel::DynamicParameters::StringParameters& GetDescriptionParameters() const override { return description; }
};

// A shipped-assets root with a Resources folder for pictures; restores the roots at the end.
class AssetsFolder {
public:
    AssetsFolder() : root_(std::filesystem::temp_directory_path() / ("materials-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(root_ / "Resources");
        previous_ = Engine::StorageRoots::ShippedAssetsRoot();
        Engine::StorageRoots::SetShippedAssetsRoot(root_.string());
    }
    ~AssetsFolder() {
        Engine::StorageRoots::SetShippedAssetsRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A picture of one colour at Resources/<path>.png.
    void PutPicture(const std::string& path, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Engine::Picture picture(width, height);
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            picture.pixels[i] = r;
            picture.pixels[i + 1] = g;
            picture.pixels[i + 2] = b;
            picture.pixels[i + 3] = 255;
        }
        const auto encoded = Engine::ImageCodec::EncodePng(picture);
        const auto file = root_ / "Resources" / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(encoded.bytes.data()), encoded.bytes.size());
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
    std::string previous_;
};

}  // namespace MaterialsTest
