/*
 * Keeps one element set in memory together with its file, and replays selections onto the product
 * being edited. SetElementDirectory opens a set; saving, cloning and deleting then change its
 * list, write the file and rebuild the lists given to the menu. LoadElement only records the saved
 * selections and announces the product through onLoad. The replay begins when
 * RegisterDbElementModifiers brings the product's own selections, which are merged with the
 * editor's defaults, the overrides and the user's choices. The active index, id and path describe
 * what was loaded last and are shared by these steps.
 */
#include "project/ElementManager.h"

#include <cctype>
#include <filesystem>

#include "io/FileManager.h"
#include "io/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "product/ConfigurationData.h"

namespace Configurator {

ElementManager* ElementManager::instance = nullptr;
ElementManager* ElementManager::baseInstance = nullptr;

namespace {

using Quorvel::DynamicParameters::StringParameters;
using Quorvel::IO::FileManager;

// The constant exists for its initialiser, which registers the callback that empties both static
// pointers.
const bool registered = Engine::StaticState::Register([] {
    ElementManager::instance = nullptr;
    ElementManager::baseInstance = nullptr;
});

// Gives 0 to 15, or -1 for any other character, which ParseGuid uses to refuse the text. For
// example 'b' is 1 past 'a' and gives 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void ElementManager::Start() {
    instance = this;
    // The first manager stays the base until it is destroyed; the next one to start after that
    // takes the role.
    if (!baseInstance) baseInstance = this;
    Engine::Log::Info("ElementManager - Changing instance to " + GetObject()->name);
}

void ElementManager::OnDestroy() {
    // Falls back to the base manager, or to none when the base itself is the one going away. A
    // manager that is not current leaves `instance` alone.
    if (instance == this) instance = baseInstance != this ? baseInstance : nullptr;
    if (baseInstance == this) baseInstance = nullptr;
}

void ElementManager::RestoreInstanceToDefault() { instance = baseInstance; }

std::optional<std::array<unsigned char, 16>> ElementManager::ParseGuid(const std::string& text) {
    std::string_view s = text;
    // Braces are taken off only around the dashed form, 36 characters plus 2. A braced text of 32
    // digits has 34 characters and is refused below.
    if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
    std::string digits;
    if (s.size() == 36) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // Refuses both a missing dash at one of the four positions and a dash anywhere else.
            if (dash != (s[i] == '-')) return std::nullopt;
            if (!dash) digits += s[i];
        }
    } else if (s.size() == 32) {
        // Only the length is known here; the digits are checked as they are converted.
        digits = std::string(s);
    } else {
        return std::nullopt;
    }
    // The bytes in the layout the record's id text is written from (ConfigurationData::GuidText):
    // the first three groups are little-endian numbers, so that an id read and written back is
    // the same text.
    static constexpr std::size_t kOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Each pair of digits makes one byte, "7f" giving 7 * 16 + 15 = 127, stored at its place
        // in kOrder. A text beginning "00112233-4455" therefore gives the bytes 33 22 11 00 55 44
        // in hexadecimal.
        bytes[kOrder[i]] = static_cast<unsigned char>(high * 16 + low);
    }
    return bytes;
}

StringParameters ElementManager::ElementParameters(const ModifiedElement& element) {
    StringParameters bag;
    bag.Register("configID", element.configID);
    bag.Register("productReference", element.productReference);
    // Starts with one empty part, so that parts[0] exists even for an empty reference.
    std::vector<std::string> parts{std::string()};
    for (char c : element.productReference) {
        // Either slash separates parts. "Doors/Alpha/M1" gives type "Doors", gamme "Alpha" and
        // modele "M1"; "Doors" alone registers only the type, and a fourth part is ignored.
        if (c == '/' || c == '\\') parts.emplace_back();
        else parts.back() += c;
    }
    bag.Register("type", parts[0]);
    if (parts.size() > 1) bag.Register("gamme", parts[1]);
    if (parts.size() > 2) bag.Register("modele", parts[2]);
    return bag;
}

