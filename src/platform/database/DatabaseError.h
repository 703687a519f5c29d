#pragma once
// The error raised when a database cannot be opened or a statement cannot be prepared.
#include <stdexcept>
#include <string>

namespace Engine {

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
