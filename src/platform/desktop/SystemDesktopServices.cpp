#include "platform/desktop/SystemDesktopServices.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/desktop/ProgramRun.h"

namespace Engine {

namespace {

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

bool HasDesktopSession() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// A text inside GVariant's single quotes.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

bool PortalAnswers() {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") || FindProgram("gdbus").empty()) return false;
    const ProgramResult probe = RunProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
                                            "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.DBus.Properties.Get",
                                            "org.freedesktop.portal.FileChooser", "version"},
                                           SystemDesktopServices::kProbeSeconds);
    return probe.started && !probe.timedOut && probe.exitCode == 0;
}

// One portal file dialog: the answer arrives as a signal on the request's object, which a monitor
// started before the call sees.
DialogAnswer PortalDialog(const std::string& method, const std::string& title, const FileFilter& filter, const std::string& currentName) {
    static std::atomic<int> counter{0};
    const std::string token = "quorvel" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    ProgramStream monitor({"gdbus", "monitor", "--session", "--dest", "org.freedesktop.portal.Desktop"});
    if (!monitor.IsRunning()) return {{}, "gdbus monitor cannot be started"};
    const ProgramResult call = RunProgram({"gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
                                           "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.portal.FileChooser." + method, "",
                                           title, PortalOptions(token, filter, currentName)},
                                          SystemDesktopServices::kHelperSeconds);
    if (call.exitCode != 0) return {{}, "the desktop portal refused the dialog" + (call.error.empty() ? std::string() : ": " + call.error)};
    std::string line;
    while (monitor.ReadLine(line, SystemDesktopServices::kDialogSeconds)) {
        if (line.find("/" + token + ":") == std::string::npos || line.find("Response") == std::string::npos) continue;
        return {PortalResponsePath(line), {}};
    }
    return {{}, "the desktop portal gave no answer"};
}

std::string ZenityFilter(const FileFilter& filter) {
    std::string text = filter.label + " |";
    for (const std::string& pattern : filter.patterns) text += " " + pattern;
    return text;
}

