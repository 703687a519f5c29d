#pragma once
// The pieces of one clause: piece id -> SQL piece, in the order they are written, and the word
// placed between pieces.
#include <string>

#include "catalogue/CommandElementType.h"
#include "params/StringParameters.h"

namespace Quorvel::Database {

class CommandEntry {
public:
    CommandElementType type = CommandElementType::Column;
    DynamicParameters::StringParameters commandPairs;
    std::string multiElementLink = "AND";

    CommandEntry() = default;
    CommandEntry(CommandElementType pType, const std::string& id, const std::string& subcommand);
    CommandEntry(CommandElementType pType, const std::string& id, const std::string& subcommand,
                 std::string pMultiElementLink);
};

}  // namespace Quorvel::Database
