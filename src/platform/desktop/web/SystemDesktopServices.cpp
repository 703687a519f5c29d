// The browser has no desktop helpers: every request says so (the page offers downloads instead),
// except web and mail addresses, which open in a new tab of the browser.
#include "platform/desktop/SystemDesktopServices.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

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
std::string SystemDesktopServices::OpenWithDesktop(const std::string& pathOrUrl) {
    std::string scheme = pathOrUrl.substr(0, pathOrUrl.find(':') == std::string::npos ? 0 : pathOrUrl.find(':') + 1);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http:" && scheme != "https:" && scheme != "mailto:") return kNotHere;
    // "noopener": the page opened cannot reach back into this one.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, pathOrUrl.c_str());
    return {};
}
std::string SystemDesktopServices::PicturesFolder() { return {}; }
std::string SystemDesktopServices::TakeCameraPhoto(const std::string&) { return kNotHere; }

std::string PortalOptions(const std::string&, const FileFilter&, const std::string&) { return {}; }
std::string PortalResponsePath(const std::string&) { return {}; }

}  // namespace Engine
