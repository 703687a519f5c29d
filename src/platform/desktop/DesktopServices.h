#pragma once
// What the system asks of the desktop it runs on: the desktop's own open and save dialogs, message
// boxes, an e-mail with a picture attached, showing a file or a page, the user's pictures folder
// and a photo from the webcam. One current implementation serves everyone: the system one
// (SystemDesktopServices.h) by default, a fake (FakeDesktopServices.h) in tests and scripted runs.
// Every call returns; a missing helper program or device gives a clear error text, never a hang.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct FileFilter {
    std::string label;                  // "Compatible Files (*.jpg, *.png)"
    std::vector<std::string> patterns;  // "*.jpg", "*.png"
};

struct DialogAnswer {
    std::string path;    // empty when cancelled or failed
    std::string error;   // why no dialog could be shown; empty when it was (or was cancelled)
    bool Chosen() const { return !path.empty(); }
};

enum class MessageButtons { OK = 0, OKCancel = 1, YesNo = 2, YesNoCancel = 3 };
enum class MessageAnswer { None = 0, OK = 1, Cancel = 2, Yes = 3, No = 4 };

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    virtual DialogAnswer OpenFile(const std::string& title, const FileFilter& filter) = 0;
    virtual DialogAnswer SaveFile(const std::string& title, const std::string& defaultName, const FileFilter& filter) = 0;
    // The answer; None with `error` set when no box could be shown.
    virtual MessageAnswer ShowMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                                      std::string* error) = 0;
    // Opens the e-mail composer; empty on success, else why not.
    virtual std::string ComposeMail(const std::string& subject, const std::string& body, const std::string& attachment) = 0;
    // Shows a file or a page with the desktop's program for it; empty on success.
    virtual std::string OpenWithDesktop(const std::string& pathOrUrl) = 0;
    // The user's pictures folder; empty when the desktop names none.
    virtual std::string PicturesFolder() = 0;
    // Takes a photo with the first webcam into `jpegPath`; empty on success, else why not (no
    // camera, no frame).
    virtual std::string TakeCameraPhoto(const std::string& jpegPath) = 0;

    static DesktopServices& Current();
    // The same, shared: for work that outlives the caller (a photo taken beside the frame loop).
    static std::shared_ptr<DesktopServices> CurrentShared();
    // Replaces the current implementation (none restores the system one).
    static void SetCurrent(std::shared_ptr<DesktopServices> services);
};

}  // namespace Engine
