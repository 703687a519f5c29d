#pragma once
// Builds a filtered statement from a coded string: the text is split at every separator
// character (empty parts kept), part i belongs to componentHeaders[i], and every non-empty part
// becomes "( " + header + " LIKE " + the part as a quoted SQL string + " )". The conditions are
// joined with " AND " after " WHERE ", behind the trimmed baseCommand.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

namespace Quorvel::Database {

class DatabaseCommandFromCodedString : public Engine::ComponentOf<DatabaseCommandFromCodedString> {
public:
    std::vector<char> separators;
    std::vector<std::string> componentHeaders;
    std::string baseCommand = "SELECT * FROM T_INDEX";
    StandardEvents::StringEvent onCommandGenerated;

    // Nothing for an empty text; otherwise raises onCommandGenerated with BuildCommand().
    void GenerateCommand(const std::string& codedString);
    std::string BuildCommand(const std::string& codedString) const;
};

}  // namespace Quorvel::Database
