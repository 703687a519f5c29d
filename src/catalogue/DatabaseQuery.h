#pragma once
// Runs SQL texts on the main catalogue connection and hands the rows on: the operation that the
// statement builders' events feed (GetItems). Every run clears and refills the same dbContent
// list, then raises onContentChanged with it and onContentCountChanged with the row count.
// A text that cannot be prepared raises DatabaseError to the caller; dbContent, lastQuery and the
// events are then left alone.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"

namespace Quorvel::Database {

class DatabaseQuery : public Engine::ComponentOf<DatabaseQuery> {
public:
    std::string lastQuery;
    std::vector<DynamicParameters::StringParameters> dbContent;
    // After the first run, dbContent itself.
    std::vector<DynamicParameters::StringParameters>* displayedContent = nullptr;
    StandardEvents::ListStringParametersEvent onContentChanged;
    StandardEvents::StringEvent onContentCountChanged;
    StandardEvents::StringEvent onRequestLastQuery;

    DatabaseQuery() = default;
    DatabaseQuery(const DatabaseQuery& other);

    void GetRawItems(const std::string& query);
    // Logs "DB - " + the object's name + " - GetItems: " + query, then GetRawItems(query).
    void GetItems(const std::string& query);
    void SendLastQuery();
};

}  // namespace Quorvel::Database
