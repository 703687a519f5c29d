#pragma once
// Copying a catalogue file from the shipped assets into the persistent data folder and opening
// it, for one slot of a connection component. The component's start routine drives it:
//   CatalogueOpening opening(...);
//   if (opening.Begin()) { fetch opening.Source(), wait, then opening.Finish(result); }
//   opening.End();
// Every outcome goes into the component's `log` text (and the log output for the main
// connection); nothing here raises. The copy is written to a temporary file beside the target
// and renamed over it, so an interrupted or failed copy never leaves a truncated catalogue that
// a later start would open; shipped bytes that are no SQLite file, or are cut short of the size
// their header states, are refused before they replace anything. An existing copy that cannot
// be opened (empty, or no database) is replaced from the shipped assets like a missing one, with
// a warning. A slot left unopened gives one error line, for both styles, at the start where it
// happens: "The catalogue <target> is not open: " and what is wrong, naming the file (a missing,
// unreadable, empty or damaged shipped file, a copy that cannot be written or opened).
// The copy is reused while the shipped file is the one it was made from (its size and hash are
// kept beside it, ShippedStamp.h); a different shipped catalogue replaces it, with one info line,
// and when that replacement fails the older copy is opened, with a warning.
#include <memory>
#include <string>

namespace Engine {
class SqliteConnection;
struct FetchResult;
}  // namespace Engine

namespace Quorvel::Database {

class CatalogueOpening {
public:
    // Main: `Quorvel::Database::Database` (announces the target and the fetch error, creates the
    // sub-folders of the name, writes `log` to the log output). Widgets: `::Database` (silent,
    // also copies when the target starts with "http", creates no folders).
    enum class Style { Main = 0, Widgets = 1 };

    CatalogueOpening(Style style, std::shared_ptr<Engine::SqliteConnection> connection, std::string fileName,
                     bool alwaysOverwrite, std::string& log);

    // Clears `log`; opens an existing persistent copy (unless overwriting, or the shipped file
    // differs from the one it was copied from). True when the shipped file has to be fetched
    // first: no copy, a forced copy, a different shipped file, or a copy that did not open.
    bool Begin();
    // Persistent data folder + "/" + the file name.
    const std::string& Target() const { return target_; }
    // Shipped-assets folder + "/" + the file name.
    const std::string& Source() const { return source_; }
    // Writes the fetched bytes to the target and opens it.
    void Finish(const Engine::FetchResult& fetched);
    // The error line of an unopened slot; main style: writes `log` at info level.
    void End();

    // True once the slot's connection is open.
    bool Opened() const { return opened_; }
    // After End(): the error line of a slot left unopened, "" otherwise.
    const std::string& Failure() const { return failure_; }

private:
    void OpenTarget(const char* createdText);
    void Copy(const Engine::FetchResult& fetched);
    // Whether the shipped file is a whole catalogue other than the one the copy was made from.
    bool ShippedDiffersFromCopy() const;
    void CreateFolders() const;

    Style style_;
    std::shared_ptr<Engine::SqliteConnection> connection_;
    std::string fileName_;
    bool alwaysOverwrite_;
    std::string& log_;
    std::string target_;
    std::string source_;
    bool opened_ = false;
    // The existing copy did not open and is being replaced.
    bool recopying_ = false;
    // The copy opens but the shipped catalogue differs: it is being replaced.
    bool replacing_ = false;
    std::string recopyReason_;
    // What went wrong on the way; after End() the whole error line.
    std::string failure_;
};

}  // namespace Quorvel::Database
