#pragma once
// The transfer command of scripted runs:
//   download URL NAME   fetches URL through the download layer (a web address, a local file or an
//                       archive entry) and keeps it as NAME in the data folder's "Downloads"
//                       folder; in the browser the file is also offered to the visitor as a
//                       download of the browser. The next command waits until it is kept; a fetch
//                       that fails, or a file that cannot be written, fails the run.
#include <string>

#include "Script.h"

namespace App {

// Reads a transfer command into `command` (kind Transfer, the URL in `id`, the name in `text`);
// false when `name` is not one. A bad argument leaves its reason in `reason`.
bool ParseTransferCommand(const std::string& name, const std::string& rest, ScriptCommand& command, std::string& reason);

// Starts the command's transfer.
void StartTransfer(const ScriptCommand& command);
// Whether the transfer started last is still under way; when it is not, `failure` says why it
// failed (empty when the file was kept).
bool TransferRunning(std::string& failure);

}  // namespace App
