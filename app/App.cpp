#include "App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>
#include <string>

#include "ArScene.h"
#include "ArView.h"
#include "InterfaceCommands.h"
#include "ui/UiKinds.h"
#include "Display.h"
#include "MenuPanel.h"
#include "PlacementCommands.h"
#include "PictureTools.h"
#include "PlacementTools.h"
#include "screens/FreeViewArea.h"
#include "ProjectScene.h"
#include "ProductLoader.h"
#include "Screenshot.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "StartScene.h"
#include "SystemScene.h"
#include "WebcamCapture.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/desktop/FakeDesktopServices.h"
#include "platform/render/Window.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/StorageRoots.h"
#include "platform/core/SceneObject.h"
#include "product/ChangeConfiguration.h"
#include "product/ComponentKinds.h"
#include "product/ContentManager.h"

namespace App {

namespace {

void SetStorageRoots(const CommandLine& options) {
    if (!options.assetsDir.empty()) Engine::StorageRoots::SetShippedAssetsRoot(options.assetsDir);
    if (!options.dataDir.empty()) Engine::StorageRoots::SetPersistentDataRoot(options.dataDir);
}

bool SaveScreen(Display& display, const std::string& path) {
    const Engine::Picture screen = display.ReadScreen();
    if (screen.IsEmpty()) {
        Engine::Log::Error("Screenshot not written to " + path + ": no picture of the screen could be read");
        return false;
    }
    std::string error;
    if (!WriteScreenshot(screen, path, &error)) {
        Engine::Log::Error("Screenshot not written to " + path + ": " + error);
        return false;
    }
    Engine::Log::Info("Screenshot written: " + path + " (" + std::to_string(screen.width) + "x" +
                      std::to_string(screen.height) + ")");
    return true;
}

// The shown product gets its element handle and the tool bar; the gizmos fit each product shown.
PlacementTools AddPlacementTools(const SystemScene& system, const StartScene& scene) {
    PlacementToolsWiring wiring;
    wiring.content = system.content ? system.content->GetObject() : nullptr;
    wiring.canvas = scene.ui.screens.workspace;
    wiring.orbit = scene.orbit;
    const PlacementTools placement = PlacementTools::Build(wiring);
    // Projet frames its products left of the tool bars too.
    if (auto* area = wiring.canvas ? wiring.canvas->GetComponent<FreeViewArea>() : nullptr) area->right.push_back(placement.toolBar);
    auto framed = std::move(scene.products->onProductShown);
    scene.products->onProductShown = [placement, framed](Engine::SceneObject& content) {
        placement.ProductShown(content);
        if (framed) framed(content);
    };
    return placement;
}

// The site photo, photo import, screenshots with their preview and snapshot exports.
void AddPictureTools(const SystemScene& system, const StartScene& scene, Display& display, bool scripted) {
    // A scripted run never waits for a user nor writes outside its data folder: its desktop is a
    // fake whose dialogs are cancelled and whose pictures folder is the data folder's "Pictures".
    if (scripted) {
        auto desktop = std::make_shared<Engine::FakeDesktopServices>();
        desktop->picturesFolder = Engine::StorageRoots::PersistentDataPath("Pictures");
        std::error_code ignored;
        std::filesystem::create_directories(desktop->picturesFolder, ignored);
        Engine::DesktopServices::SetCurrent(desktop);
    }
    PictureToolsWiring wiring;
    wiring.mainCamera = scene.camera;
    wiring.sun = scene.sun ? scene.sun->GetObject() : nullptr;
    wiring.ground = scene.ground;
    wiring.orbit = scene.orbit;
    wiring.ui = &scene.ui;
    wiring.system = system.system;
    wiring.readScreen = [&display] { return display.ReadScreen(); };
    if (Engine::Renderer* renderer = display.GetRenderer())
        wiring.renderCamera = [renderer](Engine::Camera& camera, int width, int height) { return renderer->RenderCameraToTarget(camera, width, height); };
    PictureTools::Build(wiring);
    InstallWebcamCapture();
}

}  // namespace

int Run(const CommandLine& options) {
    // A script is read whole before anything starts, so that a bad line stops the run at once.
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        script = ReadScript(options.scriptPath);
        if (!script->error.empty()) {
            std::fprintf(stderr, "quorvel: %s\n", script->error.c_str());
            return 2;
        }
    }
    // Every log line of a scripted run is kept for its "log" commands.
    std::vector<std::string> logLines;
    const int logSink = script ? Engine::Log::AddSink([&logLines](Engine::Log::Level, std::string_view text) {
        logLines.emplace_back(text);
    })
                               : -1;
    // Scripted runs draw offscreen (their taps and keys played through the headless input), unless
    // --window asks for a real window, into which they are posted as device events.
    const bool headless = options.headless || !Engine::Window::IsDisplayAvailable() || (script.has_value() && !options.window);
    Engine::Log::Info(std::string("Quorvel configurator starting (") + (headless ? "headless" : "window") + ", " +
                      std::to_string(options.width) + "x" + std::to_string(options.height) + ")");
    SetStorageRoots(options);
    Engine::RenderSettings::SetQuality(options.reducedQuality ? Engine::RenderQuality::Reduced : Engine::RenderQuality::Full);
    Engine::Log::Info("Persistent data folder: " + Engine::StorageRoots::PersistentDataRoot());
    Engine::Log::Info("Shipped assets: " + Engine::StorageRoots::ShippedAssetsRoot());
    Engine::Preferences::Open(Engine::StorageRoots::PersistentDataRoot());

