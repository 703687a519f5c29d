#include "io/NativePanels.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace Quorvel::IO {

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Marks a dialog as open for as long as it lives.
struct OpenDialog {
    OpenDialog() { NativePanels::isFinished = false; }
    ~OpenDialog() { NativePanels::isFinished = true; }
};

}  // namespace

Engine::FileFilter NativePanels::OpenFilter(const std::vector<std::string>& extensions) {
    if (extensions.empty()) return {"All Files (*.*)", {"*.*"}};
    Engine::FileFilter filter;
    std::string label;
    for (const std::string& extension : extensions) {
        label += (label.empty() ? "" : ", ") + std::string("*.") + extension;
        filter.patterns.push_back("*." + extension);
    }
    filter.label = "Compatible Files (" + label + ")";
    return filter;
}

Engine::FileFilter NativePanels::SaveFilter(const std::string& extension) {
    if (extension.empty()) return {"Text File (*.txt)", {"*.txt"}};
    return {Upper(extension) + " File (*." + extension + ")", {"*." + extension}};
}

std::string NativePanels::WithExtension(const std::string& chosen, const std::string& extension) {
    const std::string path = Trim(chosen);
    const std::string suffix = "." + (extension.empty() ? std::string("txt") : extension);
    if (path.empty() || (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)) return path;
    return path + suffix;
}

std::string NativePanels::OpenFileDialog(const std::vector<std::string>& extensions) {
    OpenDialog open;
    const Engine::DialogAnswer answer = Engine::DesktopServices::Current().OpenFile("Ouvrir", OpenFilter(extensions));
    if (!answer.error.empty()) Engine::Log::Warning("Open dialog not shown: " + answer.error);
    return Trim(answer.path);
}

std::string NativePanels::SaveFileDialog(const std::string& defaultFileName, const std::string& extension) {
    OpenDialog open;
    const std::string name = defaultFileName.empty() ? std::string("Untitled") : defaultFileName;
    const Engine::DialogAnswer answer = Engine::DesktopServices::Current().SaveFile("Save File", name, SaveFilter(extension));
    if (!answer.error.empty()) Engine::Log::Warning("Save dialog not shown: " + answer.error);
    return WithExtension(answer.path, extension);
}

int NativePanels::SetWarningMessage(const std::string& strMessage, MessageButtons mesType) {
    return SetMessageBox(strMessage, "Attention", mesType);
}

int NativePanels::SetMessageBox(const std::string& strMessage, const std::string& strTitle, MessageButtons mesType) {
    OpenDialog open;
    std::string error;
    const Engine::MessageAnswer answer =
        Engine::DesktopServices::Current().ShowMessage(strMessage, strTitle, static_cast<Engine::MessageButtons>(mesType), &error);
    if (!error.empty()) Engine::Log::Warning("Message box not shown: " + error);
    return static_cast<int>(answer);
}

}  // namespace Quorvel::IO