DialogAnswer ZenityDialog(const std::vector<std::string>& arguments) {
    if (FindProgram("zenity").empty()) return {{}, "no file dialog is available: neither the desktop portal nor zenity answers"};
    if (!HasDesktopSession()) return {{}, "no file dialog is available: no desktop session (DISPLAY is not set)"};
    const ProgramResult run = RunProgram(arguments, SystemDesktopServices::kDialogSeconds);
    if (!run.error.empty()) return {{}, run.error};
    // zenity ends with 1 when cancelled.
    return {run.exitCode == 0 ? Trim(run.output) : std::string(), {}};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string PortalOptions(const std::string& token, const FileFilter& filter, const std::string& currentName) {
    std::string patterns;
    for (const std::string& pattern : filter.patterns) patterns += (patterns.empty() ? "" : ", ") + std::string("(uint32 0, ") + Quoted(pattern) + ")";
    std::string options = "{'handle_token': <" + Quoted(token) + ">";
    if (!filter.patterns.empty()) options += ", 'filters': <[(" + Quoted(filter.label) + ", [" + patterns + "])]>";
    if (!currentName.empty()) options += ", 'current_name': <" + Quoted(currentName) + ">";
    return options + "}";
}

std::string PortalResponsePath(const std::string& line) {
    const auto response = line.find("(uint32 ");
    if (response == std::string::npos || line.compare(response + 8, 2, "0,") != 0) return {};
    const auto uri = line.find("'file://", response);
    if (uri == std::string::npos) return {};
    const auto end = line.find('\'', uri + 1);
    if (end == std::string::npos) return {};
    const std::string encoded = line.substr(uri + 8, end - uri - 8);
    std::string path;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 && HexValue(encoded[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    // "file://host/path" is not a local file.
    return !path.empty() && path[0] == '/' ? path : std::string();
}

DialogAnswer SystemDesktopServices::OpenFile(const std::string& title, const FileFilter& filter) {
    if (PortalAnswers()) return PortalDialog("OpenFile", title, filter, {});
    std::vector<std::string> arguments = {"zenity", "--file-selection", "--title=" + title};
    if (!filter.patterns.empty()) arguments.push_back("--file-filter=" + ZenityFilter(filter));
    return ZenityDialog(arguments);
}

DialogAnswer SystemDesktopServices::SaveFile(const std::string& title, const std::string& defaultName, const FileFilter& filter) {
    if (PortalAnswers()) return PortalDialog("SaveFile", title, filter, defaultName);
    std::vector<std::string> arguments = {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=" + title,
                                          "--filename=" + defaultName};
    if (!filter.patterns.empty()) arguments.push_back("--file-filter=" + ZenityFilter(filter));
    return ZenityDialog(arguments);
}

MessageAnswer SystemDesktopServices::ShowMessage(const std::string& text, const std::string& title, MessageButtons buttons, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        Log::Warning("Message box not shown: " + why);
        return MessageAnswer::None;
    };
    if (FindProgram("zenity").empty()) return fail("zenity is not installed");
    if (!HasDesktopSession()) return fail("no desktop session (DISPLAY is not set)");
    std::vector<std::string> arguments = {"zenity", buttons == MessageButtons::OK ? "--info" : "--question", "--title=" + title,
                                          "--text=" + text, "--no-markup"};
    if (buttons == MessageButtons::OKCancel) arguments.insert(arguments.end(), {"--ok-label=OK", "--cancel-label=Annuler"});
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel)
        arguments.insert(arguments.end(), {"--ok-label=Oui", "--cancel-label=Non"});
    if (buttons == MessageButtons::YesNoCancel) arguments.push_back("--extra-button=Annuler");
    const ProgramResult run = RunProgram(arguments, kDialogSeconds);
    if (!run.error.empty()) return fail(run.error);
    if (run.exitCode == 0) return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? MessageAnswer::Yes : MessageAnswer::OK;
    // The extra button prints its label and ends with 1, like the cancel button.
    if (buttons == MessageButtons::YesNoCancel && Trim(run.output) == "Annuler") return MessageAnswer::Cancel;
    if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) return MessageAnswer::No;
    return MessageAnswer::Cancel;
}

std::string SystemDesktopServices::ComposeMail(const std::string& subject, const std::string& body, const std::string& attachment) {
    std::vector<std::string> arguments = {"xdg-email", "--subject", subject};
    if (!body.empty()) arguments.insert(arguments.end(), {"--body", body});
    if (!attachment.empty()) arguments.insert(arguments.end(), {"--attach", attachment});
    const ProgramResult run = RunProgram(arguments, kHelperSeconds);
    if (!run.error.empty()) return run.error;
    return run.exitCode == 0 ? std::string() : "xdg-email could not open a mail program (exit code " + std::to_string(run.exitCode) + ")";
}

std::string SystemDesktopServices::OpenWithDesktop(const std::string& pathOrUrl) {
    const ProgramResult run = RunProgram({"xdg-open", pathOrUrl}, kHelperSeconds);
    if (!run.error.empty()) return run.error;
    return run.exitCode == 0 ? std::string() : "xdg-open could not show " + pathOrUrl + " (exit code " + std::to_string(run.exitCode) + ")";
}

std::string SystemDesktopServices::PicturesFolder() {
    const ProgramResult run = RunProgram({"xdg-user-dir", "PICTURES"}, kHelperSeconds);
    const std::string folder = run.exitCode == 0 ? Trim(run.output) : std::string();
    // Without a configured pictures folder the tool answers the home folder itself, where pictures
    // would only clutter.
    const char* home = std::getenv("HOME");
    if (folder.empty() || (home && std::filesystem::path(folder) == std::filesystem::path(home))) return {};
    return folder;
}

std::string SystemDesktopServices::TakeCameraPhoto(const std::string& jpegPath) {
    std::error_code ec;
    if (!std::filesystem::exists("/dev/video0", ec)) return "no camera is connected";
    if (!cameraCapture) return "this build has no camera capture";
    return cameraCapture(jpegPath);
}

}  // namespace Engine
