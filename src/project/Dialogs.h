#pragma once
// Screenshots the user takes: the capture of the screen (over a few frames, the interface hidden
// and the screenshot camera's layers applied), the preview raised through onAfter, then keeping it
// (a JPEG in the app's files and a copy in the user's pictures folder), sending it by e-mail (kept
// first; without a mail program the folder holding it is shown, and in the browser keeping it is
// its download), or throwing it away. One `instance`, registered when it starts.
//
// Where a kept screenshot goes: with a project open, into that project's "scr" folder (which
// SetScreenshotFolder names), so that a project's pictures stay with it; without one, into
// `filesSubFolder` of the app's data folder. Either way a copy goes to the pictures folder.
#include <functional>
#include <memory>
#include <string>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/Picture.h"

namespace Configurator {

class ScreenshotCamera;

class Dialogs : public Engine::ComponentOf<Dialogs> {
public:
    static Dialogs* instance;

    std::string previousUI;
    std::shared_ptr<Engine::Picture> scrShot;
    std::string lastImagePath;
    std::string imageDestinationFolder;
    std::string projectFolder;
    std::string imagePrefix = "scr";
    std::string shareMailTitle = "Mon projet";
    std::string sendMarkerMailTitle = "Marqueur";
    std::string filesSubFolder = "Captures";
    Quorvel::StandardEvents::BasicEvent onBefore;
    Quorvel::StandardEvents::SpriteEvent onAfter;
    Quorvel::StandardEvents::BasicEvent onCancel;
    Quorvel::StandardEvents::BasicEvent onSave;
    // Raised with a sentence for the user when keeping or sending failed.
    Quorvel::StandardEvents::StringEvent onError;
    // Raised with a sentence for the user when a capture was sent otherwise than asked.
    Quorvel::StandardEvents::StringEvent onNotice;
    Engine::Ref<ScreenshotCamera> scrCam;

    // Wiring: the screen as drawn this frame (rows top first); the name of the screen shown and
    // hiding all screens; showing a screen again by name.
    std::function<Engine::Picture()> readScreen;
    std::function<std::string()> hideScreens;
    std::function<void(const std::string&)> showScreen;

    void SetImagePrefix(const std::string& prefix) { imagePrefix = prefix; }
    void SetScreenshotFolder(const std::string& folder);
    void PromptScreenshot();
    void SaveScreenshot();
    void SendScreenshotByMail();
    void CancelScreenshot();
    void ClearUI();
    void RestoreToLastUI();
    void SendFileByMail(const std::string& fileName);
    void ShowWebView(const std::string& pUrl);
    void PickPhoto() {}

    // The folder a kept screenshot is written to (see above).
    std::string DestinationFolder() const;
    bool IsBusy() const { return busy_; }

protected:
    void Start() override { instance = this; }
    void OnDestroy() override;

private:
    Engine::Routine Capture();
    Engine::Routine Saving();
    Engine::Routine SavingAndSending();
    // The writing of the saving routine; false when nothing was written.
    bool WriteShot(const std::string& name, const Engine::EncodedImage& jpeg);
    bool busy_ = false;
};

}  // namespace Configurator
