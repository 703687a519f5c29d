#pragma once
// The settings of one image description: numbers, colours (three or four numbers 0..255),
// texts and flags by name. Every read is recorded, so that a setting no painter reads (a typing
// error in a source file) can be reported.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Color.h"

namespace Quorvel::Content {

class PaintSettings {
public:
    using Value = std::variant<double, bool, std::string, std::vector<double>>;

    void Set(const std::string& name, Value value) { values_[name] = std::move(value); }
    bool Has(const std::string& name) const { return values_.count(name) > 0; }

    double Number(const std::string& name, double fallback) const;
    int Integer(const std::string& name, int fallback) const;
    bool Flag(const std::string& name, bool fallback) const;
    std::string Text(const std::string& name, const std::string& fallback) const;
    // A text that must be one of `choices`; the first choice when the setting is missing, and
    // when it holds another text (the name is then reported as mistyped).
    std::string Choice(const std::string& name, const std::vector<std::string>& choices) const;
    // [r, g, b] or [r, g, b, a] with channels 0..255.
    Engine::Color Colour(const std::string& name, Engine::Color fallback) const;
    std::vector<double> Numbers(const std::string& name) const;

    // Names that were set but never read, in name order.
    std::vector<std::string> UnreadNames() const;
    // Names whose value had the wrong kind for the read that asked for it.
    const std::vector<std::string>& Mistyped() const { return mistyped_; }

private:
    const Value* Find(const std::string& name) const;

    std::map<std::string, Value> values_;
    mutable std::set<std::string> read_;
    mutable std::vector<std::string> mistyped_;
};

}  // namespace Quorvel::Content
