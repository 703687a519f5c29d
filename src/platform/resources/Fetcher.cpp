#include "platform/resources/Fetcher.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/resources/Archive.h"
#include "platform/resources/FetchRequest.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/WebTransfers.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

Fetcher* sharedFetcher = nullptr;

const bool registered = StaticState::Register([] {
    if (!sharedFetcher) return;
    sharedFetcher->CancelAll();
    sharedFetcher->SetDefaultOptions(FetchOptions{});
});

std::string SizeLimitText(std::uint64_t limit) {
    return "Size limit of " + std::to_string(limit) + " bytes exceeded";
}

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

bool ReadLocalFile(const std::string& path, std::uint64_t sizeLimit, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "File not found" : "Cannot open file: " + ErrnoText(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            ::close(fd);
            error = "Is a folder, not a file";
            return false;
        }
        if (S_ISREG(info.st_mode)) {
            if (static_cast<std::uint64_t>(info.st_size) > sizeLimit) {
                ::close(fd);
                error = SizeLimitText(sizeLimit);
                return false;
            }
            bytes.reserve(static_cast<size_t>(info.st_size));
        }
    }
    // Read in blocks rather than trusting the size: the file may grow, or be a pipe.
    std::uint8_t buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "Cannot read file: " + ErrnoText(errno);
            break;
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::uint64_t>(got) > sizeLimit) {
            error = SizeLimitText(sizeLimit);
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    if (!error.empty()) bytes.clear();
    return error.empty();
}

void LogRefused(const std::string& url, const Location& location) {
    Log::Error("Fetch of \"" + url + "\" refused: " + location.error);
}

void ReadLocal(const Location& location, const FetchOptions& options, FetchResult& result) {
    bool ok = false;
    if (location.kind == LocationKind::LocalFile) {
        ok = ReadLocalFile(location.path, options.sizeLimit, result.bytes, result.error);
    } else {
        std::string error;
        auto archive = Archive::Open(location.path, &error);
        if (!archive) {
            result.error = error;
        } else {
            ok = archive->Read(location.entry, options.sizeLimit, result.bytes, result.error);
        }
    }
    if (ok && options.decodeImage) {
        DecodedImage decoded = ImageCodec::Decode(result.bytes, options.flipVertically);
        if (decoded.Succeeded()) {
            result.image = std::move(decoded.image);
        } else {
            result.error = std::move(decoded.error);
        }
    }
    if (!result.error.empty()) result.bytes.clear();
}

std::optional<bool> LocalExists(const Location& location) {
    switch (location.kind) {
        case LocationKind::LocalFile: {
            std::error_code ec;
            return fs::is_regular_file(location.path, ec);
        }
        case LocationKind::ArchiveEntry: {
            auto archive = Archive::Open(location.path);
            return archive && archive->Exists(location.entry) && !archive->IsFolder(location.entry);
        }
        case LocationKind::Web: return std::nullopt;
        case LocationKind::Invalid: return false;
    }
    return false;
}

}  // namespace

bool FetchHandle::IsDone() const { return request_ && request_->done.load(); }

bool FetchHandle::IsCancelled() const { return request_ && request_->cancelled.load(); }

void FetchHandle::Cancel() {
    if (!request_ || request_->done.load()) return;
    request_->cancelled = true;
    if (auto transfers = request_->transfers.lock()) transfers->Wake();
}

const FetchResult& FetchHandle::Result() const {
    static const FetchResult none;
    return request_ ? request_->result : none;
}

Fetcher::Fetcher(FetchOptions defaultOptions) : defaultOptions_(std::move(defaultOptions)) {}

Fetcher::~Fetcher() {
    CancelAll();
    if (sharedFetcher == this) sharedFetcher = nullptr;
}

Fetcher& Fetcher::Shared() {
    static Fetcher shared;
    sharedFetcher = &shared;
    return shared;
}

FetchHandle Fetcher::Fetch(std::string url, Callback callback) {
    return Fetch(std::move(url), defaultOptions_, std::move(callback));
}

FetchHandle Fetcher::Fetch(std::string url, const FetchOptions& options, Callback callback) {
    auto request = std::make_shared<FetchRequest>();
    request->url = std::move(url);
    request->options = options;
    request->callback = std::move(callback);
    return Start(std::move(request));
}

