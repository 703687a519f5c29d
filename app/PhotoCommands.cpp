/*
 * Adds the script words for the site photo, the sun, file drops and picture exports. Each word has
 * a reader, which checks the rest of its line and stores it in the general fields of
 * ScriptCommand, and a player, which later takes the values from those same fields. The two must
 * therefore agree on what from, text, count and id hold for their word. Both report by text, an
 * empty string meaning success. Players look up their scene objects only when they run, so a scene
 * lacking one gives a message at that moment.
 */
#include "PhotoCommands.h"

#include <filesystem>

#include "ScriptText.h"
#include "SitePhoto.h"
#include "SunControl.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "io/DesktopFileDrop.h"
#include "platform/input/Input.h"
#include "project/BackgroundEditor.h"
#include "project/Dialogs.h"
#include "project/ExportScreenshots.h"

namespace App {

namespace {

// Each reads the rest of its line into the command; empty when good, else the reason.
std::string ReadPhoto(const std::string& rest, ScriptCommand& command) {
    // The whole rest is the path, spaces included.
    command.text = rest;
    return rest.empty() ? "photo needs a file" : "";
}

std::string ReadPhotoMove(const std::string& rest, ScriptCommand& command) {
    std::string words = rest;
    const std::string dx = TakeWord(words), dy = TakeWord(words);
    // Here from holds a movement, not a point. TakeWord cuts each word off the front, so anything
    // left over is a third argument: "3 4 5" is refused.
    if (!ReadFloat(dx, command.from.x) || !ReadFloat(dy, command.from.y) || !words.empty()) return "photo-move needs two numbers DX DY";
    return {};
}

std::string ReadPhotoScale(const std::string& rest, ScriptCommand& command) {
    std::string words = rest;
    const std::string factor = TakeWord(words);
    // The factor travels in from.x; from.y is not used by this word.
    if (!ReadFloat(factor, command.from.x) || command.from.x <= 0.0f || !words.empty()) return "photo-scale needs one factor greater than 0";
    return {};
}

std::string ReadCapture(const std::string& rest, ScriptCommand&) { return rest.empty() ? "" : "capture takes no argument"; }

std::string ReadSnapshot(const std::string& rest, ScriptCommand& command) {
    command.text = rest;
    return rest.empty() ? "snapshot needs a product path" : "";
}

std::string ReadSun(const std::string& rest, ScriptCommand& command) {
    std::string words = rest;
    const std::string azimuth = TakeWord(words), elevation = TakeWord(words);
    // Only the form of the numbers is checked here; PlaySun hands the angles to SunControl::Set as
    // they were read.
    if (!ReadFloat(azimuth, command.from.x) || !ReadFloat(elevation, command.from.y) || !words.empty())
        return "sun needs two angles AZIMUTH ELEVATION";
    return {};
}

std::string ReadDrop(const std::string& rest, ScriptCommand& command) {
    std::string words = rest;
    const std::string x = TakeWord(words), y = TakeWord(words);
    // What remains after the two numbers is the file, so its path may contain spaces.
    command.text = words;
    if (!ReadFloat(x, command.from.x) || !ReadFloat(y, command.from.y) || command.text.empty()) return "drop needs X Y and a file";
    return {};
}

std::string ReadExport(const std::string& rest, ScriptCommand& command) {
    std::string words = rest;
    // Unlike the path of drop, this one is a single word, because the size and the mode follow it.
    command.text = TakeWord(words);
    const std::string size = TakeWord(words);
    const std::string mode = TakeWord(words);
    // The size is parsed before its range is tested, so a word that is no number gets the same
    // message as 0 or 8193.
    if (command.text.empty() || !ReadInt(size, command.count) || command.count < 1 || command.count > 8192)
        return "export needs a path and a size from 1 to 8192";
    if (!mode.empty() && mode != "transparent") return "export's third word can only be 'transparent', not '" + mode + "'";
    if (!words.empty()) return "unexpected '" + words + "' after export's arguments";
    // PlayExport reads the mode back from id; empty means without transparency.
    command.id = mode;
    const std::string extension = std::filesystem::path(command.text).extension().string();
    const std::string wanted = mode.empty() ? ".jpg" : ".png";
    // The mode decides the format, and a contradicting extension is refused: "a.png 512" fails,
    // "a.png 512 transparent" passes. A path without an extension is accepted. The comparison is
    // case-sensitive, so ".PNG" is refused.
    if (!extension.empty() && extension != wanted)
        return "export writes " + wanted + (mode.empty() ? " without" : " with") + " transparent, not " + extension;
    return {};
}

// Each plays its command at once; empty on success, else the failure.
std::string PlayPhoto(const ScriptCommand& command) {
    Engine::Log::Info("Script: photo " + command.text);
    // A photo that cannot be used is said (the loader logs it) and changes nothing; the run goes on.
    SitePhoto::LoadFile(command.text);
    return {};
}

std::string PlayPhotoMove(const ScriptCommand& command) {
    Configurator::BackgroundEditor* editor = Configurator::BackgroundEditor::instance;
    // The editor's instance is null when the scene holds none, which ends the command with a
    // message.
    if (!editor) return "photo-move: no site photo in this scene";
    // Script points count y downwards, the screen upwards.
    editor->DragBy(Engine::Vector2(command.from.x, -command.from.y));
    return {};
}

std::string PlayPhotoScale(const ScriptCommand& command) {
    Configurator::BackgroundEditor* editor = Configurator::BackgroundEditor::instance;
    if (!editor) return "photo-scale: no site photo in this scene";
    editor->ScaleBy(command.from.x);
    return {};
}

std::string PlayExport(const ScriptCommand& command) {
    Engine::Log::Info("Script: export " + command.text + " " + std::to_string(command.count) + " " + command.id);
    const auto exporters = Engine::FindObjectsOfType<Configurator::ExportScreenshots>();
    if (exporters.empty()) return "export: no exporter in this scene";
    Configurator::ExportScreenshots* exporter = exporters.front();
    Configurator::ScreenshotParameters* parameters = exporter->screenshotParameters.Get();
    if (!parameters) return "export: the exporter has no parameters";
    // Size and transparency must be set before ExportTo runs. They are not put back afterwards, so
    // the parameters keep the values of this command.
    parameters->SetSize(command.count);
    parameters->withTransparency = command.id == "transparent";
    const std::filesystem::path path(command.text);
    std::string folder = path.parent_path().string();
    if (!folder.empty()) folder += "/";
    // The exporter takes folder and bare name apart: "out/shots/a.jpg" becomes "out/shots/" and
    // "a", while "a.jpg" leaves the folder empty. The extension is dropped here, which is why
    // ReadExport checks it against the mode beforehand.
    const std::string written = exporter->ExportTo(folder, path.stem().string());
    return written.empty() ? "export: nothing was written to " + command.text : std::string();
}

std::string PlayDrop(const ScriptCommand& command) {
    Engine::Log::Info("Script: drop " + command.text);
    const auto drops = Engine::FindObjectsOfType<Quorvel::IO::DesktopFileDrop>();
    if (drops.empty()) return "drop: no drop target in this scene";
    // Script points count y downwards, the screen upwards.
    drops.front()->Drop({{command.text, Engine::Vector2(command.from.x, Engine::Input::GetScreenHeight() - command.from.y)}});
    return {};
}

std::string PlayCapture(const ScriptCommand&) {
    Configurator::Dialogs* dialogs = Configurator::Dialogs::instance;
    if (!dialogs) return "capture: no screenshots in this scene";
    // Checked before the listener is added, so a refused command leaves nothing behind on the
    // event.
    if (dialogs->IsBusy()) return "capture: a screenshot is already being taken";
    // When the preview comes, it is kept at once.
    auto pending = std::make_shared<bool>(true);
    // The listener stays on the event after its work is done. The shared flag lets it act for one
    // picture only, so later captures by hand are not kept by it; sharing makes copies of the
    // lambda see the same flag.
    dialogs->onAfter.AddListener([dialogs, pending](const std::shared_ptr<Engine::Sprite>&) {
        if (!*pending) return;
        *pending = false;
        dialogs->SaveScreenshot();
    });
    // Asked for only once the listener is in place. The command returns without waiting for the
    // picture.
    dialogs->PromptScreenshot();
    return {};
}

std::string PlaySnapshot(const ScriptCommand& command) {
    Engine::Log::Info("Script: snapshot " + command.text);
    const auto exporters = Engine::FindObjectsOfType<Configurator::ExportScreenshots>();
    if (exporters.empty()) return "snapshot: no exporter in this scene";
    // The product path has to be set first, as ExportScreenshot takes no argument.
    exporters.front()->SetProductPath(command.text);
    exporters.front()->ExportScreenshot();
    return Configurator::ExportScreenshots::lastWrittenPath.empty() ? "snapshot: nothing was written" : std::string();
}

std::string PlaySun(const ScriptCommand& command) {
    if (!SunControl::instance) return "sun: no sun in this scene";
    SunControl::instance->Set(command.from.x, command.from.y);
    return {};
}

}  // namespace

void AddPhotoWords(ScriptWords& words) {
    // Assigning through the key replaces an entry already registered under the same word.
    words["photo"] = {ReadPhoto, WordForms::Once(PlayPhoto)};
    words["photo-move"] = {ReadPhotoMove, WordForms::Once(PlayPhotoMove)};
    words["photo-scale"] = {ReadPhotoScale, WordForms::Once(PlayPhotoScale)};
    words["export"] = {ReadExport, WordForms::Once(PlayExport)};
    words["drop"] = {ReadDrop, WordForms::Once(PlayDrop)};
    words["sun"] = {ReadSun, WordForms::Once(PlaySun)};
    words["capture"] = {ReadCapture, WordForms::Once(PlayCapture)};
    words["snapshot"] = {ReadSnapshot, WordForms::Once(PlaySnapshot)};
}

}  // namespace App
