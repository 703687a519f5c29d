#pragma once
// Parsed formulas by text, so that a formula evaluated over and over is parsed once. Holds at most
// `capacity` texts and drops the least recently used one beyond that. Texts that fail to parse are
// kept too (with their error). Not thread-safe: one cache per thread (the main thread's, in
// practice). The handles it returns stay usable after the cache drops or clears them.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/expression/ParsedExpression.h"

namespace Engine::Expression {

class ParseCache {
public:
    explicit ParseCache(std::size_t capacity = 256);
    ParseCache(const ParseCache&) = delete;
    ParseCache& operator=(const ParseCache&) = delete;

    // The parse of `text`, parsed now when the cache does not have it.
    ParsedExpression Get(std::string_view text);

    bool Contains(std::string_view text) const { return index_.count(text) != 0; }
    std::size_t Size() const { return entries_.size(); }
    std::size_t Capacity() const { return capacity_; }
    void Clear();

private:
    struct Entry {
        std::string text;
        ParsedExpression parsed;
    };

    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    // Keys view the texts of `entries_`, whose nodes never move.
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

}  // namespace Engine::Expression
