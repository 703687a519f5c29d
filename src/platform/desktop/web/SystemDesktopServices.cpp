// The browser has no desktop helpers: every request says so (the page offers downloads instead).
#include "platform/desktop/SystemDesktopServices.h"

namespace Engine {

namespace {
constexpr const char* kNotHere = "not available in the browser";
}

DialogAnswer SystemDesktopServices::OpenFile(const std::string&, const FileFilter&) { return {{}, kNotHere}; }
DialogAnswer SystemDesktopServices::SaveFile(const std::string&, const std::string&, const FileFilter&) { return {{}, kNotHere}; }
MessageAnswer SystemDesktopServices::ShowMessage(const std::string&, const std::string&, MessageButtons, std::string* error) {
    if (error) *error = kNotHere;
    return MessageAnswer::None;
}
std::string SystemDesktopServices::ComposeMail(const std::string&, const std::string&, const std::string&) { return kNotHere; }
std::string SystemDesktopServices::OpenWithDesktop(const std::string&) { return kNotHere; }
std::string SystemDesktopServices::PicturesFolder() { return {}; }
std::string SystemDesktopServices::TakeCameraPhoto(const std::string&) { return kNotHere; }

std::string PortalOptions(const std::string&, const FileFilter&, const std::string&) { return {}; }
std::string PortalResponsePath(const std::string&) { return {}; }

}  // namespace Engine
