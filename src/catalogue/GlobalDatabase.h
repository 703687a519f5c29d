#pragma once
// `Database` (no namespace): the connection component that serves the product-loading lookups
// of the active product and the menu listings of the catalogue-driven widgets. It has its own
// connection, settings and static state, separate from `Quorvel::Database::Database`.
//
// Lookups run on slot 0. Single-value lookups bind their key as a parameter; table and column
// names must be plain identifiers (else an error line and the empty result). A statement that
// cannot be prepared, or no open catalogue, raises Quorvel::Database::DatabaseError; a step that
// fails part-way is logged and gives the empty result (never the rows read before it).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/MenuElement.h"
#include "platform/core/Component.h"

namespace Engine {
class SqliteConnection;
class Sprite;
}  // namespace Engine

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

    static std::string GetItem(const std::string& table, const std::string& conditionalColumn,
                               const std::string& conditionalKeyword, const std::string& readColumn);
    // "SELECT * FROM " + table + " WHERE (" + condition + ")": the condition is SQL text, run as
    // given. One element per row whose readColumn cell has a text or a number.
    static std::vector<std::string> GetItems(const std::string& table, const std::string& condition,
                                             const std::string& readColumn);
    // The "sprite" text of the last T_UI row whose keyword matches; "" when none.
    static std::string GetSpriteName(const std::string& keyword);
    // The template-object name of a catalogue product (T_3D "template").
    static std::string GetModelName(const std::string& keyword);
    // Name and description from T_TRAD_FR.
    static std::array<std::string, 2> GetProductInformation(const std::string& keyword);
    // The image at that path of the built-in resources; null when there is none.
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::string& spriteName);

    static std::vector<MenuElement> GetDistinctMenuListing(const std::string& table, const std::string& column);
    static std::vector<MenuElement> GetConditionalMenuListing(const std::string& query);
    static std::vector<MenuElement> GetConditionalMenuListing(const std::string& table, const std::string& conditionalColumn,
                                                              const std::string& conditionalKeyword, const std::string& keyColumn);

    // Slot 0, or null.
    static Engine::SqliteConnection* Connection();

    // Prepares and opens slot `id` for dbFiles[id]: a routine over several frames while the
    // shipped file is fetched.
    Engine::Routine ConnectToDatabase(int id);
    // Closes every open slot.
    void DisconnectFromDatabase();

protected:
    // Becomes `instance` as soon as it is created.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine OpenCatalogue();
    // Opens slot `id` on `fileName`: the start passes the name from its own copy of the list.
    Engine::Routine ConnectSlot(int id, std::string fileName);
};
