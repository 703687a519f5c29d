#include "menu/MenuLookups.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "catalogue/CatalogueReader.h"
#include "catalogue/Database.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/database/SqlText.h"
#include "platform/database/SqliteConnection.h"

namespace Quorvel::Menu {

Engine::SqliteConnection* MenuLookups::connection = nullptr;

namespace {
bool warnedClosed = false;
const bool registered = Engine::StaticState::Register([] {
    MenuLookups::connection = nullptr;
    warnedClosed = false;
});

constexpr const char* kGroupText = "SELECT ref FROM T_GROUPS WHERE grp IS ?1";
constexpr const char* kAvailabilityText = "SELECT Dispo FROM T_TRAD WHERE id IS ?1 LIMIT 1";
}  // namespace

Engine::SqliteConnection* MenuLookups::Connection() {
    (void)registered;
    Engine::SqliteConnection* open = connection ? connection : Quorvel::Database::Database::Connection();
    if (open && open->IsOpen()) return open;
    if (!warnedClosed) Engine::Log::Warning("The menu reads nothing: the catalogue is not open");
    warnedClosed = true;
    return nullptr;
}

std::vector<std::string> MenuLookups::GroupMembers(std::string_view group) {
    std::vector<std::string> members;
    Engine::SqliteConnection* db = Connection();
    if (!db) return members;
    try {
        Engine::SqliteStatement statement = db->Prepare(kGroupText);
        statement.Bind(1, group);
        while (statement.Step())
            if (auto text = Quorvel::Database::CatalogueReader::CellText(statement, 0); text && !text->empty())
                members.push_back(std::move(*text));
        if (statement.Failed()) members.clear();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The groups cannot be read: ") + error.what());
        members.clear();
    }
    return members;
}

std::string MenuLookups::AvailabilityCode(std::string_view reference) {
    Engine::SqliteConnection* db = Connection();
    if (!db) return "-1";
    try {
        Engine::SqliteStatement statement = db->Prepare(kAvailabilityText);
        statement.Bind(1, reference);
        if (!statement.Step()) return "-1";
        return Quorvel::Database::CatalogueReader::CellText(statement, 0).value_or(std::string());
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The availability cannot be read: ") + error.what());
        return "-1";
    }
}

std::vector<DynamicParameters::StringParameters> MenuLookups::ProductLines(std::string_view modele) {
    std::vector<DynamicParameters::StringParameters> rows;
    Engine::SqliteConnection* db = Connection();
    if (!db) return rows;
    try {
        Engine::SqliteStatement statement = db->Prepare("SELECT * FROM T_PRODUCTLINES WHERE modele = ?1");
        statement.Bind(1, modele);
        while (statement.Step()) {
            auto row = Quorvel::Database::CatalogueReader::ReadRow(statement);
            if (!row.idList.empty()) rows.push_back(std::move(row));
        }
        if (statement.Failed()) rows.clear();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The product lines cannot be read: ") + error.what());
        rows.clear();
    }
    return rows;
}

std::string MenuLookups::AllowedOperator(std::string_view op) {
    std::string upper(op);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static const char* const kAllowed[] = {"LIKE", "IS", "IS NOT", "=", "==", "!=", "<>", "GLOB"};
    for (const char* allowed : kAllowed)
        if (upper == allowed) return upper;
    return {};
}

std::string MenuLookups::TableText(const std::string& table, const std::string& column, const std::string& op,
                                   const std::string& filterColumn, const std::string& filterValue) {
    std::string upper(op);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "SELECT " + column + " FROM " + table + " WHERE " + filterColumn + " " + upper + " " +
           Engine::SqlText::QuoteLiteral(filterValue);
}

bool MenuLookups::TableRows(const std::string& table, const std::string& column, const std::string& op,
                            const std::string& filterColumn, const std::string& filterValue,
                            std::vector<DynamicParameters::StringParameters>& rows) {
    rows.clear();
    const std::string allowed = AllowedOperator(op);
    if (allowed.empty()) {
        Engine::Log::Error("Menu command operator '" + op + "' is not one the menu accepts (LIKE, IS, IS NOT, =, !=, <>, GLOB)");
        return false;
    }
    if (!Quorvel::Database::CatalogueReader::CheckIdentifiers("Menu command", {table, column, filterColumn})) return false;
    Engine::SqliteConnection* db = Connection();
    if (!db) return false;
    try {
        Engine::SqliteStatement statement =
            db->Prepare("SELECT " + column + " FROM " + table + " WHERE " + filterColumn + " " + allowed + " ?1");
        statement.Bind(1, filterValue);
        while (statement.Step()) {
            auto row = Quorvel::Database::CatalogueReader::ReadRow(statement);
            if (!row.idList.empty()) rows.push_back(std::move(row));
        }
        if (statement.Failed()) {
            rows.clear();
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Menu command rows cannot be read: ") + error.what());
        rows.clear();
        return false;
    }
}

}  // namespace Quorvel::Menu
