#include "CommandLine.h"

#include <charconv>

namespace App {

namespace {
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width > 0 &&
           height > 0 && width <= 16384 && height <= 16384;
}
}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseOutcome outcome;
    CommandLine& options = outcome.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                outcome.error = flag + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--window") {
            options.window = true;
        } else if (flag == "--help" || flag == "-h") {
            options.showHelp = true;
        } else if (flag == "--frames") {
            if (!value(text)) return outcome;
            if (!ParseInt(text, options.frames) || options.frames < 0) {
                outcome.error = "--frames takes a whole number >= 0, not '" + text + "'";
                return outcome;
            }
        } else if (flag == "--screenshot") {
            if (!value(options.screenshotPath)) return outcome;
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir)) return outcome;
        } else if (flag == "--assets") {
            if (!value(options.assetsDir)) return outcome;
        } else if (flag == "--script") {
            if (!value(options.scriptPath)) return outcome;
        } else if (flag == "--product") {
            if (!value(options.productKeyword)) return outcome;
        } else if (flag == "--quality") {
            if (!value(text)) return outcome;
            if (text != "full" && text != "reduced") {
                outcome.error = "--quality takes full or reduced, not '" + text + "'";
                return outcome;
            }
            options.reducedQuality = text == "reduced";
        } else if (flag == "--camera") {
            if (!value(options.cameraSource)) return outcome;
        } else if (flag == "--camera-settings") {
            if (!value(options.cameraSettingsPath)) return outcome;
        } else if (flag == "--ar-dataset") {
            if (!value(options.arDatasetPath)) return outcome;
        } else if (flag == "--shots-every") {
            if (!value(text)) return outcome;
            if (!ParseInt(text, options.shotsEvery) || options.shotsEvery < 1) {
                outcome.error = "--shots-every takes a whole number >= 1, not '" + text + "'";
                return outcome;
            }
        } else if (flag == "--size") {
            if (!value(text)) return outcome;
            if (!ParseSize(text, options.width, options.height)) {
                outcome.error = "--size takes WIDTHxHEIGHT, not '" + text + "'";
                return outcome;
            }
        } else {
            outcome.error = "unknown option '" + flag + "'";
            return outcome;
        }
    }
    return outcome;
}

std::string UsageText() {
    return "usage: quorvel [--headless | --window] [--frames N] [--screenshot FILE] [--data-dir DIR]\n"
           "               [--assets DIR] [--size WxH] [--product KEYWORD] [--script FILE]\n"
           "               [--quality full|reduced]\n"
           "       quorvel --camera VIDEO|webcam:N [--camera-settings FILE.json] [--ar-dataset FILE.xml]\n"
           "               [--shots-every N] [other options]\n";
}

}  // namespace App
