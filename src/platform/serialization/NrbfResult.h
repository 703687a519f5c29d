#pragma once
// The outcome of reading or writing: a value, or a short error sentence.
#include <string>
#include <utility>
#include <variant>

namespace Engine::Nrbf {

template <class T>
class Result {
public:
    Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}
    static Result Failure(std::string message) { return Result(Tag{}, std::move(message)); }

    bool Ok() const { return data_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Require Ok().
    const T& GetValue() const& { return std::get<0>(data_); }
    T& GetValue() & { return std::get<0>(data_); }
    T&& GetValue() && { return std::get<0>(std::move(data_)); }
    // Requires !Ok().
    const std::string& Error() const { return std::get<1>(data_); }

private:
    struct Tag {};
    Result(Tag, std::string message) : data_(std::in_place_index<1>, std::move(message)) {}

    std::variant<T, std::string> data_;
};

}  // namespace Engine::Nrbf
