/*
 * Checks an address and passes it to the desktop to open. OpenExternal consults IsAcceptedAddress
 * first, so a refused address never reaches the desktop services; both a refusal and a failed
 * opening are logged and return false.
 */
#include "ui/WebView.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopServices.h"

namespace Configurator {

namespace {

std::string LowerPrefix(const std::string& text, std::size_t count) {
    std::string prefix = text.substr(0, count);
    std::transform(prefix.begin(), prefix.end(), prefix.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return prefix;
}

// The part after "scheme://" up to the path: must name a host.
bool HasHost(const std::string& url, std::size_t afterScheme) {
    const std::size_t end = url.find_first_of("/?#", afterScheme);
    const std::string authority = url.substr(afterScheme, end == std::string::npos ? std::string::npos : end - afterScheme);
    const std::size_t at = authority.rfind('@');
    const std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

}  // namespace

bool WebView::IsAcceptedAddress(const std::string& url) {
    // Read as unsigned, bytes above 0x7f pass instead of comparing as negative numbers below the
    // blank.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    if (LowerPrefix(url, 7) == "http://") return HasHost(url, 7);
    if (LowerPrefix(url, 8) == "https://") return HasHost(url, 8);
    // The prefix is 7 characters long, so "mailto:" with nothing after it is refused.
    if (LowerPrefix(url, 7) == "mailto:") return url.size() > 7;
    return false;
}

bool WebView::OpenExternal(const std::string& url) {
    if (!IsAcceptedAddress(url)) {
        Engine::Log::Warning("WebView - refused to open \"" + url + "\": only http, https and mailto addresses are opened");
        return false;
    }
    Engine::Log::Info("WebView - opening " + url);
    const std::string error = Engine::DesktopServices::Current().OpenWithDesktop(url);
    if (!error.empty()) {
        Engine::Log::Warning("WebView - " + url + " could not be opened: " + error);
        return false;
    }
    return true;
}

}  // namespace Configurator
