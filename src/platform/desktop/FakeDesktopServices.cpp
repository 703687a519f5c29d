#include "platform/desktop/FakeDesktopServices.h"

#include <filesystem>

namespace Engine {

namespace {
std::string TakeFirst(std::vector<std::string>& answers) {
    if (answers.empty()) return {};
    std::string first = answers.front();
    answers.erase(answers.begin());
    return first;
}
}  // namespace

DialogAnswer FakeDesktopServices::OpenFile(const std::string& title, const FileFilter& filter) {
    requests.push_back({"open", title, filter.label, filter.patterns, {}});
    return {TakeFirst(openAnswers), {}};
}

DialogAnswer FakeDesktopServices::SaveFile(const std::string& title, const std::string& defaultName, const FileFilter& filter) {
    requests.push_back({"save", title, defaultName, filter.patterns, {}});
    return {TakeFirst(saveAnswers), {}};
}

MessageAnswer FakeDesktopServices::ShowMessage(const std::string& text, const std::string& title, MessageButtons, std::string*) {
    requests.push_back({"message", title, text, {}, {}});
    return messageAnswer;
}

std::string FakeDesktopServices::ComposeMail(const std::string& subject, const std::string&, const std::string& attachment) {
    requests.push_back({"mail", {}, subject, {}, attachment});
    return mailError;
}

std::string FakeDesktopServices::OpenWithDesktop(const std::string& pathOrUrl) {
    requests.push_back({"show", {}, pathOrUrl, {}, {}});
    return showError;
}

std::string FakeDesktopServices::TakeCameraPhoto(const std::string& jpegPath) {
    requests.push_back({"camera", {}, jpegPath, {}, {}});
    if (cameraPhoto.empty()) return "no camera is connected";
    std::error_code ec;
    std::filesystem::copy_file(cameraPhoto, jpegPath, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? "the camera's photo cannot be written: " + ec.message() : std::string();
}

}  // namespace Engine