int ElementManager::IndexOf(const std::string& configID) const {
    // Text that is not a GUID, such as a product path, is ruled out before the search. The search
    // itself compares text exactly, so the same id in another case or with braces is not found.
    if (!ParseGuid(configID)) return -1;
    for (std::size_t i = 0; i < savedElements.elementList.size(); ++i)
        if (savedElements.elementList[i].configID == configID) return static_cast<int>(i);
    return -1;
}

void ElementManager::SetElementDirectory(const std::string& directory) {
    // Closing the project empties the set and tells the listeners so. With filePath_ cleared,
    // SaveToDisk throws until another set is opened.
    if (directory.empty()) {
        savedElements = XProject{};
        elementDirectory.clear();
        filePath_.clear();
        availableElements.clear();
        availableElementsParameters.clear();
        onContentUpdate.Invoke(availableElements);
        onParamContentUpdate.Invoke(availableElementsParameters);
        return;
    }
    // The augmented-reality set has no project folder, so its elementDirectory is empty too.
    // IsOpen therefore relies on filePath_ and not on the directory.
    const bool ar = directory == kArDirectory;
    const std::string folderName = ar ? std::string() : directory;
    const std::string folderPreset = ar ? "arData" : "projects";
    const std::string filePreset = ar ? "arElement" : "savedElement";
    Engine::Log::Info("EM - Project elements directory set to: " + folderName);
    const std::string folder = FileManager::GetFolder(folderPreset, folderName);
    Engine::Log::Info("EM - Looking for project at " + folder);
    const std::string path = FileManager::GetFile(filePreset, folderName, "project");
    if (folder.empty() || path.empty()) throw ProjectFileError("No element file for \"" + directory + "\" (unknown preset or name)");
    Quorvel::IO::Paths::ValidatePath(folder);
    // Read into a local set so that an exception from loading, or from writing a new file, leaves
    // the members untouched.
    XProject read;
    if (FileManager::FileExists(path)) {
        Engine::Log::Info("EM - Load project from " + path);
        read = XProject::Load(path);
    } else {
        Engine::Log::Info("EM - Creating project at " + path);
        // A project without an element file gets one at once, holding an empty set.
        read.Save(path);
    }
    // Nothing above has changed a member; the set, its directory and its path are replaced
    // together from here.
    savedElements = std::move(read);
    elementDirectory = folderName;
    // Edits are written back to the file the set was read from, the augmented-reality set's too.
    filePath_ = path;
    UpdateAvailableElements();
}

void ElementManager::UpdateAvailableElements() {
    availableElements.clear();
    availableElementsParameters.clear();
    // Both lists follow the order of elementList, so one index names the same element in all
    // three.
    for (const ModifiedElement& element : savedElements.elementList) {
        availableElements.push_back(element.productReference);
        availableElementsParameters.push_back(ElementParameters(element));
    }
    Engine::Log::Info(std::to_string(availableElements.size()));
    onContentUpdate.Invoke(availableElements);
    onParamContentUpdate.Invoke(availableElementsParameters);
}

void ElementManager::LoadElement(const std::string& elementReference) {
    lastLoadedElement = elementReference;
    Engine::Log::Info("Trying to load element: " + elementReference);
    // The reference may be a saved element's id or a product path; anything that is not a known id
    // is treated as a path.
    const int index = IndexOf(elementReference);
    if (index >= 0) {
        Engine::Log::Info("Reference is existing configID");
        const ModifiedElement& element = savedElements.elementList[static_cast<std::size_t>(index)];
        // Registered before onLoad is raised, so the user's selections are in place if a listener
        // answers with the product's own.
        RegisterUserConfigModifiers(&element.modifications);
        activeIndex = index;
        activeGUID = element.configID;
        activeElement = element.productReference;
        Engine::Log::Info("activeGUID: " + activeGUID);
        Engine::Log::Info("activeElement: " + activeElement);
    } else {
        Engine::Log::Info(std::string(ParseGuid(elementReference) ? "No saved element has this id" : "Unrecognized Guid format") +
                          " - Reference is elementPath");
        // A product opened by path has no saved selections, and those of the element loaded before
        // must not be replayed on it.
        RegisterUserConfigModifiers(nullptr);
        activeIndex = -1;
        activeGUID = std::string(XProject::kEmptyGuid);
        activeElement = elementReference;
    }
    if (auto* configuration = Configuration::ConfigurationData::instance)
        configuration->SetupConfig(*ParseGuid(activeGUID), activeElement);
    // An empty reference raises nothing here, since onLoad with an empty string is how
    // UnloadActiveElement announces that no product is loaded.
    if (!activeElement.empty()) onLoad.Invoke(activeElement);
}

