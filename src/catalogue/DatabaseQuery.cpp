#include "catalogue/DatabaseQuery.h"

#include "catalogue/CatalogueReader.h"
#include "catalogue/Database.h"
#include "platform/core/Log.h"

namespace Quorvel::Database {

DatabaseQuery::DatabaseQuery(const DatabaseQuery& other)
    : ComponentOf(other),
      lastQuery(other.lastQuery),
      dbContent(other.dbContent),
      displayedContent(other.displayedContent ? &dbContent : nullptr),
      onContentChanged(other.onContentChanged),
      onContentCountChanged(other.onContentCountChanged),
      onRequestLastQuery(other.onRequestLastQuery) {}

void DatabaseQuery::GetRawItems(const std::string& query) {
    Engine::Log::Info("GetRawItems " + query);
    CatalogueReader::Run(Database::Connection(), query, dbContent);
    lastQuery = query;
    onContentChanged.Invoke(dbContent);
    onContentCountChanged.Invoke(std::to_string(dbContent.size()));
    displayedContent = &dbContent;
}

void DatabaseQuery::GetItems(const std::string& query) {
    const std::string objectName = GetObject() ? GetObject()->name : std::string();
    Engine::Log::Info("DB - " + objectName + " - GetItems: " + query);
    GetRawItems(query);
}

void DatabaseQuery::SendLastQuery() { onRequestLastQuery.Invoke(lastQuery); }

}  // namespace Quorvel::Database
