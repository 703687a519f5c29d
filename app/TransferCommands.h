#pragma once
// The transfer command of scripted runs:
//   download URL NAME   fetches URL through the download layer (a web address, a local file or an
//                       archive entry) and keeps it as NAME in the data folder's "Downloads"
//                       folder; in the browser the file is also offered to the visitor as a
//                       download of the browser. The next command waits until it is kept; a fetch
//                       that fails, or a file that cannot be written, fails the run.
#include "ScriptWords.h"

namespace App {

void AddTransferWords(ScriptWords& words);

}  // namespace App
