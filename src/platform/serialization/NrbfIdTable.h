#pragma once
// Object id -> object index, for resolving references while a stream is read. Open addressing
// over one flat array, so that a file with many small objects costs no allocation per object.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine::Nrbf {

class IdTable {
public:
    // False (and nothing changes) when `id` is already present.
    bool Insert(std::int32_t id, std::uint32_t index);
    std::optional<std::uint32_t> Find(std::int32_t id) const;
    std::size_t Size() const { return size_; }

private:
    struct Slot {
        std::int32_t id = 0;
        std::uint32_t index = kEmpty;
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    std::size_t SlotOf(std::int32_t id) const;
    void Grow();

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace Engine::Nrbf
