#pragma once
// Object id -> object index, for resolving references while a stream is read. Writers number
// objects 1, 2, 3 ... (and values defined in place -1, -2, -3 ...), so ids whose size is not far
// beyond the count seen so far go into plain arrays indexed by id, one for each sign (one
// look-up, no hashing, neighbours in cache); any other id goes into an open addressing table
// over one flat array. None of them costs an allocation per object.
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
    // Ids up to this bound may be kept in the plain array; it grows with the count, so that
    // sparse hostile ids cannot make the array larger than a few times the objects read.
    std::size_t DenseBound() const { return 4 * size_ + 1024; }
    std::optional<std::uint32_t> FindHashed(std::int32_t id) const;
    // The plain array an id belongs to and its place there; null for 0 and the most negative id.
    std::vector<std::uint32_t>* DenseOf(std::int32_t id, std::size_t& at);
    const std::vector<std::uint32_t>* DenseOf(std::int32_t id, std::size_t& at) const;

    // Indexed by id, and by minus the id; kEmpty where none.
    std::vector<std::uint32_t> densePositive_;
    std::vector<std::uint32_t> denseNegative_;
    std::vector<Slot> slots_;
    std::size_t hashed_ = 0;
    std::size_t size_ = 0;
};

}  // namespace Engine::Nrbf
