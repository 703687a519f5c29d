#include "catalogue/GlobalDatabase.h"

#include <optional>
#include <utility>

#include "catalogue/CatalogueReader.h"
#include "catalogue/CatalogueSlots.h"
#include "catalogue/DatabaseError.h"
#include "catalogue/MenuLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/database/SqlText.h"
#include "platform/database/SqliteConnection.h"
#include "platform/render/PictureTexture.h"
#include "platform/resources/Resources.h"

using Quorvel::Database::CatalogueReader;
using Quorvel::Database::CatalogueSlots;
using Quorvel::Database::DatabaseError;

Database* Database::instance = nullptr;
std::vector<std::shared_ptr<Engine::SqliteConnection>> Database::db(1);
std::vector<std::string> Database::dbFiles;
std::string Database::log;

namespace {

const bool registered = Engine::StaticState::Register([] {
    Database::instance = nullptr;
    Database::db.assign(1, nullptr);
    Database::dbFiles.clear();
    Database::log.clear();
});

// The text GetItem runs, with the keyword written as a literal (for the log lines).
std::string KeyStatement(const std::string& table, const std::string& column, const std::string& keyword) {
    return "SELECT * FROM " + table + " WHERE (" + column + "=" + Engine::SqlText::QuoteLiteral(keyword) + ")";
}

Engine::SqliteConnection& OpenConnection(const std::string& sql) {
    Engine::SqliteConnection* connection = Database::Connection();
    if (!connection) throw DatabaseError("No catalogue connection: cannot prepare " + sql);
    return *connection;
}

}  // namespace

Engine::SqliteConnection* Database::Connection() { return db.empty() ? nullptr : db[0].get(); }

std::string Database::GetItem(const std::string& table, const std::string& conditionalColumn,
                              const std::string& conditionalKeyword, const std::string& readColumn) {
    return CatalogueReader::GetItem(Connection(), table, conditionalColumn, conditionalKeyword, readColumn);
}

std::vector<std::string> Database::GetItems(const std::string& table, const std::string& condition, const std::string& readColumn) {
    std::vector<std::string> items;
    if (!CatalogueReader::CheckIdentifiers("GetItems", {table})) return items;
    const std::string sql = "SELECT * FROM " + table + " WHERE (" + condition + ")";
    Engine::Log::Info(sql);
    Engine::SqliteStatement statement = OpenConnection(sql).Prepare(sql);
    const int column = statement.ColumnIndex(readColumn);
    while (statement.Step()) {
        if (auto text = CatalogueReader::CellText(statement, column)) items.push_back(std::move(*text));
    }
    if (statement.Failed()) items.clear();
    return items;
}

std::string Database::GetSpriteName(const std::string& keyword) {
    const std::string sql = "SELECT * FROM T_UI WHERE (keyword=?)";
    Engine::Log::Info(KeyStatement("T_UI", "keyword", keyword));
    Engine::SqliteStatement statement = OpenConnection(sql).Prepare(sql);
    statement.Bind(1, keyword);
    const int column = statement.ColumnIndex("sprite");
    std::string spriteName;
    while (statement.Step()) {
        const Engine::StorageKind kind = statement.GetStorageKind(column);
        Engine::Log::Info(std::to_string(static_cast<int>(kind)));
        if (kind == Engine::StorageKind::Text) spriteName = *statement.GetText(column);
    }
    if (statement.Failed()) spriteName.clear();
    Engine::Log::Info(spriteName);
    return spriteName;
}

std::string Database::GetModelName(const std::string& keyword) { return GetItem("T_3D", "id", keyword, "template"); }

std::array<std::string, 2> Database::GetProductInformation(const std::string& keyword) {
    return {GetItem("T_TRAD_FR", "id", keyword, "name"), GetItem("T_TRAD_FR", "id", keyword, "description")};
}

std::shared_ptr<Engine::Sprite> Database::GetSprite(const std::string& spriteName) {
    if (spriteName.empty()) return nullptr;
    const auto image = Engine::Resources::LoadImage(spriteName);
    return image ? Engine::SpriteFromPicture(*image, spriteName, spriteName) : nullptr;
}

