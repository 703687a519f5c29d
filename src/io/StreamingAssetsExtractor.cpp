#include "io/StreamingAssetsExtractor.h"

#include <filesystem>
#include <system_error>

#include "io/AppConfiguration.h"
#include "io/Download.h"
#include "io/PathText.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/resources/Location.h"
#include "platform/resources/StorageRoots.h"

using Quorvel::IO::PathText;

namespace {

// The local file a destination (constants applied) names, or "" with an error line.
std::string LocalDestination(const std::string& destination) {
    const Engine::Location location = Engine::Location::Parse(destination);
    if (PathText::IsArchiveOrWeb(destination) || location.kind != Engine::LocationKind::LocalFile) {
        Engine::Log::Error("Extraction to " + destination + " refused: not a local file");
        return {};
    }
    return location.path;
}

// Whether `path` is `constant` + "/" + a path that stays inside that root. Another constant
// further on would put a second root's absolute path inside the first.
bool InsideRoot(std::string_view path, std::string_view constant) {
    if (!PathText::StartsWith(path, constant) || path.substr(constant.size(), 1) != "/") return false;
    const std::string_view rest = path.substr(constant.size() + 1);
    return PathText::StaysInside(rest) && rest.find(StreamingAssetsExtractor::streamingAssetsConstant) == std::string_view::npos &&
           rest.find(StreamingAssetsExtractor::persistantAssetsConstant) == std::string_view::npos;
}

bool RefusesEntry(const StreamingAssetsExtractor::FilePathDuo& entry) {
    const char* wrong = nullptr;
    if (!InsideRoot(entry.sourceFilePath, StreamingAssetsExtractor::streamingAssetsConstant)) {
        wrong = "the source must be a path inside <StreamingAssets>";
    } else if (!InsideRoot(entry.destinationFilePath, StreamingAssetsExtractor::persistantAssetsConstant)) {
        wrong = "the destination must be a path inside <PersistantAssets>";
    }
    if (!wrong) return false;
    Engine::Log::Error("Extraction of \"" + entry.id + "\" refused: " + entry.sourceFilePath + " -> " +
                       entry.destinationFilePath + ": " + wrong);
    return true;
}

}  // namespace

void StreamingAssetsExtractor::Start() {
    Engine::Log::Info("STREAMINGASSETS EXTRACTION");
    CopyFiles(files);
    appCfg = AppConfiguration::Load();
    if (appCfg) {
        CopyFiles(appCfg->streamingAssetsToExtract);
    } else {
        Engine::Log::Warning("No AppCfg resource: its files are not extracted");
    }
}

void StreamingAssetsExtractor::CopyFiles(const std::vector<FilePathDuo>& filesToExtract) {
    Engine::Log::Info(std::to_string(filesToExtract.size()));
    for (const FilePathDuo& entry : filesToExtract) {
        if (RefusesEntry(entry)) continue;
        const std::string destination = LocalDestination(ApplyPathConstants(entry.destinationFilePath));
        if (destination.empty()) continue;
        CheckFolderStructure(destination);
        Download::Bytes(ApplyPathConstants(entry.sourceFilePath),
                        [destinationFilePath = entry.destinationFilePath](const std::vector<std::uint8_t>& bytes) {
                            SaveFile(destinationFilePath, bytes);
                        });
    }
}

std::string StreamingAssetsExtractor::ApplyPathConstants(const std::string& path) {
    std::string result = path;
    if (result.find(streamingAssetsConstant) != std::string::npos)
        result = PathText::ReplaceAll(result, streamingAssetsConstant, Engine::StorageRoots::ShippedAssetsRoot());
    if (result.find(persistantAssetsConstant) != std::string::npos)
        result = PathText::ReplaceAll(result, persistantAssetsConstant, Engine::StorageRoots::PersistentDataRoot());
    return result;
}

void StreamingAssetsExtractor::CheckFolderStructure(const std::string& path) {
    namespace fs = std::filesystem;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    std::string folder = path.front() == '/' ? "/" : "";
    for (const std::string& piece : PathText::Split(std::string_view(path).substr(0, slash), "/")) {
        if (piece.empty()) continue;
        folder += piece + "/";
        std::error_code ec;
        if (fs::is_directory(folder, ec)) continue;
        fs::create_directory(folder, ec);
        if (ec) {
            Engine::Log::Error("Cannot create folder " + folder + ": " + ec.message());
            return;
        }
    }
}

bool StreamingAssetsExtractor::SaveFile(const std::string& filePath, const std::vector<std::uint8_t>& contentBytes) {
    const std::string path = ApplyPathConstants(filePath);
    if (!InsideRoot(filePath, persistantAssetsConstant)) {
        Engine::Log::Error("Saving to " + filePath + " refused: it must be a path inside <PersistantAssets>");
        return false;
    }
    const std::string destination = LocalDestination(path);
    if (destination.empty()) return false;
    Engine::Log::Info("Saving " + path);
    return Engine::WriteFileAtomic(destination, contentBytes);
}
