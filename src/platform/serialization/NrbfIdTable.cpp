#include "platform/serialization/NrbfIdTable.h"

#include <algorithm>
#include <limits>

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

const std::vector<std::uint32_t>* IdTable::DenseOf(std::int32_t id, std::size_t& at) const {
    if (id > 0) {
        at = static_cast<std::size_t>(id);
        return &densePositive_;
    }
    if (id < 0 && id != std::numeric_limits<std::int32_t>::min()) {
        at = static_cast<std::size_t>(-id);
        return &denseNegative_;
    }
    return nullptr;
}

std::vector<std::uint32_t>* IdTable::DenseOf(std::int32_t id, std::size_t& at) {
    return const_cast<std::vector<std::uint32_t>*>(static_cast<const IdTable*>(this)->DenseOf(id, at));
}

bool IdTable::Insert(std::int32_t id, std::uint32_t index) {
    std::size_t at = 0;
    std::vector<std::uint32_t>* dense = DenseOf(id, at);
    if (dense && at < DenseBound()) {
        // An id kept hashed while it was beyond the bound must not come in twice.
        if ((at < dense->size() && (*dense)[at] != kEmpty) || FindHashed(id)) return false;
        if (at >= dense->size()) dense->resize(std::max(at + 1, 2 * dense->size()), kEmpty);
        (*dense)[at] = index;
        ++size_;
        return true;
    }
    if (Find(id)) return false;
    if ((hashed_ + 1) * 2 > slots_.size()) Grow();
    std::size_t slot = SlotOf(id);
    while (slots_[slot].index != kEmpty) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = Slot{id, index};
    ++hashed_;
    ++size_;
    return true;
}

std::optional<std::uint32_t> IdTable::Find(std::int32_t id) const {
    std::size_t at = 0;
    const std::vector<std::uint32_t>* dense = DenseOf(id, at);
    if (dense && at < dense->size() && (*dense)[at] != kEmpty) return (*dense)[at];
    return FindHashed(id);
}

std::optional<std::uint32_t> IdTable::FindHashed(std::int32_t id) const {
    if (hashed_ == 0) return std::nullopt;
    std::size_t at = SlotOf(id);
    while (slots_[at].index != kEmpty) {
        if (slots_[at].id == id) return slots_[at].index;
        at = (at + 1) & (slots_.size() - 1);
    }
    return std::nullopt;
}

}  // namespace Engine::Nrbf
