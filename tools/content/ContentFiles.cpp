#include "content/ContentFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/AtomicFile.h"

namespace Quorvel::Content {

namespace {

bool SameContent(const std::filesystem::path& file, const ContentFiles::Bytes& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    if (std::filesystem::file_size(file, error) != bytes.size() || error) return false;
    std::ifstream in(file, std::ios::binary);
    const ContentFiles::Bytes existing{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return existing == bytes;
}

// Removes the folders left empty between file's folder and root.
void RemoveEmptyFolders(std::filesystem::path folder, const std::filesystem::path& root) {
    std::error_code error;
    while (!folder.empty() && folder != root && std::filesystem::is_empty(folder, error) && !error) {
        std::filesystem::remove(folder, error);
        folder = folder.parent_path();
    }
}

}  // namespace

bool ContentFiles::IsPlainRelativePath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

bool ContentFiles::Add(const std::string& relativePath, Bytes bytes) {
    if (!IsPlainRelativePath(relativePath)) return false;
    return files_.emplace(relativePath, std::move(bytes)).second;
}

bool ContentFiles::Add(const std::string& relativePath, std::string_view text) {
    return Add(relativePath, Bytes(text.begin(), text.end()));
}

const ContentFiles::Bytes* ContentFiles::Find(const std::string& relativePath) const {
    const auto it = files_.find(relativePath);
    return it == files_.end() ? nullptr : &it->second;
}

std::size_t ContentFiles::TotalBytes() const {
    std::size_t total = 0;
    for (const auto& [path, bytes] : files_) total += bytes.size();
    return total;
}

ContentFiles::WriteOutcome ContentFiles::WriteFolder(const std::filesystem::path& root,
                                                     const std::vector<std::string>& previousPaths) const {
    WriteOutcome outcome;
    std::error_code error;
    for (const auto& [relative, bytes] : files_) {
        const std::filesystem::path file = root / relative;
        if (SameContent(file, bytes)) continue;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            outcome.error = "cannot create " + file.parent_path().string() + ": " + error.message();
            return outcome;
        }
        std::string writeError;
        if (!Engine::WriteFileAtomic(file.string(), bytes, &writeError)) {
            outcome.error = "cannot write " + file.string() + ": " + writeError;
            return outcome;
        }
        ++outcome.written;
    }
    for (const std::string& relative : previousPaths) {
        if (files_.count(relative) || !IsPlainRelativePath(relative)) continue;
        const std::filesystem::path file = root / relative;
        if (std::filesystem::remove(file, error)) {
            ++outcome.removed;
            RemoveEmptyFolders(file.parent_path(), root);
        }
    }
    return outcome;
}

bool ContentFiles::ReadFolder(const std::filesystem::path& root, ContentFiles& files, std::string& error) {
    std::error_code fsError;
    for (auto it = std::filesystem::recursive_directory_iterator(root, fsError); !fsError && it != std::filesystem::recursive_directory_iterator();
         it.increment(fsError)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.good() && !in.eof()) {
            error = "cannot read " + it->path().string();
            return false;
        }
        files.Add(std::filesystem::relative(it->path(), root).generic_string(), std::move(bytes));
    }
    if (fsError) {
        error = "cannot list " + root.string() + ": " + fsError.message();
        return false;
    }
    return true;
}

std::string ContentFiles::Listing() const {
    std::string text;
    for (const auto& [relative, bytes] : files_) text += relative + "\n";
    return text;
}

std::vector<std::string> ContentFiles::ParseListing(std::string_view text) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) paths.emplace_back(line);
        start = end + 1;
    }
    return paths;
}

}  // namespace Quorvel::Content
