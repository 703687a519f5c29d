#include "catalogue/CatalogueOpening.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "catalogue/ShippedStamp.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/database/SqliteConnection.h"
#include "platform/resources/FetchResult.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/StorageRoots.h"

namespace Quorvel::Database {

namespace {
bool FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

// What is wrong with fetched catalogue bytes, judged by the SQLite file header, or "" when they
// look whole: a damaged shipped file is refused before it replaces the persistent copy.
std::string CatalogueBytesProblem(const std::vector<std::uint8_t>& bytes) {
    static constexpr char magic[] = "SQLite format 3";  // with its closing NUL: 16 bytes
    constexpr std::size_t headerBytes = 100;
    if (bytes.size() < headerBytes || !std::equal(magic, magic + sizeof magic, bytes.begin()))
        return "is not an SQLite database";
    const std::uint32_t storedPageSize = BigEndian(bytes, 16, 2);
    const std::uint32_t pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return "has a damaged SQLite header";
    // The page count in the header is valid when written by the same change as the counter;
    // without it, a file ends with a whole page.
    const bool countValid = BigEndian(bytes, 92, 4) == BigEndian(bytes, 24, 4);
    const std::uint64_t pages = countValid ? BigEndian(bytes, 28, 4) : 0;
    const std::uint64_t expected = pages > 0 ? pages * pageSize : (bytes.size() + pageSize - 1) / pageSize * pageSize;
    if (bytes.size() < expected)
        return "is cut short (" + std::to_string(bytes.size()) + " of " + std::to_string(expected) + " bytes)";
    return {};
}
}  // namespace

CatalogueOpening::CatalogueOpening(Style style, std::shared_ptr<Engine::SqliteConnection> connection, std::string fileName,
                                   bool alwaysOverwrite, std::string& log)
    : style_(style), connection_(std::move(connection)), fileName_(std::move(fileName)), alwaysOverwrite_(alwaysOverwrite), log_(log) {}

bool CatalogueOpening::ShippedDiffersFromCopy() const {
    // Read at once: the answer decides whether this start copies at all. Shipped bytes that
    // cannot be read or are no whole catalogue are nothing better than the copy, which stays.
    const Engine::FetchResult shipped = Engine::Fetcher::FetchNow(Engine::StorageRoots::ShippedAssetsRoot() + "/" + fileName_);
    if (!shipped.error.empty() || shipped.bytes.empty() || !CatalogueBytesProblem(shipped.bytes).empty()) return false;
    const std::string stamp = ShippedStamp::Of(shipped.bytes);
    const std::string recorded = ShippedStamp::Read(target_);
    if (recorded == stamp) return false;
    if (recorded.empty() && ShippedStamp::CopyHas(target_, stamp)) {
        // A copy made before stamps were kept, holding the shipped bytes: recorded, reused.
        ShippedStamp::Write(target_, stamp);
        return false;
    }
    return true;
}

void CatalogueOpening::OpenTarget(const char* createdText) {
    if (!connection_) throw std::runtime_error("no connection in the slot");
    connection_->Open(target_);
    log_ += createdText + target_;
    opened_ = true;
}

bool CatalogueOpening::Begin() {
    const bool main = style_ == Style::Main;
    log_.clear();
    target_ = Engine::StorageRoots::PersistentDataRoot() + "/" + fileName_;
    const bool exists = FileExists(target_);
    if (main) {
        Engine::Log::Info("Trying to connect to " + target_);
        if (exists) Engine::Log::Info(target_ + " found");
    }
    const bool copy = !exists || alwaysOverwrite_ || (!main && target_.starts_with("http"));
    if (!copy) {
        try {
            OpenTarget("Database created! filename:");
            if (!ShippedDiffersFromCopy()) return false;
            // An update shipped a different catalogue (new tables, new words): the copy of the
            // older one is replaced, and kept should the replacement fail.
            connection_->Close();
            opened_ = false;
            log_.clear();
            replacing_ = true;
            if (main)
                Engine::Log::Info("The shipped catalogue " + Engine::StorageRoots::ShippedAssetsRoot() + "/" + fileName_ +
                                  " differs from its copy " + target_ + ": the copy is replaced");
        } catch (const std::exception& error) {
            log_ += std::string("\nTest Fail with Exception ") + error.what() + "\n on WebPlayer it must give an exception, it's normal.";
            // A copy that does not open (0 bytes after a full disk, a torn write of an older
            // version, any file that is no catalogue) would fail every lookup of this run and of
            // every later one: it is replaced from the shipped assets as a missing copy would be.
            Engine::Log::Warning("The catalogue copy " + target_ + " cannot be opened (" + error.what() +
                                 "): copying it again from the shipped assets");
            recopying_ = true;
            recopyReason_ = error.what();
        }
    }
    source_ = Engine::StorageRoots::ShippedAssetsRoot() + "/" + fileName_;
    log_ += (log_.empty() ? "" : "\n") + std::string("asset path is: ") + source_;
    return true;
}

void CatalogueOpening::CreateFolders() const {
    const std::string root = Engine::StorageRoots::PersistentDataRoot();
    std::string part;
    std::size_t start = 0;
    for (std::size_t slash = fileName_.find('/'); slash != std::string::npos; slash = fileName_.find('/', start)) {
        part += (part.empty() ? "" : "/") + fileName_.substr(start, slash - start);
        start = slash + 1;
        const std::filesystem::path folder = root + "/" + part;
        if (!std::filesystem::exists(folder)) std::filesystem::create_directory(folder);
    }
}

void CatalogueOpening::Finish(const Engine::FetchResult& fetched) {
    Copy(fetched);
    if (opened_ || !replacing_) return;
    // The older copy is untouched (the write replaces it only when complete): it serves this run.
    const std::string reason = failure_;
    try {
        OpenTarget("\nDatabase created! filename: ");
        failure_.clear();
        Engine::Log::Warning("The catalogue copy " + target_ + " could not be replaced (" + reason + "): the older copy is used");
    } catch (const std::exception& error) {
        failure_ = reason + "; the older copy cannot be opened either (" + error.what() + ")";
    }
}

void CatalogueOpening::Copy(const Engine::FetchResult& fetched) {
    const bool main = style_ == Style::Main;
    if (!fetched.error.empty()) {
        failure_ = "the shipped file " + source_ + " cannot be read (" + fetched.error + ")";
        return;
    }
    if (fetched.bytes.empty()) {
        failure_ = "the shipped file " + source_ + " is empty (0 bytes)";
        return;
    }
    if (const std::string problem = CatalogueBytesProblem(fetched.bytes); !problem.empty()) {
        failure_ = "the shipped file " + source_ + " " + problem;
        log_ += "\nTest Fail with Exception " + failure_ + "\n\n Did you copy test.db into StreamingAssets ?\n";
        return;
    }
    const char* step = "written";
    try {
        if (main) CreateFolders();
        std::string error;
        if (!Engine::WriteFileAtomic(target_, fetched.bytes, &error)) throw std::runtime_error(error);
        log_ += "\nCopy database from streaminAssets to persistentDataPath: " + target_;
        if (main && FileExists(target_)) Engine::Log::Info(target_ + " found");
        // Written after the copy: a stop between the two leaves a stamp that does not match,
        // so the next start copies again rather than keeping a copy it believes current.
        if (std::string stampError; !ShippedStamp::Write(target_, ShippedStamp::Of(fetched.bytes), &stampError))
            Engine::Log::Warning("The catalogue copy " + target_ + " has no record of its shipped file (" + stampError +
                                 "): the next start compares it again");
        step = "opened";
        OpenTarget("\nDatabase created! filename: ");
    } catch (const std::exception& error) {
        failure_ = std::string("its copy cannot be ") + step + " (" + error.what() + ")";
        log_ += std::string("\nTest Fail with Exception ") + error.what() + "\n\n Did you copy test.db into StreamingAssets ?\n";
    }
}

void CatalogueOpening::End() {
    if (!opened_ && (recopying_ || !failure_.empty())) {
        std::string line = "The catalogue " + target_ + " is not open: ";
        if (recopying_) line += "its copy cannot be opened (" + recopyReason_ + ") and copying it again failed: ";
        line += failure_.empty() ? "nothing was copied" : failure_;
        failure_ = line;
        Engine::Log::Error(line);
    }
    if (style_ == Style::Main) Engine::Log::Info(log_);
}

}  // namespace Quorvel::Database
