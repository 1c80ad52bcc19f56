#include "objectfile/two_sided_faces.h"

#include <algorithm>

namespace tessaly::objectfile {
namespace {

std::uint32_t hashOf(std::span<const std::uint32_t> key) {
    std::uint32_t h = 2166136261u;
    for (std::uint32_t v : key) {
        h ^= v;
        h *= 16777619u;
        h ^= h >> 15;
    }
    return h;
}

}  // namespace

std::size_t TwoSidedFaceSets::slotOf(std::uint32_t hash, std::span<const std::uint32_t> key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t at = slots_[i];
        if (at == 0) return i;
        const std::uint32_t* stored = pool_.data() + at - 1;
        if (stored[0] == hash && stored[1] + 1 == key.size() &&
            std::equal(key.begin(), key.end(), stored + 1))
            return i;
    }
}

void TwoSidedFaceSets::grow() {
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t at : old) {
        if (at == 0) continue;
        std::size_t i = pool_[at - 1] & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = at;
    }
}

bool TwoSidedFaceSets::insert(std::span<const int> indices) {
    key_.assign(1, static_cast<std::uint32_t>(indices.size()));
    key_.insert(key_.end(), indices.begin(), indices.end());
    std::sort(key_.begin() + 1, key_.end());
    const std::uint32_t hash = hashOf(key_);
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t slot = slotOf(hash, key_);
    if (slots_[slot] != 0) return false;
    slots_[slot] = static_cast<std::uint32_t>(pool_.size() + 1);
    pool_.push_back(hash);
    pool_.insert(pool_.end(), key_.begin(), key_.end());
    ++count_;
    return true;
}

}  // namespace tessaly::objectfile
