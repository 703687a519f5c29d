#pragma once
// Browser bridges: opening an address in a new tab, and handing bytes to the visitor as a
// download. Other builds log that they cannot and do nothing.
#include <cstdint>
#include <string>
#include <vector>

class WebGLManager {
public:
    static void OpenBrowserTab(const std::string& url);
    static void MakeAvailableForDownload(const std::string& filename, const std::vector<std::uint8_t>& data);
    // The media type a download of `filename` is offered with, from its extension.
    static std::string MediaTypeOf(const std::string& filename);
};
