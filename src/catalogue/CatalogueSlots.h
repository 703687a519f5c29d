#pragma once
// The start routine both connection components share: one slot per catalogue name, each copied
// if needed and opened before the next.
#include <functional>
#include <memory>
#include <optional>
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
    // `connect(i, name)` is awaited. A name whose index has no slot is skipped with a warning.
    // The names are this start's own copy: a later change of the component's list does not
    // reach the slots still to open.
    static Engine::Routine OpenAll(Slots& db, std::vector<std::string> dbFiles,
                                   std::function<Engine::Routine(int, std::string)> connect);

    // The name of slot `id` in `names`; none, with the warning "ConnectToDatabase: no catalogue
    // slot <id>", when `id` is outside the list.
    static std::optional<std::string> NameOfSlot(const std::vector<std::string>& names, int id);

    // Steps of ConnectToDatabase(id) for either component, on slot `id` of `db` (the same warning
    // when there is no such slot): copy `fileName` when needed (fetching the shipped file through
    // the shared fetcher, waiting for it), then open. `*opened` true when the slot opened;
    // `*failure` the error line of a slot left unopened, "" when it opened.
    static Engine::Routine Connect(CatalogueOpening::Style style, const Slots& db, int id, std::string fileName,
                                   bool alwaysOverwrite, std::string& log, bool* opened, std::string* failure = nullptr);

    // Closes every slot holding a connection; appends the closing lines to `log`.
    static void CloseAll(Slots& db, std::string& log);
};

}  // namespace Quorvel::Database
