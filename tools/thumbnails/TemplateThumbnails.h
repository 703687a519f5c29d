#pragma once
// Pictures of product templates rendered by the engine itself, headless, for the catalogue's
// product thumbnails: the template stands in the light of the app's scene (sun with soft shadow,
// sky and ground ambient, contact darkening), seen from the front left and framed with a margin:
// on paving under the sky (the box the template declares is framed; buried post feet and the
// open run of a sliding gate's track go under the paving or out of the picture), or alone on a
// transparent background (everything it draws is framed). The same template and size always
// give the same picture on a machine (software rendering is exact from run to run).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/resources/Picture.h"

namespace Engine {
class GraphicsContext;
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

    // The template "3D/<templatePath>" at this size, rows top first; empty (with `error`) when
    // no OpenGL context can be made or the template does not load.
    Engine::Picture Render(const std::string& templatePath, int width, int height, std::string& error,
                           Setting setting = Setting::Scene);
    // A form pictogram: the gate template with the form (a "formes" code: "EA", "DA", "J"...)
    // applied as the configurator applies it, its rails bent and its infills reshaped, seen
    // square from the front on a transparent background. Empty (with `error`) as Render, or when
    // the reshaping does not finish.
    Engine::Picture RenderForm(const std::string& templatePath, const std::string& form, int width, int height, std::string& error);

private:
    bool Open(std::string& error);

    std::filesystem::path assetsRoot_;
    std::unique_ptr<Engine::GraphicsContext> context_;
    std::unique_ptr<Engine::Renderer> renderer_;
    bool tried_ = false;
    // Pictures made so far (a thumbnail and its "_ON" variant show the same picture).
    std::map<std::tuple<std::string, int, int, Setting>, Engine::Picture> made_;
    std::map<std::tuple<std::string, std::string, int, int>, Engine::Picture> forms_;
};

}  // namespace Quorvel::Thumbnails
