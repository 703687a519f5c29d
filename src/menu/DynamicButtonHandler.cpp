#include "menu/DynamicButtonHandler.h"

#include <charconv>
#include <exception>
#include <filesystem>

#include "catalogue/Database.h"
#include "catalogue/TranslationManager.h"
#include "io/Download.h"
#include "io/FileManager.h"
#include "materials/TextureManager.h"
#include "menu/ActiveElements.h"
#include "params/StringTools.h"
#include "params/TextSplit.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/resources/StorageRoots.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using Quorvel::DynamicParameters::StringParameters;
using Quorvel::Tools::StringTools;

namespace {

std::string Frame() { return std::to_string(Engine::Time::frameCount()); }

std::string ReadItem(const std::string& key, const std::string& column) {
    try {
        return Quorvel::Database::Database::GetItem("T_TRAD", "id", key, column);
    } catch (const std::exception& error) {
        Engine::Log::Error("DBH - " + key + " " + column + " cannot be read: " + error.what());
        return {};
    }
}

bool ReadInt(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Stretches `object` between two horizontal fractions of its parent, over the whole height.
void Span(Engine::SceneObject* object, float from, float to) {
    if (!object) return;
    auto* rect = object->GetComponent<Engine::RectTransform>();
    if (!rect) rect = object->AddComponent<Engine::RectTransform>();
    rect->anchorMin = Engine::Vector2(from, 0.0f);
    rect->anchorMax = Engine::Vector2(to, 1.0f);
    rect->anchoredPosition = Engine::Vector2();
    rect->sizeDelta = Engine::Vector2();
}

Engine::SceneObject* ObjectOf(Engine::Component* component) { return component ? component->GetObject() : nullptr; }

// The "texture" of the texture row whose "ref" is `ref` ("" when none; the texture placement then
// takes "coloris/" + ref).
std::string TexturePath(const std::string& ref) {
    if (!TextureManager::instance) return {};
    for (const StringParameters& row : TextureManager::instance->texParameters)
        if (row.GetByID("ref") == ref) return row.GetByID("texture");
    return {};
}

}  // namespace

std::string DynamicButtonHandler::ObjectName() const { return GetObject() ? GetObject()->name : std::string(); }

std::string DynamicButtonHandler::Caption() const {
    return buttonParameters.empty() ? std::string() : buttonParameters.front().GetByID(parameterToDisplay);
}

void DynamicButtonHandler::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(textfield);
    map.Remap(image);
    map.Remap(toggle);
    onSendParameters.RemapPersistentTargets(map);
    onSendActiveParameter.RemapPersistentTargets(map);
    onSendDisplayedParameter.RemapPersistentTargets(map);
    onResourceAvailabilityCheck.RemapPersistentTargets(map);
    onUnavailable.RemapPersistentTargets(map);
    onAvailableSoon.RemapPersistentTargets(map);
    onAvailable.RemapPersistentTargets(map);
    onSelected.RemapPersistentTargets(map);
}

void DynamicButtonHandler::OnEnable() {
    Engine::SceneObject* object = GetObject();
    if (Engine::SceneObject* parent = object ? object->GetParent() : nullptr) activeElements = parent->GetComponent<ActiveElements>();
    if (Engine::SceneObject* child = object ? object->Find("Button") : nullptr) toggle = child->GetComponent<Engine::Toggle>();
    UpdateState();
}

void DynamicButtonHandler::SetParameters(const std::vector<StringParameters>& parameters) {
    if (parameters.empty()) {
        if (GetObject()) GetObject()->SetActive(false);
        return;
    }
    buttonParameters = parameters;
    UpdateButtonDisplay();
}

void DynamicButtonHandler::SetDisplayedParameter(const std::string& parameterID) {
    parameterToDisplay = parameterID;
    UpdateButtonDisplay();
}

