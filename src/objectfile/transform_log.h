#pragma once
// Transforms that act on everything made so far, kept composed instead of applied at once: each
// is logged with how many items of two kinds (vertices and faces, or meshes and nothing) existed,
// consecutive ones over the same items compose into one, and applying the log gives every item
// the composition of the transforms logged after it appeared. The work is linear in the items
// and the transforms, however the two interleave.

#include <cstddef>
#include <vector>

#include "objectfile/transform.h"

namespace tessaly::objectfile {

class TransformLog {
public:
    // A transform of the first `first` items of one kind and the first `second` of the other.
    void add(std::size_t first, std::size_t second, const Transform& transform) {
        if (!entries_.empty() && entries_.back().first == first && entries_.back().second == second)
            entries_.back().transform = entries_.back().transform.then(transform);
        else
            entries_.push_back({first, second, transform});
    }

    bool empty() const { return entries_.empty(); }
    // Whether the log has grown large beside the `items` it acts on, so applying it now costs
    // no more than the lines that made it.
    bool worthApplying(std::size_t items) const {
        return entries_.size() > 64 && entries_.size() * 8 > items;
    }

    // Calls apply(firstBegin, firstEnd, secondBegin, secondEnd, transform) for each run of items
    // that shares one composed transform, then empties the log.
    template <class Apply>
    void applyAll(Apply&& apply) {
        Transform composed;
        for (std::size_t e = entries_.size(); e-- > 0;) {
            composed = entries_[e].transform.then(composed);
            const std::size_t firstBegin = e > 0 ? entries_[e - 1].first : 0;
            const std::size_t secondBegin = e > 0 ? entries_[e - 1].second : 0;
            apply(firstBegin, entries_[e].first, secondBegin, entries_[e].second, composed);
        }
        entries_.clear();
    }

private:
    struct Entry {
        std::size_t first, second;
        Transform transform;
    };
    std::vector<Entry> entries_;
};

}  // namespace tessaly::objectfile
