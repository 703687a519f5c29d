#pragma once
// Functions a caller adds to the language, by exact (case-sensitive) name. They are looked up
// before the standard functions, so a table entry named like a standard function replaces it.
// A custom function receives its arguments already evaluated, left to right.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/expression/Result.h"

namespace Engine::Expression {

using CustomFunction = std::function<Result(std::span<const Value> arguments)>;

class FunctionTable {
public:
    // Adds or replaces the function called `name`.
    void Set(std::string name, CustomFunction function);
    void Remove(std::string_view name);
    // The function called `name`, or nullptr (also for an entry set to an empty function).
    const CustomFunction* Find(std::string_view name) const;
    bool Empty() const { return functions_.empty(); }

private:
    std::map<std::string, CustomFunction, std::less<>> functions_;
};

}  // namespace Engine::Expression
