#pragma once
// Settings of a DatabaseCommand: the defaults of each clause and the pieces received at run time.
#include <string>
#include <vector>

#include "catalogue/CommandEntry.h"

namespace Quorvel::Database {

struct ResultCommandComponents {
    std::string defaultColumns;
    std::string defaultTable;
    std::string defaultWhereStatement;
    std::string defaultOrderStatement;
    std::vector<CommandEntry> overrideCommandEntries;
};

}  // namespace Quorvel::Database
