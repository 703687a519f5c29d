/*
 * Runs as a chain of coroutines: Start launches Extract, which awaits Fetch for the description
 * (slot 0) and then for the data (slot 1). The matching slots of fetched_ and ok_ carry the
 * results back, and writing starts only when both ok_ slots are true. Scene 1 is opened at the end
 * whether or not the dataset got through.
 */
#include "ar/DatasetArchiveExtractor.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "ar/SceneLoading.h"
#include "io/Download.h"
#include "platform/core/Log.h"
#include "platform/core/AtomicFile.h"
#include "platform/resources/StorageRoots.h"

namespace Quorvel::AR {

void DatasetArchiveExtractor::Start() { StartRoutine(Extract()); }

Engine::Routine DatasetArchiveExtractor::Fetch(std::string fileName, int slot) {
    const std::string source = Engine::StorageRoots::ShippedAssetsRoot() + kDatasetFolder + fileName;
    Engine::Log::Info("uirOfDatasetInObb: " + source);
    // Shared by both callbacks and the waiting loop, so it lives as long as the last of them. The
    // null check on self covers a component that is gone when the bytes arrive.
    auto done = std::make_shared<bool>(false);
    const Engine::Ref<DatasetArchiveExtractor> self(this);
    // Either callback ends the wait, but only the first sets ok_: a failed download returns
    // normally and reaches Extract as a false slot.
    Download::Bytes(
        source,
        [self, slot, done](const std::vector<std::uint8_t>& bytes) {
            if (auto* s = self.Get()) {
                s->fetched_[slot] = bytes;
                s->ok_[slot] = true;
            }
            *done = true;
        },
        [done](const std::string&) { *done = true; });
    while (!*done) co_await Engine::NextFrame{};
}

Engine::Routine DatasetArchiveExtractor::Extract() {
    const std::string folder = Engine::StorageRoots::PersistentDataRoot() + kDatasetFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Engine::Log::Error("Cannot create " + folder + ": " + ec.message());
    co_await Fetch(dataSetName + ".xml", 0);
    co_await Fetch(dataSetName + ".dat", 1);
    if (ok_[0] && ok_[1]) {
        // The data file first, then its description: a reader never finds a new description
        // beside an old data file.
        std::string error;
        // The && stops at a failed data write, so the description is not tried after it and error
        // keeps that message.
        extracted_ = Engine::WriteFileAtomic(folder + dataSetName + ".dat", std::span<const std::uint8_t>(fetched_[1]), &error) &&
                     Engine::WriteFileAtomic(folder + dataSetName + ".xml", std::span<const std::uint8_t>(fetched_[0]), &error);
        if (!extracted_) Engine::Log::Error("Dataset " + dataSetName + " not extracted: " + error);
    } else {
        Engine::Log::Error("Dataset " + dataSetName + " not extracted: a file could not be fetched; the copy in " +
                           folder + " is left as it was");
    }
    fetched_[0].clear();
    fetched_[1].clear();
    SceneLoading::Load(1);
}

}  // namespace Quorvel::AR
