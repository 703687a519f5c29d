#pragma once
// Sends one fixed SQL piece when a button or toggle calls SendSubCommand().
#include <string>

#include "catalogue/SubCommandEvent.h"
#include "platform/core/Component.h"

namespace Quorvel::Database {

class CommandComponentElementProxy : public Engine::ComponentOf<CommandComponentElementProxy> {
public:
    CommandElementType type = CommandElementType::Column;
    std::string id;
    std::string subCommand;
    SubCommandEvent onSubCommandChanged;

    void SendSubCommand() { onSubCommandChanged.Invoke(type, id, subCommand); }
};

}  // namespace Quorvel::Database
