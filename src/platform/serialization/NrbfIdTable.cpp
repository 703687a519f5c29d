#include "platform/serialization/NrbfIdTable.h"

namespace Engine::Nrbf {

std::size_t IdTable::SlotOf(std::int32_t id) const {
    // Fibonacci hashing: ids are mostly small consecutive numbers, and this spreads them evenly.
    const std::uint64_t hash = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash >> 32) & (slots_.size() - 1);
}

void IdTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.index == kEmpty) continue;
        std::size_t at = SlotOf(slot.id);
        while (slots_[at].index != kEmpty) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = slot;
    }
}

bool IdTable::Insert(std::int32_t id, std::uint32_t index) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    std::size_t at = SlotOf(id);
    while (slots_[at].index != kEmpty) {
        if (slots_[at].id == id) return false;
        at = (at + 1) & (slots_.size() - 1);
    }
    slots_[at] = Slot{id, index};
    ++size_;
    return true;
}

std::optional<std::uint32_t> IdTable::Find(std::int32_t id) const {
    if (slots_.empty()) return std::nullopt;
    std::size_t at = SlotOf(id);
    while (slots_[at].index != kEmpty) {
        if (slots_[at].id == id) return slots_[at].index;
        at = (at + 1) & (slots_.size() - 1);
    }
    return std::nullopt;
}

}  // namespace Engine::Nrbf
