#pragma once
// A file operation of the build set-up, kept in the application configuration's copyActions.
// Nothing at run time reads it.
#include <cstdint>
#include <string>

namespace Quorvel::IO {

struct CopyData {
    enum class Action : std::int32_t { Copy = 0, Replace = 1, Move = 2 };

    std::string id;
    std::string from;
    std::string to;
    Action action = Action::Copy;
};

}  // namespace Quorvel::IO
