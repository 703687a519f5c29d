#pragma once
// A value of the expression language: a 64-bit integer, a 64-bit float, a boolean, a text, or an
// opaque object that only custom functions understand (a scene object handle, a vector...).
// Integers and floats are kept apart so that callers can tell which kind a formula produced.
// Texts and objects are immutable and shared between copies; numbers are held inline, so copying
// and overwriting numeric values costs no allocation.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Expression {

enum class ValueKind : std::uint8_t { Integer = 0, Number = 1, Boolean = 2, Text = 3, Object = 4 };

class Value {
public:
    // The integer 0.
    Value() = default;

    static Value Integer(std::int64_t value) {
        Value result;
        result.integer_ = value;
        return result;
    }
    static Value Number(double value) {
        Value result;
        result.kind_ = ValueKind::Number;
        result.number_ = value;
        return result;
    }
    static Value Boolean(bool value) {
        Value result;
        result.kind_ = ValueKind::Boolean;
        result.integer_ = value ? 1 : 0;
        return result;
    }
    static Value Text(std::string value) {
        Value result;
        result.kind_ = ValueKind::Text;
        result.shared_ = std::make_shared<const std::string>(std::move(value));
        return result;
    }
    static Value Object(std::any value) {
        Value result;
        result.kind_ = ValueKind::Object;
        result.shared_ = std::make_shared<const std::any>(std::move(value));
        return result;
    }

    ValueKind Kind() const { return kind_; }
    bool IsNumeric() const { return kind_ == ValueKind::Integer || kind_ == ValueKind::Number; }

    // Each accessor reads its own kind and gives the empty value of its type (0, false, an empty
    // text or object) for another kind, except AsNumber, which also reads an integer.
    std::int64_t AsInteger() const { return kind_ == ValueKind::Integer ? integer_ : 0; }
    double AsNumber() const {
        if (kind_ == ValueKind::Number) return number_;
        return kind_ == ValueKind::Integer ? static_cast<double>(integer_) : 0.0;
    }
    bool AsBoolean() const { return kind_ == ValueKind::Boolean && integer_ != 0; }
    const std::string& AsText() const;
    const std::any& AsObject() const;

    // The object's payload when it is an object holding a T, else nullptr.
    template <class T>
    const T* ObjectAs() const {
        return kind_ == ValueKind::Object ? std::any_cast<T>(static_cast<const std::any*>(shared_.get())) : nullptr;
    }

    // "integer", "number", "boolean", "text" or "object", for messages.
    static const char* KindName(ValueKind kind);
    // The value written for messages and logs: numbers with '.' as decimal separator whatever the
    // locale, texts as they are.
    std::string ToString() const;

private:
    ValueKind kind_ = ValueKind::Integer;
    union {
        std::int64_t integer_ = 0;  // also the boolean, as 0 or 1
        double number_;
    };
    std::shared_ptr<const void> shared_;  // the std::string of a text, the std::any of an object
};

}  // namespace Engine::Expression