void DynamicButtonHandler::ShowPicture(const std::string& key, const std::string& caption, const std::string& img, bool keepAspect) {
    Engine::Image* picture = image.Get();
    if (!picture) return;
    std::string path = img;
    if (img == "TEX") {
        path = TexturePath(caption);
        // A row without a path has its texture at the default place of the texture placement.
        if (path.empty()) path = "coloris/" + caption;
        Engine::Log::Info("Trying to get texture path for " + caption + " : " + path);
    }
    Engine::Log::Info("Loading image " + img);
    picture->sprite = TextureManager::LoadSpriteFromPath(key, path);
    picture->preserveAspect = keepAspect;
}

void DynamicButtonHandler::UpdateButtonDisplay() {
    contentIsValid = true;
    if (buttonParameters.empty() || buttonParameters.front().idList.empty()) {
        contentIsValid = false;
        return;
    }
    const std::string caption = Caption();
    Engine::Text* text = textfield.Get();
    if (text) text->text = caption;
    if (GetObject()) GetObject()->name = caption;
    const std::string key = "[" + parameterToDisplay + "]" + caption;

    const std::string displayParam = ReadItem(key, "displayParam");
    Engine::Log::Info("displayParam: " + key + " > " + displayParam);
    StringParameters settings;
    settings.Populate(displayParam, ';', '=');

    if (int height = 0; settings.HasID("h") && ReadInt(settings.GetByID("h"), height) && GetObject())
        if (auto* rect = GetObject()->GetComponent<Engine::RectTransform>()) rect->sizeDelta.y = static_cast<float>(height);

    Engine::SceneObject* textObject = ObjectOf(text);
    Engine::SceneObject* pictureObject = ObjectOf(image.Get());
    const bool keepAspect = settings.GetByID("pa") != "no";
    const std::string img = settings.GetByID("img");
    const std::string div = settings.GetByID("div");
    if (div.empty()) {
        if (!img.empty()) {
            if (textObject) textObject->SetActive(false);
            if (pictureObject) pictureObject->SetActive(true);
            Span(pictureObject, 0.0f, 1.0f);
            ShowPicture(key, caption, img, keepAspect);
        } else {
            if (pictureObject) pictureObject->SetActive(false);
            if (textObject) textObject->SetActive(true);
            Span(textObject, 0.0f, 1.0f);
        }
    } else if (div != "0") {
        const std::vector<std::string> parts = Quorvel::Tools::SplitAtAny(div, {"/"});
        int first = 0, second = 0;
        if (parts.empty() || !ReadInt(parts[0], first)) first = 0;
        if (parts.size() < 2 || !ReadInt(parts[1], second)) second = first;
        const float a = static_cast<float>(first) / 100.0f, b = static_cast<float>(second) / 100.0f;
        const bool withText = textObject != nullptr, withPicture = pictureObject != nullptr && !img.empty();
        if (withText && withPicture) {
            textObject->SetActive(true);
            pictureObject->SetActive(true);
            Span(pictureObject, 0.0f, a);
            Engine::Log::Info(caption + ", " + img);
            ShowPicture(key, caption, img, keepAspect);
            Span(textObject, b, 1.0f);
        } else if (withText) {
            if (pictureObject) pictureObject->SetActive(false);
            textObject->SetActive(true);
            Span(textObject, 0.0f, 1.0f);
        } else if (withPicture) {
            pictureObject->SetActive(true);
            Span(pictureObject, 0.0f, 1.0f);
            ShowPicture(key, caption, img, keepAspect);
        }
    }

    // A picture element with nothing to show would hide the caption under a blank rectangle.
    // Without a picture the caption shows, over the whole button when it had none.
    if (pictureObject && !image->sprite) {
        pictureObject->SetActive(false);
        if (textObject && !textObject->activeSelf()) {
            textObject->SetActive(true);
            Span(textObject, 0.0f, 1.0f);
        }
    }

    // The interface language's text (FR unless switched).
    const std::string translation = ReadItem(key, Quorvel::TranslationManager::ActiveLanguage());
    Engine::Log::Info(key + " hasTranslation: " + translation);
    if (!translation.empty()) {
        if (text) text->text = translation;
    } else if (disableOnEmptyCaption && (!text || text->text.empty())) {
        Engine::Log::Warning("Caption is empty - invalidating entry");
        contentIsValid = false;
        return;
    }
    if (hasImage) LoadImage();
    if (isLinkedToResource) CheckResource();
    UpdateVisibility();
}