std::optional<std::string> ElementManager::CloneElement(const std::string& elementReference) {
    const int index = IndexOf(elementReference);
    if (index < 0) {
        Engine::Log::Info("Unrecognized Guid format - Unable to clone > Reference is elementPath");
        return std::nullopt;
    }
    Engine::Log::Info("Reference is existing configID");
    // This refers into elementList, so all that is needed is copied out before SaveElement changes
    // that list.
    const ModifiedElement& source = savedElements.elementList[static_cast<std::size_t>(index)];
    ModifiedElement copy;
    copy.productReference = source.productReference;
    copy.modifications = source.modifications;
    // An element never placed starts from a default placement. The shift applies to the copy only:
    // a source at x = 2.5 stays there and its clone goes to 3.5.
    SceneData scene = source.scene.value_or(SceneData{});
    scene.pos.x += 1.0f;
    copy.scene = scene;
    // The empty id makes RegisterElement treat the copy as a new element instead of replacing its
    // source.
    copy.configID = std::string(XProject::kEmptyGuid);
    activeIndex = -1;
    activeGUID = std::string(XProject::kEmptyGuid);
    return SaveElement(copy);
}

std::string ElementManager::SaveElement(const ModifiedElement& element) {
    // The returned id is the one the element is kept under, which for a new element differs from
    // the id passed in.
    const std::string id = savedElements.RegisterElement(element);
    lastLoadedElement = id;
    onSaved.Invoke(id);
    SaveToDisk();
    UpdateAvailableElements();
    return id;
}

void ElementManager::SaveToDisk() {
    if (filePath_.empty()) throw ProjectFileError("No element set is open: nothing was saved");
    savedElements.Save(filePath_);
}

void ElementManager::DeleteElement(const std::string& elementID) {
    const int index = IndexOf(elementID);
    if (index < 0) {
        Engine::Log::Info("ElementID is not a valid ID: " + elementID);
        return;
    }
    Engine::Log::Info("Reference is existing configID");
    if (!confirmationDialog) {
        Engine::Log::Warning("EM - No confirmation dialog: element " + elementID + " is not deleted");
        return;
    }
    // Copied because the cancel callback may run after the list has changed.
    const std::string reference = savedElements.elementList[static_cast<std::size_t>(index)].productReference;
    // The confirm callback holds the id and not the index: the element is searched again when the
    // user answers, as its position may have moved by then.
    confirmationDialog(
        kDeleteTitle, [this, elementID] { DeleteElementConfirmed(elementID); },
        [reference] { Engine::Log::Info("Cancel suppression of " + reference); });
}

void ElementManager::DeleteElementConfirmed(const std::string& elementID) {
    auto& list = savedElements.elementList;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->configID != elementID) continue;
        list.erase(it);
        SaveToDisk();
        UpdateAvailableElements();
        onDeleted.Invoke(std::string());
        // Erasing has invalidated the iterator, so the loop must end here.
        return;
    }
    Engine::Log::Info("Element with configID not found");
}

void ElementManager::UnloadActiveElement() {
    onloadModifiersToApply.Clear();
    defaultDbElementModifiers.Clear();
    defaultOnloadModifiers.Clear();
    activeElement.clear();
    // The empty string tells listeners that no product is loaded any more.
    onLoad.Invoke(std::string());
}

void ElementManager::RegisterDbElementModifiers(const StringParameters& modifiers) {
    Engine::Log::Info("EM - Registering DB modifiers (" + modifiers.GetDebugLog() + ")\n");
    // Replaces the selections of the previous product as a whole, then merges and replays. The
    // user's selections must already be registered to be part of this first pass.
    defaultDbElementModifiers = modifiers;
    UpdateDefaultModifiers();
    ApplyLoadedModifiers();
}

