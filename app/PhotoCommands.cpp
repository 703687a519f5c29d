#include "PhotoCommands.h"

#include <charconv>
#include <filesystem>

#include "SitePhoto.h"
#include "SunControl.h"
#include "platform/compat/Charconv.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "io/DesktopFileDrop.h"
#include "platform/input/Input.h"
#include "project/BackgroundEditor.h"
#include "project/Dialogs.h"
#include "project/ExportScreenshots.h"

namespace App {

using Kind = ScriptCommand::Kind;

namespace {

std::string TakeWord(std::string& rest) {
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) {
        rest.clear();
        return {};
    }
    const auto end = rest.find_first_of(" \t", first);
    std::string word = rest.substr(first, end == std::string::npos ? std::string::npos : end - first);
    rest = end == std::string::npos ? std::string() : rest.substr(end);
    return word;
}

bool ReadFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = Engine::Compat::FromChars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && ptr == end;
}

bool OnlyBlanks(const std::string& text) { return text.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

bool ParsePhotoCommand(const std::string& name, const std::string& rest, ScriptCommand& command, std::string& reason) {
    std::string words = rest;
    if (name == "photo") {
        command.kind = Kind::Photo;
        command.text = rest;
        if (OnlyBlanks(rest)) reason = "photo needs a file";
        return true;
    }
    if (name == "photo-move") {
        command.kind = Kind::PhotoMove;
        const std::string dx = TakeWord(words), dy = TakeWord(words);
        if (!ReadFloat(dx, command.from.x) || !ReadFloat(dy, command.from.y) || !OnlyBlanks(words))
            reason = "photo-move needs two numbers DX DY";
        return true;
    }
    if (name == "photo-scale") {
        command.kind = Kind::PhotoScale;
        const std::string factor = TakeWord(words);
        if (!ReadFloat(factor, command.from.x) || command.from.x <= 0.0f || !OnlyBlanks(words))
            reason = "photo-scale needs one factor greater than 0";
        return true;
    }
    if (name == "capture") {
        command.kind = Kind::Capture;
        if (!OnlyBlanks(rest)) reason = "capture takes no argument";
        return true;
    }
    if (name == "snapshot") {
        command.kind = Kind::Snapshot;
        command.text = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
        if (OnlyBlanks(rest)) reason = "snapshot needs a product path";
        return true;
    }
    if (name == "sun") {
        command.kind = Kind::Sun;
        const std::string azimuth = TakeWord(words), elevation = TakeWord(words);
        if (!ReadFloat(azimuth, command.from.x) || !ReadFloat(elevation, command.from.y) || !OnlyBlanks(words))
            reason = "sun needs two angles AZIMUTH ELEVATION";
        return true;
    }
    if (name == "drop") {
        command.kind = Kind::Drop;
        const std::string x = TakeWord(words), y = TakeWord(words);
        const auto first = words.find_first_not_of(" \t");
        command.text = first == std::string::npos ? std::string() : words.substr(first);
        if (!ReadFloat(x, command.from.x) || !ReadFloat(y, command.from.y) || command.text.empty()) reason = "drop needs X Y and a file";
        return true;
    }
    if (name == "export") {
        command.kind = Kind::Export;
        command.text = TakeWord(words);
        const std::string size = TakeWord(words);
        const std::string mode = TakeWord(words);
        const char* end = size.data() + size.size();
        const auto [ptr, ec] = std::from_chars(size.data(), end, command.count);
        if (command.text.empty() || size.empty() || ec != std::errc() || ptr != end || command.count < 1 || command.count > 8192) {
            reason = "export needs a path and a size from 1 to 8192";
        } else if (!mode.empty() && mode != "transparent") {
            reason = "export's third word can only be 'transparent', not '" + mode + "'";
        } else if (!OnlyBlanks(words)) {
            reason = "unexpected '" + words + "' after export's arguments";
        } else {
            command.id = mode;
            const std::string extension = std::filesystem::path(command.text).extension().string();
            const std::string wanted = mode.empty() ? ".jpg" : ".png";
            if (!extension.empty() && extension != wanted)
                reason = "export writes " + wanted + (mode.empty() ? " without" : " with") + " transparent, not " + extension;
        }
        return true;
    }
    return false;
}

std::string RunPhotoCommand(const ScriptCommand& command) {
    Configurator::BackgroundEditor* editor = Configurator::BackgroundEditor::instance;
    switch (command.kind) {
        case Kind::Photo: {
            Engine::Log::Info("Script: photo " + command.text);
            // A photo that cannot be used is said (the loader logs it) and changes nothing; the run goes on.
            SitePhoto::LoadFile(command.text);
            return {};
        }
        case Kind::PhotoMove:
            if (!editor) return "photo-move: no site photo in this scene";
            // Script points count y downwards, the screen upwards.
            editor->DragBy(Engine::Vector2(command.from.x, -command.from.y));
            return {};
        case Kind::PhotoScale:
            if (!editor) return "photo-scale: no site photo in this scene";
            editor->ScaleBy(command.from.x);
            return {};
        case Kind::Export: {
            Engine::Log::Info("Script: export " + command.text + " " + std::to_string(command.count) + " " + command.id);
            const auto exporters = Engine::FindObjectsOfType<Configurator::ExportScreenshots>();
            if (exporters.empty()) return "export: no exporter in this scene";
            Configurator::ExportScreenshots* exporter = exporters.front();
            Configurator::ScreenshotParameters* parameters = exporter->screenshotParameters.Get();
            if (!parameters) return "export: the exporter has no parameters";
            parameters->SetSize(command.count);
            parameters->withTransparency = command.id == "transparent";
            const std::filesystem::path path(command.text);
            std::string folder = path.parent_path().string();
            if (!folder.empty()) folder += "/";
            const std::string written = exporter->ExportTo(folder, path.stem().string());
            return written.empty() ? "export: nothing was written to " + command.text : std::string();
        }
        case Kind::Drop: {
            Engine::Log::Info("Script: drop " + command.text);
            const auto drops = Engine::FindObjectsOfType<Quorvel::IO::DesktopFileDrop>();
            if (drops.empty()) return "drop: no drop target in this scene";
            // Script points count y downwards, the screen upwards.
            drops.front()->Drop({{command.text, Engine::Vector2(command.from.x, Engine::Input::GetScreenHeight() - command.from.y)}});
            return {};
        }
        case Kind::Capture: {
            Configurator::Dialogs* dialogs = Configurator::Dialogs::instance;
            if (!dialogs) return "capture: no screenshots in this scene";
            if (dialogs->IsBusy()) return "capture: a screenshot is already being taken";
            // When the preview comes, it is kept at once.
            auto pending = std::make_shared<bool>(true);
            dialogs->onAfter.AddListener([dialogs, pending](const std::shared_ptr<Engine::Sprite>&) {
                if (!*pending) return;
                *pending = false;
                dialogs->SaveScreenshot();
            });
            dialogs->PromptScreenshot();
            return {};
        }
        case Kind::Snapshot: {
            Engine::Log::Info("Script: snapshot " + command.text);
            const auto exporters = Engine::FindObjectsOfType<Configurator::ExportScreenshots>();
            if (exporters.empty()) return "snapshot: no exporter in this scene";
            exporters.front()->SetProductPath(command.text);
            exporters.front()->ExportScreenshot();
            return Configurator::ExportScreenshots::lastWrittenPath.empty() ? "snapshot: nothing was written" : std::string();
        }
        case Kind::Sun:
            if (!SunControl::instance) return "sun: no sun in this scene";
            SunControl::instance->Set(command.from.x, command.from.y);
            return {};
        default: return "not a photo command";
    }
}

}  // namespace App