FetchHandle Fetcher::Exists(std::string url, std::function<void(bool)> callback) {
    auto request = std::make_shared<FetchRequest>();
    request->url = std::move(url);
    request->options = defaultOptions_;
    request->options.decodeImage = false;
    request->headOnly = true;
    if (callback) {
        request->callback = [callback = std::move(callback)](const FetchResult& result) { callback(result.Succeeded()); };
    }
    return Start(std::move(request));
}

FetchHandle Fetcher::Start(std::shared_ptr<FetchRequest> request) {
    request->sequence = nextSequence_++;
    request->result.url = request->url;
    request->location = Location::Parse(request->url);
    if (request->location.kind == LocationKind::Invalid) LogRefused(request->url, request->location);
    if (request->headOnly && request->location.kind != LocationKind::Web) {
        request->localAnswer = LocalExists(request->location).value_or(false);
    }
    FetchHandle handle(request);
    if (request->location.kind == LocationKind::Web) {
        if (!transfers_) transfers_ = std::make_shared<WebTransfers>();
        request->transfers = transfers_;
        transfers_->Start(std::move(request));
    } else {
        local_.push_back(std::move(request));
    }
    return handle;
}

FetchResult Fetcher::FetchNow(std::string_view url, const FetchOptions& options) {
    FetchResult result;
    result.url = std::string(url);
    result.isDone = true;
    const Location location = Location::Parse(url);
    switch (location.kind) {
        case LocationKind::Invalid:
            LogRefused(result.url, location);
            result.error = location.error;
            break;
        case LocationKind::Web:
            result.error = "Web locations cannot be fetched at once; use Fetch";
            break;
        case LocationKind::LocalFile:
        case LocationKind::ArchiveEntry:
            ReadLocal(location, options, result);
            break;
    }
    return result;
}

std::optional<bool> Fetcher::ExistsNow(std::string_view url) {
    const Location location = Location::Parse(url);
    if (location.kind == LocationKind::Invalid) LogRefused(std::string(url), location);
    return LocalExists(location);
}

size_t Fetcher::DeliverFinished() {
    std::vector<std::shared_ptr<FetchRequest>> ready;
    ready.swap(local_);
    if (transfers_) {
        auto web = transfers_->TakeFinished();
        ready.insert(ready.end(), std::make_move_iterator(web.begin()), std::make_move_iterator(web.end()));
    }
    std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) { return a->sequence < b->sequence; });

    size_t delivered = 0;
    for (auto& request : ready) {
        // A callback earlier in this batch may have cancelled a later request.
        if (request->cancelled.load()) continue;
        FetchResult& result = request->result;
        if (request->location.kind != LocationKind::Web) {
            if (request->location.kind == LocationKind::Invalid) {
                result.error = request->location.error;
            } else if (request->headOnly) {
                if (!*request->localAnswer) result.error = "File not found";
            } else {
                ReadLocal(request->location, request->options, result);
            }
        }
        result.isDone = true;
        request->done = true;
        ++delivered;
        auto callback = std::move(request->callback);
        request->callback = nullptr;
        if (!callback) continue;
        try {
            callback(result);
        } catch (const std::exception& exception) {
            Log::Error("Fetch callback for \"" + request->url + "\" failed: " + exception.what());
        } catch (...) {
            Log::Error("Fetch callback for \"" + request->url + "\" failed");
        }
    }
    return delivered;
}

bool Fetcher::HasFinished() const {
    const bool anyLocal = std::any_of(local_.begin(), local_.end(), [](const auto& r) { return !r->cancelled.load(); });
    return anyLocal || (transfers_ && transfers_->HasFinished());
}

size_t Fetcher::PendingCount() const {
    const auto local = static_cast<size_t>(
        std::count_if(local_.begin(), local_.end(), [](const auto& r) { return !r->cancelled.load(); }));
    return local + (transfers_ ? transfers_->Count() : 0);
}

void Fetcher::CancelAll() {
    for (auto& request : local_) request->cancelled = true;
    local_.clear();
    if (transfers_) transfers_->CancelAll();
}

}  // namespace Engine
