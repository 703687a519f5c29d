#include "catalogue/GetDatabaseItem.h"

#include <exception>

#include "catalogue/Database.h"
#include "platform/core/Log.h"

void GetDatabaseItem::GetItem(const std::string& itemID) {
    std::string key = dbRefContentFormat;
    for (auto at = key.find("{0}"); at != std::string::npos; at = key.find("{0}", at + itemID.size())) key.replace(at, 3, itemID);
    std::string value;
    try {
        value = Quorvel::Database::Database::GetItem(dbTable, dbRefColumn, key, dbItemColumn);
    } catch (const std::exception& error) {
        Engine::Log::Error("GetDatabaseItem " + key + ": " + error.what());
    }
    onNewItem.Invoke(value.empty() ? itemID : value);
}
