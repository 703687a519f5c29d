/*
 * Builds the photo and capture tools of a scene in code and connects them by listeners. Build
 * first makes the site photo, then the object carrying picture, screenshot, export and sun
 * components, then the tool bar, the preview and the drop target. It switches the components on
 * once their fields are filled and adds the listeners last. Pictures from the device, from a
 * dropped file or from an opened project all end in the same background editor. A capture hides
 * the canvas, reads the screen, brings the canvas back and opens the preview, whose three answers
 * each close it.
 */
#include "PictureTools.h"

#include <memory>

#include "Look.h"
#include "OrbitCamera.h"
#include "StartInterface.h"
#include "SunControl.h"
#include "catalogue/ColorLink.h"
#include "io/DesktopFileDrop.h"
#include "io/DeviceImageHandler.h"
#include "io/DropOnEngineCtrl.h"
#include "io/DropOnEngineTarget.h"
#include "io/LogManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "project/BackgroundEditor.h"
#include "project/Dialogs.h"
#include "project/ExportScreenshots.h"
#include "project/ProjectManager.h"
#include "project/ScreenshotParameters.h"
#include "project/ScreenshotUIManager.h"
#include "screens/Kit.h"
#include "ui/MessageDialog.h"

namespace App {

using namespace Engine;

namespace {

using Kit::Place;

// The position is measured from the parent's centre to the button's centre. The caption also
// becomes the object's name.
Button* AddButton(SceneObject* parent, const std::string& caption, Vector2 position, Vector2 size) {
    SceneObject* object = CreateObject(caption, parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* image = object->AddComponent<Image>();
    image->color = Look::kButton;
    object->AddComponent<ColorLink>()->uiColors = {{"bouton", ColorLink::UIType::Image, ColorLink::ColorField::color, Color::White()}};
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    SceneObject* label = CreateObject("Text", object);
    // Anchored to all four corners with no extra size, so the label fills the button whatever its
    // size.
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = caption;
    text->fontSize = Look::kButtonFontSize * 0.8f;
    text->color = Look::kButtonText;
    text->alignment = TextAnchor::MiddleCenter;
    // Pointer hits pass through the label to the button's image.
    text->raycastTarget = false;
    return button;
}

constexpr float kToolWidth = 220.0f;
constexpr float kToolHeight = 80.0f;

}  // namespace

// Returns plain pointers to objects that live in the scene. The listeners outlive this call, so
// they capture copies and pointers, never references to the local variables or to the wiring. The
// interface, its capture button, the orbit camera and the system object may each be absent; the
// parts that need them are then skipped.
PictureTools PictureTools::Build(const PictureToolsWiring& wiring) {
    PictureTools tools;
    SitePhotoWiring siteWiring;
    siteWiring.mainCamera = wiring.mainCamera;
    siteWiring.ground = wiring.ground;
    siteWiring.orbit = wiring.orbit;
    tools.site = SitePhoto::Build(siteWiring);

    SceneObject* pictures = CreateObject("Pictures");
    // Held inactive while components are added and filled in, so that none starts with half its
    // fields set.
    pictures->SetActive(false);
    auto* images = pictures->AddComponent<DeviceImageHandler>();
    pictures->AddComponent<Quorvel::IO::LogManager>();
    auto* dialogs = pictures->AddComponent<Configurator::Dialogs>();
    dialogs->readScreen = wiring.readScreen;
    // The render function is static and so shared by every exporter; an empty one leaves the
    // present one in place.
    if (wiring.renderCamera) Configurator::ExportScreenshots::renderCamera = wiring.renderCamera;
    auto* parameters = pictures->AddComponent<Configurator::ScreenshotParameters>();
    parameters->camera = Ref<Camera>(wiring.mainCamera);
    auto* exporter = pictures->AddComponent<Configurator::ExportScreenshots>();
    exporter->screenshotParameters = Ref<Configurator::ScreenshotParameters>(parameters);
    // The photo's space is left out of exported pictures, and so is the canvas when there is one.
    exporter->sceneElementsToHide = {Ref<SceneObject>(tools.site.space)};
    if (wiring.ui && wiring.ui->canvas) exporter->sceneElementsToHide.push_back(Ref<SceneObject>(wiring.ui->canvas));

    // The tool bar, top right, in a row above the placement tools.
    SceneObject* canvas = wiring.ui ? wiring.ui->canvas : nullptr;
    // The photo tools belong to the workspace screen.
    SceneObject* workspace = wiring.ui && wiring.ui->screens.workspace ? wiring.ui->screens.workspace : canvas;
    tools.toolBar = CreateObject("Photo tool bar", workspace);
    // The width is 4 * 220 + 3 * 16 = 928. Anchor and pivot are both the top right corner, so the
    // bar sits 32 in from both edges.
    Place(tools.toolBar, {1, 1}, {1, 1}, {1, 1}, {-32, -32}, {4 * kToolWidth + 3 * 16, kToolHeight});
    // 220 + 16 = 236, which puts the four centres at -354, -118, 118 and 354; the outer edges fall
    // at 464, half of 928.
    const float step = kToolWidth + 16;
    tools.photoButton = AddButton(tools.toolBar, "Photo", {-1.5f * step, 0}, {kToolWidth, kToolHeight});
    tools.importButton = AddButton(tools.toolBar, "Importer", {-0.5f * step, 0}, {kToolWidth, kToolHeight});
    tools.cameraButton = AddButton(tools.toolBar, "Caméra", {0.5f * step, 0}, {kToolWidth, kToolHeight});
    tools.sunButton = AddButton(tools.toolBar, "Soleil", {1.5f * step, 0}, {kToolWidth, kToolHeight});

    // The screenshot preview: the picture large, the three answers under it.
    tools.preview = CreateObject("Screenshot preview", canvas);
    Place(tools.preview, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    tools.preview->AddComponent<Image>()->color = Color(0.05f, 0.07f, 0.09f, 0.85f);
    // The answers stand above the screens' bottom bar, the picture above the answers: the bar
    // of the screen behind (Projet, Réalité augmentée) shows through the shade and nothing may
    // sit on it.
    constexpr float kAnswerHeight = 88.0f, kGap = 24.0f;
    // Centre of the answers: the bar's height + 24 + 44. The picture's lower edge then comes to
    // the bar's height + 136.
    constexpr float kAnswersY = Look::kBarHeight + kGap + kAnswerHeight / 2;
    constexpr float kShotBottom = kAnswersY + kAnswerHeight / 2 + kGap;
    SceneObject* holderObject = CreateObject("Screenshot", tools.preview);
    // Making the rectangle shorter by kShotBottom takes half from each end, and moving it up by
    // half gives that back at the top. The lower edge thus rises by the full kShotBottom while the
    // upper one stays at 94 % of the height.
    Place(holderObject, {0.1f, 0.0f}, {0.9f, 0.94f}, {0.5f, 0.5f}, {0, kShotBottom / 2}, {0, -kShotBottom});
    auto* holder = holderObject->AddComponent<Image>();
    // The shot keeps its own proportions inside the holder.
    holder->preserveAspect = true;
    holder->raycastTarget = false;
    SceneObject* answers = CreateObject("Answers", tools.preview);
    // 3 * 320 + 2 * 40 = 1040; neighbouring centres lie 320 + 40 = 360 apart.
    Place(answers, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0, kAnswersY}, {3 * 320 + 2 * 40, kAnswerHeight});
    tools.keepButton = AddButton(answers, "Enregistrer", {-360, 0}, {320, kAnswerHeight});
    tools.sendButton = AddButton(answers, "Envoyer", {0, 0}, {320, kAnswerHeight});
    tools.cancelButton = AddButton(answers, "Annuler", {360, 0}, {320, kAnswerHeight});
    SceneObject* previewManager = CreateObject("Screenshot preview manager", canvas);
    previewManager->SetActive(false);
    auto* previewUi = previewManager->AddComponent<Configurator::ScreenshotUIManager>();
    previewUi->screenshotHolder = Ref<Image>(holder);
    tools.preview->SetActive(false);
    // Files dropped on the window: an image becomes the site photo; texts and other files are only
    // acknowledged.
    SceneObject* drops = CreateObject(Quorvel::IO::DropOnEngineCtrl::kObjectName);
    auto* dropCtrl = drops->AddComponent<Quorvel::IO::DropOnEngineCtrl>();
    dropCtrl->maxFileSizeInMB = 32;
    dropCtrl->plainTextFileExtensions = {"txt", "csv"};
    // Drops are directed at the photo object, so the DropOnEngineTarget has to be on that same
    // object.
    dropCtrl->targetObject = Ref<SceneObject>(tools.site.photo);
    drops->AddComponent<Quorvel::IO::DesktopFileDrop>();
    auto* photoDrop = tools.site.photo->AddComponent<Quorvel::IO::DropOnEngineTarget>();
    photoDrop->growOnExternalDragOver = false;
    photoDrop->imageTarget = Ref<Image>(tools.site.photo->GetComponent<Image>());
    // Dropped photos get the same size limit as photos picked on the device.
    photoDrop->maxImageSide = DeviceImageHandler::kPickedPhotoSide;

    auto* sun = pictures->AddComponent<SunControl>();
    sun->sun = Ref<SceneObject>(wiring.sun);

    // From here the components may run: the cameras, the lists of things to hide and the sun are
    // all set.
    pictures->SetActive(true);
    // Switched on and straight off again, so that its first activation happens now, with the
    // holder set, and it then waits closed for a capture.
    previewManager->SetActive(true);
    previewManager->SetActive(false);

    // Wiring.
    const SitePhoto site = tools.site;
    // Copied, because the notice listener needs it after this call. Without an interface an empty
    // one stands in, and its missing capture button is tested for below.
    const StartInterface ui = wiring.ui ? *wiring.ui : StartInterface();
    auto notify = [ui](const std::string& message) { ui.ShowNotice(message); };
    // The on/off state has to last between clicks and be the same for every copy of the listener,
    // hence the shared pointer.
    auto editing = std::make_shared<bool>(false);
    Text* photoLabel = tools.photoButton->GetObject()->GetComponentInChildren<Text>(true);
    tools.photoButton->onClick.AddPersistentListener([site, editing, photoLabel] {
        *editing = !*editing;
        site.SetEditing(*editing);
        if (photoLabel) photoLabel->text = *editing ? "Terminer" : "Photo";
        Log::Info(std::string("Photo editing ") + (*editing ? "on" : "off"));
    });
    OrbitCamera* orbit = wiring.orbit;
    Text* sunLabel = tools.sunButton->GetObject()->GetComponentInChildren<Text>(true);
    // The state is kept in the SunControl itself. The orbit camera is disabled meanwhile, or the
    // same drag would turn both the sun and the view.
    tools.sunButton->onClick.AddPersistentListener([sun, orbit, sunLabel] {
        sun->dragging = !sun->dragging;
        if (sunLabel) sunLabel->text = sun->dragging ? "Terminer" : "Soleil";
        if (orbit) orbit->SetEnabled(!sun->dragging);
        Log::Info(std::string("Sun turning ") + (sun->dragging ? "on" : "off"));
    });
    tools.importButton->onClick.AddPersistentListener([images] { images->PromptForPhoto("album"); });
    tools.cameraButton->onClick.AddPersistentListener([images] { images->PromptForPhoto("camera"); });
    Configurator::BackgroundEditor* editor = site.editor;
    // A newly picked photo starts at the default placement; one from a project goes through Load
    // instead, further down.
    images->onImagePickedSprite.AddPersistentListener([editor](const std::shared_ptr<Sprite>& sprite) {
        editor->SetPhoto(sprite);
        editor->Reset();
    });
    // A photo that cannot be had is an error the salesperson must answer, not a passing notice.
    auto showError = [](const std::string& message) { Configurator::MessageDialog::ShowErrorMessage(message); };
    images->onImagePickedError.AddPersistentListener(showError);
    // The drop target has its own reference to the photo's image, so only the placement is left to
    // reset here.
    photoDrop->onNewFileLoaded.AddPersistentListener([editor] { editor->Reset(); });
    images->onImagePickedNameError.AddPersistentListener(showError);

    // The capture: the interface hidden while the screen is read, then the preview.
    SceneObject* interfaceCanvas = canvas;
    // There is a single canvas to hide, so the name returned serves only as an answer to the
    // caller, and showScreen ignores the one it is given.
    dialogs->hideScreens = [interfaceCanvas]() -> std::string {
        if (interfaceCanvas) interfaceCanvas->SetActive(false);
        return interfaceCanvas ? interfaceCanvas->name : std::string();
    };
    dialogs->showScreen = [interfaceCanvas](const std::string&) {
        if (interfaceCanvas) interfaceCanvas->SetActive(true);
    };
    if (ui.captureButton) ui.captureButton->onClick.AddPersistentListener([dialogs] { dialogs->PromptScreenshot(); });
    dialogs->onBefore.AddPersistentListener([dialogs] { dialogs->ClearUI(); });
    SceneObject* preview = tools.preview;
    // The canvas must come back first: the preview is its child and could not show under an
    // inactive parent. The sprite is set before the preview opens, so the previous shot does not
    // appear.
    dialogs->onAfter.AddPersistentListener([dialogs, holder, preview, previewManager](const std::shared_ptr<Sprite>& shot) {
        dialogs->RestoreToLastUI();
        holder->sprite = shot;
        previewManager->SetActive(true);
        preview->SetActive(true);
    });
    auto closePreview = [previewManager, preview] {
        previewManager->SetActive(false);
        preview->SetActive(false);
    };
    // Saving only closes the preview; success and failure are reported through onSave and onError,
    // which end in notices.
    tools.keepButton->onClick.AddPersistentListener([dialogs, closePreview] {
        dialogs->SaveScreenshot();
        closePreview();
    });
    tools.sendButton->onClick.AddPersistentListener([dialogs, closePreview] {
        dialogs->SendScreenshotByMail();
        closePreview();
    });
    tools.cancelButton->onClick.AddPersistentListener([dialogs, closePreview] {
        dialogs->CancelScreenshot();
        closePreview();
    });
    dialogs->onSave.AddPersistentListener([dialogs, notify] { notify("Capture enregistrée : " + dialogs->lastImagePath); });
    dialogs->onError.AddPersistentListener(notify);
    dialogs->onNotice.AddPersistentListener(notify);

    // An opened project brings its photo and its placement back; its screenshots go to its folder.
    // The project manager may reopen the last project in its first frame, before the editor has
    // started: Load() then tries again half a second later.
    if (auto* projects = wiring.system ? wiring.system->GetComponent<Configurator::ProjectManager>() : nullptr) {
        // The photo is set before Load restores its placement.
        projects->onLoadSprite.AddPersistentListener([editor](const std::shared_ptr<Sprite>& sprite) {
            editor->SetPhoto(sprite);
            editor->Load();
        });
        projects->onLoad.AddPersistentListener([dialogs, sun](const std::string& name) {
            dialogs->SetScreenshotFolder(name);
            // An empty name still goes to the dialogs as the folder, but there is no project
            // folder to read the sun from.
            if (!name.empty()) sun->LoadFrom(Configurator::ProjectManager::ProjectFolder(name));
        });
        // A new project only redirects the screenshots; this listener leaves the photo and the sun
        // as they are.
        projects->onCreated.AddPersistentListener([dialogs](const std::string& name) { dialogs->SetScreenshotFolder(name); });
    }
    return tools;
}

}  // namespace App