void DynamicButtonHandler::Show(bool state) {
    if (GetObject()) GetObject()->SetActive(state && contentIsValid);
    if (contentIsValid) UpdateVisibility();
}

int DynamicButtonHandler::GetAvailabilityLevel(const std::string& parameterID, const std::string& parameterValue) {
    const std::string key = "[" + parameterID + "]" + parameterValue;
    int level = 0;
    if (ReadInt(ReadItem(key, "Dispo"), level)) return level;
    Engine::Log::Info("DBH - Unable to parse availabilityID for " + key + " > set by default as " + std::to_string(2));
    return 2;
}

void DynamicButtonHandler::UpdateVisibility() {
    availabilityLevel = GetAvailabilityLevel(parameterToDisplay, Caption());
    const bool development = Engine::Log::IsDevelopmentBuild();
    const bool linkMissing = isLinkedToResource && !linkedFileFound;
    Engine::Log::Info(ObjectName() + " - UPDATING VISIBILITY: " + std::to_string(availabilityLevel) + "\nlinkedOK? " +
                      (isLinkedToResource == linkedFileFound ? "True" : "False") + "\nDebugBuild? " + (development ? "True" : "False"));
    switch (availabilityLevel) {
        case 0:
            if (development) {
                onAvailableSoon.Invoke();
            } else {
                Engine::Log::Info(ObjectName() + " is UNAVAILABLE");
                onUnavailable.Invoke();
            }
            break;
        case 1:
            if (!development || linkMissing)
                onAvailableSoon.Invoke();
            else
                onAvailable.Invoke();
            break;
        case 2:
            if (linkMissing)
                onAvailableSoon.Invoke();
            else
                onAvailable.Invoke();
            break;
        default: break;
    }
}

bool DynamicButtonHandler::CheckAvailability(const std::string& parameterID, const std::string& parameterValue) {
    const std::string key = "[" + parameterID + "]" + parameterValue;
    const std::string text = ReadItem(key, "Dispo");
    int code = 0;
    if (!ReadInt(text, code)) {
        Engine::Log::Info(key + " is AVAILABLE: invalid value " + text + " > Enabled by default");
        return true;
    }
    availabilityLevel = code;
    UpdateVisibility();
    const bool result = Engine::Log::IsDevelopmentBuild() ? code > 0 : code > 1;
    Engine::Log::Info(key + " is AVAILABLE: " + (result ? "True" : "False") + "\nfor debug: " + (code > 0 ? "True" : "False") +
                      "\nfor release: " + (code > 1 ? "True" : "False"));
    return result;
}

bool DynamicButtonHandler::isActive() const {
    const ActiveElements* active = activeElements.Get();
    if (!active || buttonParameters.empty()) return false;
    const std::string value = Caption();
    const bool result = active->IsActive(value);
    Engine::Log::Info(value + " > " + (result ? "True" : "False"));
    return result;
}

void DynamicButtonHandler::UpdateState() {
    Engine::Toggle* target = toggle.Get();
    // Without selections to follow the toggle keeps the state its list gave it.
    if (!target || !activeElements.Get()) return;
    const bool state = isActive();
    if (target->IsOn() == state) return;
    Engine::Log::Info(Frame() + " Toggle - UpdateState");
    target->SetIsOn(state);
}

void DynamicButtonHandler::SendParameters(bool state) {
    Engine::Log::Info(Frame() + " SendDisplayedParameter " + ObjectName());
    if (onlySendParametersOnActive && !state) return;
    if (isLocked) {
        Engine::Log::Info(Frame() + "Locked state - Skipped SendParameters call" + ObjectName());
        return;
    }
    onSendParameters.Invoke(buttonParameters);
}

