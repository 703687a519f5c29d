#pragma once
// Quorvel::Database::Database: the main catalogue connection component. It serves Query,
// DatabaseQuery and DatabaseCheck, the configuration menu, the button and availability lookups,
// translations and interface styling, and the texture and description lookups.
//
// At start it copies its catalogue file from the shipped assets into the persistent data folder
// when it is missing there (or always, with alwaysOverwriteDB), opens it read-only and sets
// `initialized`. Lookups use slot 0 of `db`; each catalogue name beyond the slot count is
// skipped with a warning.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class SqliteConnection;
}

namespace Quorvel::Database {

class Database : public Engine::ComponentOf<Database> {
public:
    // Settings.
    std::vector<std::string> dbNames;
    bool alwaysOverwriteDB = false;

    // Shared by every instance.
    static Database* instance;
    static std::vector<std::shared_ptr<Engine::SqliteConnection>> db;
    static std::vector<std::string> dbFiles;
    static std::string log;
    static bool initialized;
    // Why the last slot that tried to open did not ("The catalogue ... is not open: ..."), ""
    // once one opened: what the screens show when the catalogue could not be opened.
    static std::string openingError;

    // The `readColumn` cell of the last row whose `conditionalColumn` equals
    // `conditionalKeyword` ("" without a row or for a null cell). The keyword is bound as a
    // parameter; table and column names must be plain identifiers.
    static std::string GetItem(const std::string& table, const std::string& conditionalColumn,
                               const std::string& conditionalKeyword, const std::string& readColumn);

    // Slot 0, or null.
    static Engine::SqliteConnection* Connection();

    // Prepares and opens slot `id` for dbFiles[id]: a routine over several frames while the
    // shipped file is fetched.
    Engine::Routine ConnectToDatabase(int id);
    // Closes every open slot; `initialized` becomes false.
    void DisconnectFromDatabase();

protected:
    void Start() override;
    // The instance closes the catalogue when it goes (also when the application quits).
    void OnDestroy() override;

private:
    Engine::Routine OpenCatalogue();
    // Opens slot `id` on `fileName`: the start passes the name from its own copy of the list.
    Engine::Routine ConnectSlot(int id, std::string fileName);
};

}  // namespace Quorvel::Database
