#pragma once
// List operations that keep lists free of repeats. Equality is the element type's ==.
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace Quorvel::Tools {

class ListTools {
public:
    // Appends `element` when no equal element is in `list`.
    template <class T>
    static void AddUnique(const std::type_identity_t<T>& element, std::vector<T>& list) {
        if (std::find(list.begin(), list.end(), element) == list.end()) list.push_back(element);
    }

    // AddUnique for each element of `elements`, in order.
    template <class T>
    static void AddRangeUnique(const std::vector<T>& elements, std::vector<T>& list) {
        // By index over the starting size: `elements` may be `list` itself, which grows meanwhile.
        const std::size_t count = elements.size();
        for (std::size_t i = 0; i < count; ++i) {
            const T element = elements[i];
            AddUnique<T>(element, list);
        }
    }

    // Removes every element equal to `element`.
    template <class T>
    static void RemoveAll(const std::type_identity_t<T>& element, std::vector<T>& list) {
        // A copy, since `element` may be one of the list's own elements that erasing moves over.
        const T value = element;
        std::erase(list, value);
    }
};

}  // namespace Quorvel::Tools
