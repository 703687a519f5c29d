#pragma once
// Reads one catalogue cell by a key made from a format ("[coloris]{0}") and sends it on; with no
// cell it sends the key's item itself.
#include <string>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

class GetDatabaseItem : public Engine::ComponentOf<GetDatabaseItem> {
public:
    std::string dbTable = "T_TRAD";
    std::string dbRefColumn = "id";
    std::string dbRefContentFormat;
    std::string dbItemColumn = "Dispo";
    Quorvel::StandardEvents::StringEvent onNewItem;

    void SetTable(const std::string& value) { dbTable = value; }
    void SetRefColumn(const std::string& value) { dbRefColumn = value; }
    void SetRefContentFormat(const std::string& value) { dbRefContentFormat = value; }
    void SetItemColumn(const std::string& value) { dbItemColumn = value; }
    void GetItem(const std::string& itemID);
};
