#include "platform/expression/ParseCache.h"

#include <algorithm>

#include "platform/expression/Parser.h"

namespace Engine::Expression {

ParseCache::ParseCache(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

ParsedExpression ParseCache::Get(std::string_view text) {
    auto found = index_.find(text);
    if (found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->parsed;
    }
    ParsedExpression parsed = Parse(text);
    // Texts over the length limit are rejected without parsing; keeping them would only hold
    // their memory.
    if (text.size() > MaxFormulaLength) return parsed;
    if (entries_.size() >= capacity_) {
        index_.erase(entries_.back().text);
        entries_.pop_back();
    }
    entries_.push_front(Entry{std::string(text), parsed});
    index_.emplace(entries_.front().text, entries_.begin());
    return parsed;
}

void ParseCache::Clear() {
    index_.clear();
    entries_.clear();
}

}  // namespace Engine::Expression
