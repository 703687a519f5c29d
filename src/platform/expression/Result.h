#pragma once
// The outcome of an evaluation or of a custom function: a value, or an error text.
#include <string>
#include <utility>
#include <variant>

#include "platform/expression/Value.h"

namespace Engine::Expression {

class Result {
public:
    // Implicit so that a custom function can `return Value::Number(1.5);`.
    Result(Value value) : data_(std::in_place_index<0>, std::move(value)) {}
    static Result Failure(std::string message) { return Result(std::move(message)); }

    bool Ok() const { return data_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Requires Ok().
    const Value& GetValue() const& { return std::get<0>(data_); }
    Value&& GetValue() && { return std::get<0>(std::move(data_)); }
    // Requires !Ok().
    const std::string& Error() const { return std::get<1>(data_); }

private:
    explicit Result(std::string message) : data_(std::in_place_index<1>, std::move(message)) {}

    std::variant<Value, std::string> data_;
};

}  // namespace Engine::Expression