    Engine::Runtime runtime;
    Engine::FetchDelivery::Install(runtime);
    // The screen wiring names component kinds by text.
    Configuration::RegisterComponentKinds();
    RegisterAppScenes();
    Configurator::RegisterUiKinds();

    DisplaySettings displaySettings;
    displaySettings.headless = headless;
    displaySettings.scriptedWindow = script.has_value() && options.window;
    displaySettings.width = options.width;
    displaySettings.height = options.height;
    const std::unique_ptr<Display> display = Display::Open(displaySettings);
    Engine::Log::Info("Graphics: " + display->Describe());
    // Without a window nobody can close the app: such runs have a frame budget.
    const bool windowed = display->GetKind() == DisplayKind::Window;
    int frameBudget = options.frames;
    if (frameBudget < 0 && (!windowed || script)) frameBudget = script ? kScriptFrameLimit : kDefaultHeadlessFrames;

    // Pictures are taken at the end of the frame, before it is shown: this hook is added before the
    // display's, and hooks of one phase run in the order they were added.
    int framesDone = 0;
    bool screenshotWritten = false;
    std::string scriptShot;
    ScriptRunner* runner = nullptr;
    runtime.AddFrameHook(Engine::FramePhase::EndOfFrame, [&] {
        ++framesDone;
        if (!scriptShot.empty()) {
            const bool written = SaveScreen(*display, scriptShot);
            scriptShot.clear();
            if (runner) runner->ScreenshotDone(written);
        }
        const bool lastFrame = framesDone == frameBudget || runtime.IsQuitRequested();
        if (lastFrame && !options.screenshotPath.empty())
            screenshotWritten = SaveScreen(*display, options.screenshotPath);
    });
    display->AttachTo(runtime);

    const SystemScene system = SystemScene::Build();
    // --camera alone is the AR scene only; a script plays the screens, whose AR view reads it.
    if (!options.cameraSource.empty() && !script) {
        ArScene::Build(options);
        ArScene::AddShotSequence(runtime, *display, options);
    } else {
        StartSceneWiring wiring;
        // "Capture" opens the screenshot preview (PictureTools) rather than writing at once.
        wiring.startProduct = options.productKeyword;
        // Selections apply to the product shown last.
        Configuration::ChangeConfiguration* selections = system.selections;
        wiring.productShown = [selections](Engine::SceneObject& content) { selections->RegisterLoadedConfig(&content); };
        const StartScene scene = StartScene::Build(wiring);
        // The window's close button asks first, as back does on Accueil; asked twice, it quits.
        display->SetCloseHandler([&runtime] {
            ScreensWiring quitting;
            quitting.quit = [&runtime] { runtime.RequestQuit(); };
            AskToQuit(quitting);
        });
        const PlacementTools placement = AddPlacementTools(system, scene);
        // The start product chosen on the command line is the user's; the default one is for show.
        const std::string showcase = options.productKeyword.empty() ? std::string(StartScene::kStartProduct) : std::string();
        ProjectScene::Build(
            {scene.products, system.selections, system.configuration, placement.handle, placement.anchor, scene.orbit, scene.camera, showcase});
        AddPictureTools(system, scene, *display, script.has_value());
        MenuPanel::Build({scene.ui.screens.menuSlot, system.selections, scene.products, nullptr});
        InstallArView({scene.ui.screens.augmentedReality, scene.camera, scene.orbit, options.cameraSource, options.cameraSettingsPath,
                       options.arDatasetPath});
        if (script) {
            runner = Engine::CreateObject("Script")->AddComponent<ScriptRunner>();
            runner->script = std::move(*script);
            runner->products = scene.products;
            runner->selections = system.selections;
            runner->input = display->GetScriptedInput();
            runner->screenHeight = display->GetScreenHeight();
            runner->logLines = &logLines;
            runner->useTool = [placement](Configurator::ElementHandleManager::Tool tool) { placement.UseTool(tool); };
            runner->placementCommand = [placement, input = runner->input](const ScriptCommand& command) {
                return RunPlacementCommand(placement, input.get(), command);
            };
            runner->requestScreenshot = [&scriptShot](const std::string& path) { scriptShot = path; };
        }
    }

    const auto began = std::chrono::steady_clock::now();
    // Offscreen runs go as fast as they can; a window is paced to the display rate.
    const int framesRun =
        frameBudget == 0 ? 0 : runtime.Run(frameBudget < 0 ? 0 : frameBudget, windowed ? 60.0f : 0.0f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (frameBudget == 0 && !options.screenshotPath.empty())
        Engine::Log::Error("Screenshot not written to " + options.screenshotPath + ": no frame was made");

    display->Detach();
    Engine::Preferences::Save();
    if (logSink >= 0) Engine::Log::RemoveSink(logSink);
    const bool scriptFailed = runner && (runner->Failed() || !runner->Finished());
    if (runner && !runner->Finished()) Engine::Log::Error("Script not finished: the frame budget ended first");
    std::string timing;
    if (framesRun > 0) {
        char text[64];
        std::snprintf(text, sizeof text, " (%.1f ms per frame)", seconds * 1000.0 / framesRun);
        timing = text;
    }
    Engine::Log::Info("Quorvel configurator stopped after " + std::to_string(framesRun) + " frames" + timing);
    // Scripts that ask for a screenshot must learn that they did not get one.
    if (scriptFailed) return 1;
    return options.screenshotPath.empty() || screenshotWritten ? 0 : 1;
}

}  // namespace App
