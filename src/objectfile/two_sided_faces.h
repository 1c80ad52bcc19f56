#pragma once
// The indices of a mesh builder's two-sided faces, to find one that repeats an earlier one: the
// same indices, each as often, in any order. Kept compact, as a generated object may hold
// millions of such faces.

#include <cstdint>
#include <span>
#include <vector>

namespace tessaly::objectfile {

class TwoSidedFaceSets {
public:
    // Adds the face of `indices`; false when one of the same indices was added before.
    bool insert(std::span<const int> indices);

private:
    std::size_t slotOf(std::uint32_t hash, std::span<const std::uint32_t> key) const;
    void grow();

    // Per face: its hash, its length, then its indices in order.
    std::vector<std::uint32_t> pool_;
    std::vector<std::uint32_t> slots_;  // open addressing: a face's place in pool_ plus 1, 0 empty
    std::size_t count_ = 0;
    std::vector<std::uint32_t> key_;  // the face being looked up: length, then sorted indices
};

}  // namespace tessaly::objectfile
