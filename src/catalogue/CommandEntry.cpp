#include "catalogue/CommandEntry.h"

#include <utility>

namespace Quorvel::Database {

CommandEntry::CommandEntry(CommandElementType pType, const std::string& id, const std::string& subcommand)
    : CommandEntry(pType, id, subcommand, "AND") {}

CommandEntry::CommandEntry(CommandElementType pType, const std::string& id, const std::string& subcommand,
                           std::string pMultiElementLink)
    : type(pType), multiElementLink(std::move(pMultiElementLink)) {
    commandPairs.Register(id, subcommand);
}

}  // namespace Quorvel::Database
