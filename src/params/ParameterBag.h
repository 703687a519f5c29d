#pragma once
// Shared implementation of the single-valued parameter bags: ordered ids with a parallel list of
// values of one type. `Derived` says which value is its "empty" one (IsEmptyValue/EmptyValue):
// registering it removes the id, and a missing id reads as it. Ids are unique and compare exactly.
//
// Lookups are linear scans on purpose: insertion order is the only order a bag keeps, and bags
// hold tens of entries. The two lists are public and handed out live; code that edits them
// directly takes over keeping them the same length, ids unique and empty values out.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace Quorvel::DynamicParameters {

inline constexpr std::string_view kLengthMismatchError =
    "valuesList and idList are not of same length - wrong values will be returned";

template <class Derived, class T>
class ParameterBag {
public:
    using ValueType = T;

    std::vector<std::string> idList;
    std::vector<T> valuesList;

    // Adds or replaces the value of `id`; the empty value removes the id instead.
    void Register(const std::string& id, const T& value) {
        const int index = FindIndexFor(id);
        const bool empty = Self().IsEmptyValue(value);
        if (index < 0) {
            if (empty) return;
            idList.push_back(id);
            valuesList.push_back(value);
            return;
        }
        if (empty) {
            RemoveAt(index);
        } else if (static_cast<std::size_t>(index) < valuesList.size()) {
            valuesList[static_cast<std::size_t>(index)] = value;
        } else {
            Engine::Log::Error(kLengthMismatchError);
        }
    }

    // Index of the first entry whose id equals `id`, or -1.
    int FindIndexFor(std::string_view id) const {
        for (std::size_t i = 0; i < idList.size(); ++i)
            if (idList[i] == id) return static_cast<int>(i);
        return -1;
    }

    T GetByID(std::string_view id) const {
        const int index = FindIndexFor(id);
        if (index < 0) return Self().EmptyValue();
        if (static_cast<std::size_t>(index) >= valuesList.size()) {
            Engine::Log::Error(kLengthMismatchError);
            return Self().EmptyValue();
        }
        return valuesList[static_cast<std::size_t>(index)];
    }

    // Removes entry `index` from both lists; an index outside a list leaves that list alone.
    void RemoveAt(int index) {
        if (index < 0) return;
        const auto at = static_cast<std::size_t>(index);
        if (at < idList.size()) idList.erase(idList.begin() + index);
        if (at < valuesList.size()) valuesList.erase(valuesList.begin() + index);
    }

    bool Remove(std::string_view id) {
        const int index = FindIndexFor(id);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    void Clear() {
        idList.clear();
        valuesList.clear();
    }

    std::vector<std::string>& GetIDList() { return idList; }
    const std::vector<std::string>& GetIDList() const { return idList; }
    std::vector<T>& GetValuesList() { return valuesList; }
    const std::vector<T>& GetValuesList() const { return valuesList; }

protected:
    ParameterBag() = default;

    // Index of the first value equal to `value` by the value type's ==, or -1.
    int FindFirstValue(const T& value) const {
        for (std::size_t i = 0; i < valuesList.size(); ++i)
            if (valuesList[i] == value) return static_cast<int>(i);
        return -1;
    }

    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace Quorvel::DynamicParameters
