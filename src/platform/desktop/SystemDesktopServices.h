#pragma once
// The desktop's own services through its standard helper programs: file dialogs through the XDG
// desktop portal when one answers on the session bus (gdbus), otherwise through zenity; message
// boxes through zenity; mail through xdg-email with the picture attached; showing through
// xdg-open; the pictures folder from xdg-user-dir; the webcam through the capture the app gives
// (OpenCV's, where the build has it).
#include <functional>

#include "platform/desktop/DesktopServices.h"

namespace Engine {

class SystemDesktopServices : public DesktopServices {
public:
    // A user may look at a dialog for a while; helpers that only start a program get less.
    static constexpr double kDialogSeconds = 600.0;
    static constexpr double kHelperSeconds = 20.0;
    static constexpr double kProbeSeconds = 3.0;

    // Writes one webcam picture as JPEG to the path; empty on success, else why not.
    using CameraCapture = std::function<std::string(const std::string& jpegPath)>;
    static inline CameraCapture cameraCapture;

    DialogAnswer OpenFile(const std::string& title, const FileFilter& filter) override;
    DialogAnswer SaveFile(const std::string& title, const std::string& defaultName, const FileFilter& filter) override;
    MessageAnswer ShowMessage(const std::string& text, const std::string& title, MessageButtons buttons, std::string* error) override;
    std::string ComposeMail(const std::string& subject, const std::string& body, const std::string& attachment) override;
    std::string OpenWithDesktop(const std::string& pathOrUrl) override;
    std::string PicturesFolder() override;
    std::string TakeCameraPhoto(const std::string& jpegPath) override;
};

// The text form of a portal request's options (GVariant text): the handle token and the filter.
std::string PortalOptions(const std::string& token, const FileFilter& filter, const std::string& currentName);
// The first path of a portal Response line ("... Response (uint32 0, {'uris': <['file:///a%20b']>, ...})"):
// the file path, percent-decoded; empty when the answer is not a success or names no local file.
std::string PortalResponsePath(const std::string& line);

}  // namespace Engine
