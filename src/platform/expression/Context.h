#pragma once
// What an evaluation sees of its caller: how names resolve, and the custom functions.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/expression/FunctionTable.h"
#include "platform/expression/Value.h"

namespace Engine::Expression {

// Called for every name the formula reads, each time it is read (bare names as written, bracketed
// names without their brackets). No value (std::nullopt) makes the evaluation fail with
// "Unknown name: <name>"; a caller that wants a default returns that default instead.
using NameResolver = std::function<std::optional<Value>(std::string_view name)>;

struct Context {
    NameResolver resolveName;
    FunctionTable functions;
};

}  // namespace Engine::Expression
