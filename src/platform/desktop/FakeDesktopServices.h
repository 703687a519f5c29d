#pragma once
// A desktop that answers from a script: the paths its dialogs give, the message boxes' answer,
// and a record of every request, for tests and scripted runs (which must never wait for a user).
#include <string>
#include <vector>

#include "platform/desktop/DesktopServices.h"

namespace Engine {

class FakeDesktopServices : public DesktopServices {
public:
    // Answers of the coming open and save dialogs, first first; none left: cancelled.
    std::vector<std::string> openAnswers;
    std::vector<std::string> saveAnswers;
    MessageAnswer messageAnswer = MessageAnswer::OK;
    std::string picturesFolder;
    // A picture file copied to the asked path as the camera's photo; empty: "no camera".
    std::string cameraPhoto;
    // The failures the mail and the file manager answer (empty: they succeed).
    std::string mailError;
    std::string showError;

    struct Request {
        std::string kind;  // "open", "save", "message", "mail", "show", "camera"
        std::string title;
        std::string detail;  // filter label, default name, text, subject, path
        std::vector<std::string> patterns;
        std::string attachment;
    };
    std::vector<Request> requests;

    DialogAnswer OpenFile(const std::string& title, const FileFilter& filter) override;
    DialogAnswer SaveFile(const std::string& title, const std::string& defaultName, const FileFilter& filter) override;
    MessageAnswer ShowMessage(const std::string& text, const std::string& title, MessageButtons buttons, std::string* error) override;
    std::string ComposeMail(const std::string& subject, const std::string& body, const std::string& attachment) override;
    std::string OpenWithDesktop(const std::string& pathOrUrl) override;
    std::string PicturesFolder() override { return picturesFolder; }
    std::string TakeCameraPhoto(const std::string& jpegPath) override;
};

}  // namespace Engine
