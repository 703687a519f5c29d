/*
 * Gathers description files from folders and narrows them to one path for each readable dataset.
 * List passes each candidate through three tests in turn: same file by canonical path, readable by
 * IsReadable, same content by Identity. ListedAs uses the path and Identity tests to find the
 * entry that stands for a given path. IsReadable remembers its answers for the life of the
 * process, and a Stamp of both files decides whether an answer still holds.
 */
#include "ar/DatasetLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tracking/TargetDataset.h"

namespace Quorvel::AR {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes free of line-end translation. A file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What tells two copies of one dataset apart from two datasets: the description's text and the
// data file's size.
struct Identity {
    std::string description;
    std::uintmax_t dataSize = 0;
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const fs::path& xml) {
    std::error_code ec;
    fs::path dat = xml;
    dat.replace_extension(".dat");
    const std::uintmax_t size = fs::file_size(dat, ec);
    // On an error file_size returns the largest uintmax_t, so ec is tested and 0 is used for a
    // data file without a readable size.
    return {ReadText(xml), ec ? 0 : size};
}

// A file's state: a changed file is read again.
struct Stamp {
    fs::file_time_type xmlTime, datTime;
    std::uintmax_t xmlSize = 0, datSize = 0;
    bool operator==(const Stamp&) const = default;
};

// The error code is not looked at because failed calls return fixed values (the minimum time, the
// largest size). A missing file thus gives equal stamps until it appears.
Stamp StampOf(const fs::path& xml) {
    std::error_code ec;
    fs::path dat = xml;
    dat.replace_extension(".dat");
    Stamp s;
    s.xmlTime = fs::last_write_time(xml, ec);
    s.xmlSize = fs::file_size(xml, ec);
    s.datTime = fs::last_write_time(dat, ec);
    s.datSize = fs::file_size(dat, ec);
    return s;
}

}  // namespace

bool DatasetLibrary::IsReadable(const std::string& xmlPath) {
    static std::map<std::string, std::pair<Stamp, bool>> known;
    const Stamp stamp = StampOf(xmlPath);
    // Failures are remembered too, so a broken pair is loaded and warned about again only after
    // one of its files changes.
    if (auto it = known.find(xmlPath); it != known.end() && it->second.first == stamp) return it->second.second;
    std::string error;
    const bool readable = Engine::Tracking::TargetDataset::Load(xmlPath, &error).has_value();
    if (!readable) Engine::Log::Warning("AR datasets: " + xmlPath + " left out, it cannot be read (" + error + ")");
    known[xmlPath] = {stamp, readable};
    return readable;
}

std::string DatasetLibrary::ListedAs(const std::vector<std::string>& listed, const std::string& path) {
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(path, ec);
    const Identity identity = IdentityOf(path);
    for (const auto& entry : listed) {
        std::error_code entryError;
        // The path test comes first, so an entry's description is read only when the paths differ.
        if (fs::weakly_canonical(entry, entryError) == file || IdentityOf(entry) == identity) return entry;
    }
    return path;
}

std::vector<std::string> DatasetLibrary::List(const std::vector<std::string>& folders, const std::string& extra) {
    std::vector<fs::path> candidates;
    for (const auto& folder : folders) {
        std::vector<fs::path> found;
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec)) continue;
        // The error-code forms end the walk of a folder on an error instead of throwing; what was
        // found until then is kept.
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".xml") found.push_back(it->path());
        // Directory iteration has no specified order. Sorting within the folder makes the result
        // repeatable, while the order of folders still decides which copy comes first.
        std::sort(found.begin(), found.end());
        candidates.insert(candidates.end(), found.begin(), found.end());
    }
    if (!extra.empty()) candidates.emplace_back(extra);

    std::vector<std::string> listed;
    std::vector<fs::path> seenFiles;
    std::vector<Identity> seenContents;
    for (const auto& path : candidates) {
        std::error_code ec;
        const fs::path file = fs::weakly_canonical(path, ec);
        // The same file turns up twice when folders overlap or when extra lies below one of them.
        if (std::find(seenFiles.begin(), seenFiles.end(), file) != seenFiles.end()) continue;
        seenFiles.push_back(file);
        if (!IsReadable(path.string())) continue;
        // Taken after the readability test, so an unreadable pair never enters seenContents and
        // cannot push out a later readable one.
        Identity identity = IdentityOf(path);
        if (std::find(seenContents.begin(), seenContents.end(), identity) != seenContents.end()) {
            Engine::Log::Info("AR datasets: " + path.string() + " is a copy of a dataset already listed");
            continue;
        }
        seenContents.push_back(std::move(identity));
        listed.push_back(path.string());
    }
    return listed;
}

}  // namespace Quorvel::AR