void DynamicButtonHandler::SendActiveParameter(bool state) {
    Engine::Log::Info(Frame() + " SendActiveParameter " + ObjectName());
    if (onlySendParametersOnActive && !state) return;
    if (isLocked) {
        Engine::Log::Info(Frame() + " Locked state - Skipped SendActiveParameter call " + ObjectName());
        return;
    }
    StringParameters bag;
    if (buttonParameters.empty() || buttonParameters.front().idList.empty())
        Engine::Log::Warning("DynamicButtonHandler - buttonParameters are null or empty!");
    else
        bag.Register(parameterToDisplay, buttonParameters.front().valuesList.front());
    onSendActiveParameter.Invoke(bag);
}

void DynamicButtonHandler::SendDisplayedParameter() {
    Engine::Log::Info(Frame() + " SendDisplayedParameter " + ObjectName());
    if (isLocked) {
        Engine::Log::Info(Frame() + "Locked state - Skipped SendDisplayedParameter call" + ObjectName());
        return;
    }
    onSendDisplayedParameter.Invoke(Caption());
}

void DynamicButtonHandler::Selected() { onSelected.Invoke(linkedfile.substr(0, linkedfile.find('.'))); }

std::string DynamicButtonHandler::GetFilePath(const std::string& format, const std::vector<std::string>& parameters) const {
    std::string path = format;
    const StringParameters row = buttonParameters.empty() ? StringParameters() : buttonParameters.front();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        const std::string value = row.GetByID(parameters[i]);
        for (auto at = path.find(mark); at != std::string::npos; at = path.find(mark, at + value.size())) path.replace(at, mark.size(), value);
    }
    return StringTools::RemoveSpaces(StringTools::RemoveAccents(path));
}

std::string DynamicButtonHandler::GetFilePath(Path /*sourcePath*/, const std::string& relPath) {
    const std::string path =
        Engine::StorageRoots::ShippedAssetsRoot() + "/" + StringTools::RemoveSpaces(StringTools::RemoveAccents(relPath));
    Engine::Log::Info("Requested path is " + path);
    return path;
}

void DynamicButtonHandler::DownloadSpriteTo(const std::string& path, Engine::Image* picture) {
    Engine::Log::Info("DownloadSpriteTo: " + path);
    Download::SpriteTo(path, picture);
}

void DynamicButtonHandler::LoadImage() {
    const std::string relative = GetFilePath(filenameFormat, filenameComponents);
    // A file name from the catalogue never leaves the configuration folder.
    if (relative.find("..") != std::string::npos) {
        Engine::Log::Warning("File not found: " + relative + " (a thumbnail name may not climb out of its folder)");
        return;
    }
    const std::string path = Engine::StorageRoots::ShippedAssetsRoot() + "/configs/" + relative;
    Engine::Log::Info("1: " + path);
    if (!std::filesystem::exists(path) && path.rfind("jar:", 0) != 0 && path.rfind("http", 0) != 0) {
        Engine::Log::Info("File not found: " + path);
        return;
    }
    Engine::SceneObject* thumbnail = GetObject() ? GetObject()->Find("thumbnail") : nullptr;
    Engine::Image* picture = thumbnail ? thumbnail->GetComponent<Engine::Image>() : nullptr;
    if (!picture) return;
    picture->sprite.reset();
    DownloadSpriteTo(path, picture);
}

void DynamicButtonHandler::CheckResource() {
    linkedfile = GetFilePath(linkedFilenameFormat, linkedFilenameComponents);
    const std::string path = Engine::StorageRoots::ShippedAssetsRoot() + "/configs/" + linkedfile;
    Engine::Ref<DynamicButtonHandler> self(this);
    Quorvel::IO::FileManager::FileExists(path, [self, path](bool found) {
        DynamicButtonHandler* button = self.Get();
        if (!button) return;
        Engine::Log::Info("Checked if " + path + " exists: " + (found ? "True" : "False"));
        button->linkedFileFound = found;
        button->UpdateVisibility();
        button->onResourceAvailabilityCheck.Invoke(found);
    });
}

void DynamicButtonHandler::Release() {
    Engine::Log::Info("RELEASE " + ObjectName());
    Engine::SceneObject* thumbnail = GetObject() ? GetObject()->Find("thumbnail") : nullptr;
    if (Engine::Image* picture = thumbnail ? thumbnail->GetComponent<Engine::Image>() : nullptr) picture->sprite.reset();
}
