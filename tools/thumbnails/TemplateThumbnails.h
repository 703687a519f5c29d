#pragma once
// Pictures of product templates rendered by the engine itself, headless, for the catalogue's
// product thumbnails: the template stands in the light of the app's scene (sun with soft shadow,
// sky and ground ambient, contact darkening), seen from the front left and framed with a margin:
// on paving under the sky (the box the template declares is framed; buried post feet and the
// open run of a sliding gate's track go under the paving or out of the picture), or alone on a
// transparent background (everything it draws is framed). The same template and size always
// give the same picture on a machine (software rendering is exact from run to run).
// With the content being generated at hand (SetContent), products wear their catalogue finishes
// (stone facing, render, slats) as in the app: the texture rows are read from its catalogue and
// the pictures from its textures, never from files an earlier generation left on disk.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "params/StringParameters.h"

#include "platform/resources/Picture.h"

namespace Engine {
class GraphicsContext;
class OcclusionBaker;
class Runtime;
class SceneObject;
class SqliteConnection;
class Renderer;
}  // namespace Engine

namespace Quorvel::Thumbnails {

class TemplateThumbnails {
public:
    // Templates are read from `assetsRoot` (the shipped-assets folder: Resources/3D/...).
    explicit TemplateThumbnails(std::filesystem::path assetsRoot);
    ~TemplateThumbnails();
    TemplateThumbnails(const TemplateThumbnails&) = delete;
    TemplateThumbnails& operator=(const TemplateThumbnails&) = delete;

    enum class Setting { Scene = 0, Alone = 1 };

    // The bytes of a file of the content being generated, by its path below the shipped-assets
    // root ("catalogue.db", "Resources/textures/pierre/moellons.jpg"), or null.
    using ContentLookup = std::function<const std::vector<std::uint8_t>*(const std::string& path)>;
    // Where the finishes come from; without it (or without a catalogue there) products show the
    // template's plain colours. Pictures made before are forgotten.
    void SetContent(ContentLookup lookup);

    // The template "3D/<templatePath>" at this size, rows top first; empty (with `error`) when
    // no OpenGL context can be made or the template does not load.
    Engine::Picture Render(const std::string& templatePath, int width, int height, std::string& error,
                           Setting setting = Setting::Scene);
    // A form pictogram: the gate template with the form (a "formes" code: "EA", "DA", "J"...)
    // applied as the configurator applies it, its rails bent and its infills reshaped, seen
    // square from the front on a transparent background. Empty (with `error`) as Render, or when
    // the reshaping does not finish.
    Engine::Picture RenderForm(const std::string& templatePath, const std::string& form, int width, int height, std::string& error);

    // How a light map is baked (see BakeLightMap).
    struct LightMapSettings {
        float strength = 1.0f;     // share of the baked darkening kept (1 all of it)
        float groundReach = 0.6f;  // metres within which the ground darkens what stands on it
        int supersampling = 1;     // bake texels per map texel along each axis
        int directions = 64;
        int depthResolution = 512;
    };
    // The light map of the catalogue product `keyword`: its template (the generated catalogue's
    // T_3D row) loaded as the app loads it, and the ambient occlusion of its light-map materials
    // (the "LM" group) by its own parts and the ground rendered into its light-map coordinates.
    // Grey, rows top first. Empty (with `error`) without GL, catalogue row or loadable template.
    Engine::Picture BakeLightMap(const std::string& keyword, int width, int height, const LightMapSettings& settings,
                                 std::string& error);

private:
    bool Open(std::string& error);
    // The catalogue's texture rows, read once from the content (none without one); opens it.
    const std::vector<Quorvel::DynamicParameters::StringParameters>& TextureRows();
    // The content's catalogue open and a texture manager with its rows and pictures (nothing
    // without content).
    void StartCatalogue(Engine::Runtime& runtime);
    // Runs the frames that place the product's finishes.
    void PlaceFinishes(Engine::Runtime& runtime, Engine::SceneObject& product);
    // The catalogue's light-map rows: each product keyword with its template and whether its
    // methods give it a light map ("SETLM"), and the "LM" group's name patterns. False, with
    // `error`, without a catalogue or when the rows cannot be read.
    struct LightMapRows {
        struct Product {
            std::string keyword, templatePath;
            bool lightMap = false;
        };
        std::vector<Product> products;
        std::vector<std::string> patterns;
    };
    bool ReadLightMapRows(LightMapRows& rows, std::string& error);
    // A product picture wears the light map the content has for its template's product, on the
    // materials the app gives it to, as the app's "SETLM" does.
    void WearLightMap(const std::string& templatePath, Engine::SceneObject& product);

    std::filesystem::path assetsRoot_;
    std::unique_ptr<Engine::GraphicsContext> context_;
    std::unique_ptr<Engine::Renderer> renderer_;
    std::unique_ptr<Engine::OcclusionBaker> baker_;
    bool tried_ = false;
    ContentLookup content_;
    std::optional<std::vector<Quorvel::DynamicParameters::StringParameters>> rows_;
    // The content's catalogue, open for the products' own lookups as in the app.
    std::shared_ptr<Engine::SqliteConnection> catalogue_;
    std::map<std::string, Engine::Picture> pictures_;
    // Pictures made so far (a thumbnail and its "_ON" variant show the same picture).
    std::map<std::tuple<std::string, int, int, Setting>, Engine::Picture> made_;
    std::map<std::tuple<std::string, std::string, int, int>, Engine::Picture> forms_;
};

}  // namespace Quorvel::Thumbnails
