#include "io/Paths.h"

#include <filesystem>
#include <system_error>

#include "io/PathText.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/resources/Location.h"
#include "platform/resources/StorageRoots.h"

namespace Quorvel::IO {

Paths* Paths::instance = nullptr;

namespace {

const bool registered = Engine::StaticState::Register([] { Paths::instance = nullptr; });

bool IsRooted(PresetPath presetPath) {
    return presetPath == PresetPath::StreamingAssets || presetPath == PresetPath::PersistantAssets;
}

AccessType ResolveAccess(AccessType accessType) {
    if (accessType != AccessType::Default) return accessType;
    return Paths::instance ? Paths::instance->defaultAccessType : AccessType::Default;
}

PresetPath ResolveRoot(PresetPath presetPath) {
    if (presetPath != PresetPath::Default) return presetPath;
    return Paths::instance ? Paths::instance->defaultPresetPath : PresetPath::Default;
}

std::string Prefix(AccessType accessType) {
    switch (accessType) {
        case AccessType::HTTP: return "http://";
        case AccessType::HTTPS: return "https://";
        default: return {};
    }
}

std::string RootFolder(PresetPath presetPath) {
    if (presetPath == PresetPath::StreamingAssets) return Engine::StorageRoots::ShippedAssetsRoot();
    if (presetPath == PresetPath::PersistantAssets) return Engine::StorageRoots::PersistentDataRoot();
    return {};
}

void LogClimbing(const std::string& part) {
    Engine::Log::Error("Path \"" + part + "\" refused: it climbs out of its folder");
}

}  // namespace

void Paths::Awake() {
    instance = this;
    ValidateFolderPresets();
}

void Paths::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string Paths::GetFolderPath(AccessType accessType, PresetPath presetPath, const std::string& subFolder) {
    const AccessType access = ResolveAccess(accessType);
    const PresetPath root = ResolveRoot(presetPath);
    std::string result = Prefix(access);
    if (IsRooted(root)) {
        if (PathText::ClimbsOut(subFolder)) {
            LogClimbing(subFolder);
            return {};
        }
        result += RootFolder(root);
        if (!subFolder.empty()) result += "/" + subFolder;
    } else {
        result += subFolder;
    }
    if (Engine::Log::IsDevelopmentBuild()) Engine::Log::Info("Requested folderpath is " + result);
    return result;
}

std::string Paths::GetFolderPath(PresetPath presetPath, const std::string& subFolder) {
    return GetFolderPath(AccessType::Default, presetPath, subFolder);
}

std::string Paths::GetFolderPath(AccessType accessType, PresetPath presetPath) {
    return GetFolderPath(accessType, presetPath, std::string());
}

std::string Paths::GetFolderPath(PresetPath presetPath) {
    return GetFolderPath(AccessType::Default, presetPath, std::string());
}

std::string Paths::GetFolderPath(const FolderPreset& folderPreset) {
    return GetFolderPath(folderPreset.accessType, folderPreset.presetPath, folderPreset.subFolder);
}

std::string Paths::GetFolderPath(const FolderPreset& folderPreset, const std::string& subFolder) {
    if (PathText::ClimbsOut(subFolder)) {
        LogClimbing(subFolder);
        return {};
    }
    return GetFolderPath(folderPreset.accessType, folderPreset.presetPath, AddSubfolder(folderPreset.subFolder, subFolder));
}

std::string Paths::AddSubfolder(const std::string& baseFolder, const std::string& subFolder) {
    std::string_view base = baseFolder;
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::string_view sub = subFolder;
    if (!sub.empty() && sub.front() == '/') sub.remove_prefix(1);
    std::string result(base);
    result += '/';
    result += sub;
    return result;
}

std::string Paths::GetFilePath(AccessType accessType, PresetPath presetPath, const std::string& relPath) {
    if (IsRooted(ResolveRoot(presetPath)) && PathText::ClimbsOut(relPath)) {
        LogClimbing(relPath);
        return {};
    }
    std::string folder = GetFolderPath(accessType, presetPath, std::string());
    const bool folderSlash = !folder.empty() && folder.back() == '/';
    const bool relSlash = !relPath.empty() && relPath.front() == '/';
    if (folderSlash && relSlash) {
        folder.pop_back();
    } else if (!folderSlash && !relSlash) {
        folder += '/';
    }
    std::string result = folder + relPath;
    Engine::Log::Info("Requested filepath is " + result);
    return result;
}

void Paths::ValidatePath(const std::string& path) {
    namespace fs = std::filesystem;
    if (PathText::IsArchiveOrWeb(path) || PathText::StartsWith(path, "//")) return;
    const std::string local = PathText::ReplaceAll(path, "file://", "");
    // An entry inside an archive (the shipped assets read from a zip) is no folder to create.
    if (Engine::Location::Parse(local).kind == Engine::LocationKind::ArchiveEntry) return;

    const char separator = Engine::StorageRoots::DirectorySeparator();
    std::string prefix = !local.empty() && local.front() == separator ? std::string(1, separator) : std::string();
    for (const std::string& segment : PathText::Split(local, std::string_view(&separator, 1))) {
        if (segment.empty()) continue;
        Engine::Log::Info(segment + " : " + std::to_string(segment.size()));
        if (!prefix.empty() && prefix.back() != separator) prefix += '/';
        prefix += segment;
        std::error_code ec;
        if (fs::is_directory(prefix, ec)) continue;
        Engine::Log::Info("Creating path: " + prefix);
        fs::create_directory(prefix, ec);
        if (ec) {
            Engine::Log::Error("Cannot create folder " + prefix + ": " + ec.message());
            return;
        }
    }
}

void Paths::ValidateFolderPresets() {
    if (!instance) return;
    // A copy: validation logs and creates folders, nothing should change the list meanwhile.
    const std::vector<FolderPreset> presets = instance->folderPresets;
    for (const FolderPreset& preset : presets) ValidatePath(GetFolderPath(preset));
}

const FolderPreset* Paths::FindFolderPreset(std::string_view id) {
    if (!instance) return nullptr;
    for (const FolderPreset& preset : instance->folderPresets)
        if (preset.id == id) return &preset;
    return nullptr;
}

}  // namespace Quorvel::IO
