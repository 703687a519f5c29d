#pragma once
// Opens web pages: `OpenExternal` hands the address to the system, which shows it in its browser
// (a new tab in the browser build); `ShowWebPage` would use an in-application web view, which
// neither the desktop nor the browser build has, so it opens the page the same way. Only http,
// https and mailto addresses are handed on; anything else (a file, a program, a blank in the
// address) is refused with a log line.
#include <string>

#include "platform/core/Component.h"

namespace Configurator {

class WebView : public Engine::ComponentOf<WebView> {
public:
    // False when the address is refused or the system could not open it (logged).
    static bool OpenExternal(const std::string& url);
    static bool ShowWebPage(const std::string& url) { return OpenExternal(url); }

    // "http://host...", "https://host..." or "mailto:...", the scheme in any case, with no blank or
    // control character.
    static bool IsAcceptedAddress(const std::string& url);
};

}  // namespace Configurator
