#include "catalogue/CatalogueSlots.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/database/SqliteConnection.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/Fetcher.h"

namespace Quorvel::Database {

Engine::Routine CatalogueSlots::OpenAll(Slots& db, std::vector<std::string> names,
                                        std::function<Engine::Routine(int, std::string)> connect) {
    // The component's dbFiles may be replaced by another start meanwhile: every slot of this
    // start is opened on this start's names, which are handed to `connect` as well.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        if (i >= db.size()) {
            Engine::Log::Warning("Catalogue " + names[i] + " skipped: there is no connection slot " + std::to_string(i) +
                                 " (one catalogue per connection component)");
            continue;
        }
        db[i] = std::make_shared<Engine::SqliteConnection>();
        co_await connect(static_cast<int>(i), names[i]);
    }
}

namespace {

void WarnNoSlot(int id) { Engine::Log::Warning("ConnectToDatabase: no catalogue slot " + std::to_string(id)); }

}  // namespace

std::optional<std::string> CatalogueSlots::NameOfSlot(const std::vector<std::string>& names, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= names.size()) {
        WarnNoSlot(id);
        return std::nullopt;
    }
    return names[static_cast<std::size_t>(id)];
}

Engine::Routine CatalogueSlots::Connect(CatalogueOpening::Style style, const Slots& db, int id, std::string fileName,
                                        bool alwaysOverwrite, std::string& log, bool* opened, std::string* failure) {
    if (id < 0 || static_cast<std::size_t>(id) >= db.size()) {
        WarnNoSlot(id);
        co_return;
    }
    CatalogueOpening opening(style, db[static_cast<std::size_t>(id)], std::move(fileName), alwaysOverwrite, log);
    if (opening.Begin()) {
        Engine::FetchHandle fetch = Engine::Fetcher::Shared().Fetch(opening.Source());
        co_await Engine::FetchDelivery::Finished(fetch);
        opening.Finish(fetch.Result());
    }
    opening.End();
    if (opened) *opened = opening.Opened();
    if (failure) *failure = opening.Failure();
}

void CatalogueSlots::CloseAll(Slots& db, std::string& log) {
    for (auto& slot : db) {
        if (slot) slot->Close();
        log += "\nDatabase closed!\nDB operation succeeded!";
    }
}

}  // namespace Quorvel::Database
