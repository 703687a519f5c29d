#include "platform/expression/Value.h"

#include "platform/compat/Charconv.h"

#include <array>
#include <charconv>

namespace Engine::Expression {
namespace {
const std::string emptyText;
const std::any emptyObject;
}  // namespace

const std::string& Value::AsText() const {
    return kind_ == ValueKind::Text ? *static_cast<const std::string*>(shared_.get()) : emptyText;
}

const std::any& Value::AsObject() const {
    return kind_ == ValueKind::Object ? *static_cast<const std::any*>(shared_.get()) : emptyObject;
}

const char* Value::KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Integer: return "integer";
        case ValueKind::Number: return "number";
        case ValueKind::Boolean: return "boolean";
        case ValueKind::Text: return "text";
        case ValueKind::Object: return "object";
    }
    return "unknown";
}

std::string Value::ToString() const {
    std::array<char, 64> buffer{};
    switch (Kind()) {
        case ValueKind::Integer: {
            auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), AsInteger()).ptr;
            return std::string(buffer.data(), end);
        }
        case ValueKind::Number: {
            // Shortest text that reads back as the same double; independent of the locale.
            auto end = Engine::Compat::ToChars(buffer.data(), buffer.data() + buffer.size(), AsNumber()).ptr;
            return std::string(buffer.data(), end);
        }
        case ValueKind::Boolean: return AsBoolean() ? "true" : "false";
        case ValueKind::Text: return AsText();
        case ValueKind::Object: return "object";
    }
    return {};
}

}  // namespace Engine::Expression
