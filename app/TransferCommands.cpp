#include "TransferCommands.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "ScriptRunner.h"
#include "ScriptText.h"
#include "io/Download.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/BrowserFiles.h"
#include "platform/core/Log.h"
#include "platform/resources/StorageRoots.h"

namespace App {

namespace {

constexpr const char* kFolder = "Downloads";

struct Transfer {
    bool running = false;
    std::string failure;
};

// Shared with the fetch's actions, which may come after a later transfer has started.
std::shared_ptr<Transfer> current;

std::string ReadDownload(const std::string& rest, ScriptCommand& command) {
    std::string name = rest;
    command.id = TakeWord(name);
    command.text = name;
    if (command.id.empty() || command.text.empty()) return "download needs an address and a file name";
    if (command.text.find_first_of("/\\") != std::string::npos || command.text[0] == '.')
        return "download keeps its file in the data folder: '" + command.text + "' is not a plain file name";
    return {};
}

// Starts the command's transfer.
void StartTransfer(const ScriptCommand& command) {
    auto transfer = std::make_shared<Transfer>();
    transfer->running = true;
    current = transfer;
    const std::string url = command.id;
    const std::string name = command.text;
    Engine::Log::Info("Script: download " + url + " as " + name);
    Download::Bytes(
        url,
        [transfer, url, name](const std::vector<std::uint8_t>& bytes) {
            transfer->running = false;
            const std::string folder = Engine::StorageRoots::PersistentDataPath(kFolder);
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
            const std::string path = folder + "/" + name;
            std::string error;
            if (!Engine::WriteFileAtomic(path, bytes, &error)) {
                transfer->failure = "the download of " + url + " cannot be kept: " + error;
                return;
            }
            Engine::Log::Info("Downloaded " + url + ": " + std::to_string(bytes.size()) + " bytes in " + path);
            if (Engine::BrowserFiles::Available() && Engine::BrowserFiles::OfferDownload(bytes, name, Engine::BrowserFiles::MediaTypeOf(name)))
                Engine::Log::Info("Offered as a download: " + name);
        },
        [transfer, url](const std::string& error) {
            transfer->running = false;
            transfer->failure = "download of " + url + " failed: " + error;
        });
}

// Whether the transfer started last is still under way; when it is not, `failure` says why it
// failed (empty when the file was kept).
bool TransferRunning(std::string& failure) {
    if (!current) return false;
    if (current->running) return true;
    failure = current->failure;
    return false;
}

// The next command waits until the file is kept.
bool PlayDownload(ScriptRunner& runner, const ScriptCommand& command, bool first) {
    if (first) StartTransfer(command);
    std::string failure;
    if (TransferRunning(failure)) return false;
    if (!failure.empty()) runner.Fail(command, failure);
    return true;
}

}  // namespace

void AddTransferWords(ScriptWords& words) { words["download"] = {ReadDownload, PlayDownload}; }

}  // namespace App
