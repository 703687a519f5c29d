#include "catalogue/CatalogueOpening.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/database/SqliteConnection.h"
#include "platform/resources/FetchResult.h"
#include "platform/resources/StorageRoots.h"

namespace Quorvel::Database {

namespace {
bool FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}
}  // namespace

CatalogueOpening::CatalogueOpening(Style style, std::shared_ptr<Engine::SqliteConnection> connection, std::string fileName,
                                   bool alwaysOverwrite, std::string& log)
    : style_(style), connection_(std::move(connection)), fileName_(std::move(fileName)), alwaysOverwrite_(alwaysOverwrite), log_(log) {}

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
            return false;
        } catch (const std::exception& error) {
            log_ += std::string("\nTest Fail with Exception ") + error.what() + "\n on WebPlayer it must give an exception, it's normal.";
            // A copy that does not open (0 bytes after a full disk, a torn write of an older
            // version, any file that is no catalogue) would fail every lookup of this run and of
            // every later one: it is replaced from the shipped assets as a missing copy would be.
            Engine::Log::Warning("The catalogue copy " + target_ + " cannot be opened (" + error.what() +
                                 "): copying it again from the shipped assets");
            recopying_ = true;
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
    const bool main = style_ == Style::Main;
    if (!fetched.error.empty() && main) Engine::Log::Error(fetched.error);
    if (fetched.bytes.empty()) return;
    try {
        if (main) CreateFolders();
        std::string error;
        if (!Engine::WriteFileAtomic(target_, fetched.bytes, &error)) throw std::runtime_error(error);
        log_ += "\nCopy database from streaminAssets to persistentDataPath: " + target_;
        if (main && FileExists(target_)) Engine::Log::Info(target_ + " found");
        OpenTarget("\nDatabase created! filename: ");
    } catch (const std::exception& error) {
        log_ += std::string("\nTest Fail with Exception ") + error.what() + "\n\n Did you copy test.db into StreamingAssets ?\n";
    }
}

void CatalogueOpening::End() {
    if (style_ == Style::Main) Engine::Log::Info(log_);
    if (recopying_ && !opened_)
        Engine::Log::Error("The catalogue " + target_ + " is not open: its copy in the persistent data folder cannot be "
                           "opened and copying it again from " + source_ + " failed");
}

}  // namespace Quorvel::Database