void ElementManager::ApplyLoadedModifiers() {
    UpdateModifiersToApply();
    Engine::Log::Info("EM - APPLING LOADED MODIFIERS (" + std::to_string(onloadModifiersToApply.idList.size()) + ")");
    RepeatApplyLoadedModifiers();
    // Selections whose effect depends on others applied after them come right on the second pass.
    ScheduleCall("replay", 1.0f, [this] { RepeatApplyLoadedModifiers(); });
}

void ElementManager::ResetActiveElement() {
    Engine::Log::Info("Reset element: " + activeElement);
    // Merges the same sources again, so the element returns to its saved selections and not merely
    // to the product's defaults.
    ApplyLoadedModifiers();
}

void ElementManager::RegisterUserConfigModifiers(const StringParameters* modifiers) {
    // Keeps a copy, so later changes to the saved element do not alter the replay. A null pointer
    // means no user selections.
    userConfigModifiers = modifiers ? *modifiers : StringParameters{};
}

const StringParameters& ElementManager::UpdateDefaultModifiers() {
    // Built apart from the stored result, so each call starts again from the editor's base. With a
    // base of colour = red, product selections of colour = blue and size = 2, and overrides of
    // size = 3 and trim = oak, colour stays red, size is added and then registered as 3, and trim
    // is left out because nothing defined it.
    StringParameters defaults = defaultEditorBaseModifiers;
    // Ids and values are parallel lists; stopping at the shorter one skips an id without a value.
    // An id the editor's base already has keeps the base value.
    for (std::size_t i = 0; i < defaultDbElementModifiers.idList.size() && i < defaultDbElementModifiers.valuesList.size(); ++i)
        if (defaults.FindIndexFor(defaultDbElementModifiers.idList[i]) < 0)
            defaults.Register(defaultDbElementModifiers.idList[i], defaultDbElementModifiers.valuesList[i]);
    // The test is the reverse of the one above: an override changes a selection that exists and
    // never introduces one.
    for (std::size_t i = 0; i < defaultOverrideModifiers.idList.size() && i < defaultOverrideModifiers.valuesList.size(); ++i)
        if (defaults.FindIndexFor(defaultOverrideModifiers.idList[i]) >= 0)
            defaults.Register(defaultOverrideModifiers.idList[i], defaultOverrideModifiers.valuesList[i]);
    defaultOnloadModifiers = std::move(defaults);
    return defaultOnloadModifiers;
}

const StringParameters& ElementManager::UpdateModifiersToApply() {
    // Refreshes the defaults first, so a change to any of their three sources is taken into
    // account.
    UpdateDefaultModifiers();
    for (std::size_t i = 0; i < defaultOnloadModifiers.idList.size() && i < defaultOnloadModifiers.valuesList.size(); ++i)
        onloadModifiersToApply.Register(defaultOnloadModifiers.idList[i], defaultOnloadModifiers.valuesList[i]);
    static constexpr std::string_view kAllZones = "@Z#All";
    // The user's selections come after the defaults, as the removal below needs the part's default
    // to be in the list already.
    for (std::size_t i = 0; i < userConfigModifiers.idList.size() && i < userConfigModifiers.valuesList.size(); ++i) {
        // For the id "Seat@Z#All" the marker is found at position 4, so the entry "Seat" is
        // removed and "Seat@Z#All" registered. Ids without the marker are registered directly.
        const std::string& id = userConfigModifiers.idList[i];
        // A saved selection for all zones of a part replaces the default of that part.
        if (const auto at = id.find(kAllZones); at != std::string::npos) onloadModifiersToApply.Remove(id.substr(0, at));
        onloadModifiersToApply.Register(id, userConfigModifiers.valuesList[i]);
    }
    return onloadModifiersToApply;
}

void ElementManager::RepeatApplyLoadedModifiers() {
    // Iterates over a copy because a listener of onApplyModifier may change the list during the
    // pass. Such a change is seen by the next pass, not by this one.
    const StringParameters pass = onloadModifiersToApply;
    for (std::size_t i = 0; i < pass.idList.size() && i < pass.valuesList.size(); ++i) {
        Engine::Log::Info("EM - Applying modifier: " + pass.idList[i] + " > " + pass.valuesList[i]);
        onApplyModifier.Invoke(pass.idList[i], pass.valuesList[i]);
    }
}

}  // namespace Configurator
