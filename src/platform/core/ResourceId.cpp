#include "platform/core/ResourceId.h"

#include <atomic>

namespace Engine {

std::uint64_t NextResourceId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace Engine
