#include "catalogue/CatalogueReader.h"

#include "catalogue/DatabaseError.h"
#include "platform/core/Log.h"
#include "platform/database/SqlText.h"
#include "platform/database/SqliteConnection.h"

namespace Quorvel::Database {

std::optional<std::string> CatalogueReader::CellText(const Engine::SqliteStatement& statement, int column) {
    switch (statement.GetStorageKind(column)) {
        case Engine::StorageKind::Integer: return std::to_string(statement.GetInt(column));
        case Engine::StorageKind::Text:
        case Engine::StorageKind::Real: return statement.GetText(column);
        case Engine::StorageKind::Blob:
        case Engine::StorageKind::Null: break;
    }
    return std::nullopt;
}

CatalogueReader::Row CatalogueReader::ReadRow(const Engine::SqliteStatement& statement) {
    Row row;
    const auto& names = statement.ColumnNames();
    for (int column = 0; column < statement.ColumnCount(); ++column) {
        if (auto text = CellText(statement, column)) row.Register(names[static_cast<std::size_t>(column)], *text);
    }
    return row;
}

void CatalogueReader::Run(Engine::SqliteConnection* connection, std::string_view sql, std::vector<Row>& results) {
    if (!connection) throw DatabaseError("No catalogue connection: cannot prepare " + std::string(sql));
    Engine::SqliteStatement statement = connection->Prepare(sql);
    results.clear();
    while (statement.Step()) {
        Row row = ReadRow(statement);
        if (!row.idList.empty()) results.push_back(std::move(row));
    }
    // A step that failed part-way (logged by the statement) leaves a part of the rows, which a
    // caller could not tell from the whole result: give none.
    if (statement.Failed()) results.clear();
    statement.Release();
}

bool CatalogueReader::CheckIdentifiers(std::string_view operation, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (!Engine::SqlText::IsPlainIdentifier(name)) {
            Engine::Log::Error(std::string(operation) + ": not a table or column name: \"" + std::string(name) + "\"");
            return false;
        }
    }
    return true;
}

std::string CatalogueReader::GetItem(Engine::SqliteConnection* connection, std::string_view table,
                                     std::string_view conditionalColumn, std::string_view conditionalKeyword,
                                     std::string_view readColumn) {
    if (!CheckIdentifiers("GetItem", {table, conditionalColumn})) return {};
    const std::string sql = "SELECT * FROM " + std::string(table) + " WHERE (" + std::string(conditionalColumn) + "=?)";
    if (!connection) throw DatabaseError("No catalogue connection: cannot prepare " + sql);
    Engine::SqliteStatement statement = connection->Prepare(sql);
    statement.Bind(1, conditionalKeyword);
    const int column = statement.ColumnIndex(readColumn);
    std::string result;
    while (statement.Step()) result = CellText(statement, column).value_or(std::string());
    // Last row wins: after a failed step the row read last need not be the last match.
    if (statement.Failed()) result.clear();
    statement.Release();
    return result;
}

}  // namespace Quorvel::Database
