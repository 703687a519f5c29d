#pragma once
// std::bit_cast under one name: libc++ 13 (the browser build) has only the compiler built-in that
// its later versions implement it with.
#include <type_traits>

namespace Engine::Compat {

template <typename To, typename From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace Engine::Compat
