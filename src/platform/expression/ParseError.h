#pragma once
// Why a formula text was rejected: a message that names the problem and where it is, and the
// position (0-based byte offset into the text) on its own.
#include <cstddef>
#include <string>

namespace Engine::Expression {

struct ParseError {
    std::string message;
    std::size_t position = 0;
};

}  // namespace Engine::Expression
