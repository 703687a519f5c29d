#include "TransferCommands.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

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

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool ParseTransferCommand(const std::string& name, const std::string& rest, ScriptCommand& command, std::string& reason) {
    if (name != "download") return false;
    command.kind = ScriptCommand::Kind::Transfer;
    const std::string line = Trim(rest);
    const auto blank = line.find_first_of(" \t");
    command.id = line.substr(0, blank);
    command.text = blank == std::string::npos ? std::string() : Trim(line.substr(blank));
    if (command.id.empty() || command.text.empty())
        reason = "download needs an address and a file name";
    else if (command.text.find_first_of("/\\") != std::string::npos || command.text[0] == '.')
        reason = "download keeps its file in the data folder: '" + command.text + "' is not a plain file name";
    return true;
}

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

bool TransferRunning(std::string& failure) {
    if (!current) return false;
    if (current->running) return true;
    failure = current->failure;
    return false;
}

}  // namespace App