std::vector<MenuElement> Database::GetDistinctMenuListing(const std::string& table, const std::string& column) {
    std::vector<MenuElement> elements;
    if (!CatalogueReader::CheckIdentifiers("GetDistinctMenuListing", {table, column})) return elements;
    const std::string sql = "SELECT DISTINCT " + column + " FROM " + table;
    Engine::SqliteStatement statement = OpenConnection(sql).Prepare(sql);
    while (statement.Step()) {
        const auto keyword = CatalogueReader::CellText(statement, 0);
        if (!keyword) continue;
        elements.emplace_back(*keyword, GetSpriteName(*keyword), std::string());
    }
    if (statement.Failed()) elements.clear();
    return elements;
}

std::vector<MenuElement> Database::GetConditionalMenuListing(const std::string& query) {
    std::vector<MenuElement> elements;
    Engine::Log::Info("GetConditionalMenuListing : " + query);
    Engine::SqliteStatement statement = OpenConnection(query).Prepare(query);
    const std::string table = MenuLanguage::TranslationTable();
    const std::string firstColumn = statement.ColumnNames().empty() ? std::string() : statement.ColumnNames().front();
    while (statement.Step()) {
        std::string keyword, last, name;
        for (int column = 0; column < statement.ColumnCount(); ++column) {
            const auto text = CatalogueReader::CellText(statement, column);
            if (!text) continue;
            const std::string& columnName = statement.ColumnNames()[static_cast<std::size_t>(column)];
            keyword += *text;
            last = *text;
            Engine::Log::Info(columnName + " : " + *text);
            if (columnName == "id") name = GetItem(table, "id", "id_" + *text, "name");
        }
        const std::string key = firstColumn + "_" + keyword;
        Engine::Log::Info(firstColumn + " : " + last + "/" + keyword + " > " + name);
        if (name.empty()) {
            name = GetItem(table, "id", key, "name");
            if (name.empty()) name = last;
            Engine::Log::Info(firstColumn + " : " + last + "/" + keyword + " > " + name);
        }
        const std::string imagePath = "UI/" + GetItem("T_UI", "keyword", key, "sprite");
        const std::string action = GetItem("T_UI", "keyword", key, "action");
        elements.emplace_back(keyword, name, imagePath, action);
    }
    if (statement.Failed()) elements.clear();
    return elements;
}

std::vector<MenuElement> Database::GetConditionalMenuListing(const std::string& table, const std::string& conditionalColumn,
                                                             const std::string& conditionalKeyword, const std::string& keyColumn) {
    std::vector<MenuElement> elements;
    if (!CatalogueReader::CheckIdentifiers("GetConditionalMenuListing", {table, conditionalColumn})) return elements;
    const std::string sql = "SELECT * FROM " + table + " WHERE (" + conditionalColumn + "=?)";
    Engine::Log::Info(KeyStatement(table, conditionalColumn, conditionalKeyword));
    Engine::SqliteStatement statement = OpenConnection(sql).Prepare(sql);
    statement.Bind(1, conditionalKeyword);
    const int keyIndex = statement.ColumnIndex(keyColumn);
    while (statement.Step()) {
        const std::string key = CatalogueReader::CellText(statement, keyIndex).value_or(std::string());
        const std::string name = GetItem("T_TRAD_FR", "id", key, "name");
        Engine::Log::Info(keyColumn + "_" + key + name);
        const std::string imagePath = "UI/" + GetSpriteName(keyColumn + "_" + key);
        elements.emplace_back(key, name.empty() ? key : name, imagePath, std::string());
    }
    if (statement.Failed()) elements.clear();
    return elements;
}

void Database::Awake() { instance = this; }

void Database::Start() { StartRoutine(OpenCatalogue()); }

Engine::Routine Database::OpenCatalogue() {
    dbFiles = dbNames;
    co_await CatalogueSlots::OpenAll(db, dbFiles, [this](int id, std::string name) { return ConnectSlot(id, std::move(name)); });
}

Engine::Routine Database::ConnectToDatabase(int id) {
    if (std::optional<std::string> name = CatalogueSlots::NameOfSlot(dbFiles, id))
        co_await ConnectSlot(id, std::move(*name));
}

Engine::Routine Database::ConnectSlot(int id, std::string fileName) {
    co_await CatalogueSlots::Connect(Quorvel::Database::CatalogueOpening::Style::Widgets, db, id, std::move(fileName),
                                     alwaysOverwriteDB, log, nullptr);
}

void Database::DisconnectFromDatabase() { CatalogueSlots::CloseAll(db, log); }

void Database::OnDestroy() {
    if (instance != this) return;
    DisconnectFromDatabase();
    instance = nullptr;
}
