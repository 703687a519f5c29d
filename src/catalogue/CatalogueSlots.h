#pragma once
// The start routine both connection components share: one slot per catalogue name, each copied
// if needed and opened before the next.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueOpening.h"
#include "platform/core/Routine.h"

namespace Engine {
class SqliteConnection;
}

namespace Quorvel::Database {

class CatalogueSlots {
public:
    using Slots = std::vector<std::shared_ptr<Engine::SqliteConnection>>;

    // For each non-empty name of `dbFiles`, in order: a new connection in its slot, then
    // `connect(i)` is awaited. A name whose index has no slot is skipped with a warning.
    static Engine::Routine OpenAll(Slots& db, const std::vector<std::string>& dbFiles, std::function<Engine::Routine(int)> connect);

    // Steps of ConnectToDatabase(id) for either component: copy when needed (fetching the shipped
    // file through the shared fetcher, waiting for it), then open. True when the slot opened.
    static Engine::Routine Connect(CatalogueOpening::Style style, std::shared_ptr<Engine::SqliteConnection> connection,
                                   std::string fileName, bool alwaysOverwrite, std::string& log, bool* opened);

    // Closes every slot holding a connection; appends the closing lines to `log`.
    static void CloseAll(Slots& db, std::string& log);
};

}  // namespace Quorvel::Database
