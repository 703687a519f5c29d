#include "platform/core/BrowserFiles.h"

#include <emscripten.h>

namespace Engine::BrowserFiles {

bool Available() { return true; }

// The bytes are copied into a Blob at once: the link the browser follows outlives the call.
bool OfferDownload(std::span<const std::uint8_t> bytes, const std::string& fileName, const std::string& mimeType) {
    return EM_ASM_INT({
        try {
            var data = HEAPU8.slice($0, $0 + $1);
            var link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([data], { type: UTF8ToString($3) || 'application/octet-stream' }));
            link.download = UTF8ToString($2);
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
            return 1;
        } catch (error) {
            console.log('[E] Download of ' + UTF8ToString($2) + ' refused by the browser: ' + error);
            return 0;
        }
    }, bytes.data(), bytes.size(), fileName.c_str(), mimeType.c_str()) != 0;
}

bool OpenTab(const std::string& url) {
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank') ? 1 : 0; }, url.c_str()) != 0;
}

}  // namespace Engine::BrowserFiles
