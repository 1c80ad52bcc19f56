#pragma once
// A loop counter that grows by the same step at each pass, as the windows' loops add it. Its
// value at any pass comes from the same additions in the same order, replayed from the nearest
// checkpoint that one walk of the whole loop kept, so that a range of passes starts where the
// loop would stand.

#include <cstdint>
#include <vector>

namespace tessaly {

template <class T>
class RunningSum {
public:
    // The loop from `first` by `step` while keepGoing(value) holds.
    template <class KeepGoing>
    RunningSum(T first, T step, KeepGoing&& keepGoing) : step_(step) {
        for (T value = first; keepGoing(value); value += step) {
            if (passes_ % kSpacing == 0) checkpoints_.push_back(value);
            ++passes_;
        }
    }

    std::uint64_t passes() const { return passes_; }
    // The counter at pass `pass` (from 0), which must be below passes().
    T at(std::uint64_t pass) const {
        T value = checkpoints_[pass / kSpacing];
        for (std::uint64_t i = pass % kSpacing; i > 0; --i)
            value += step_;
        return value;
    }

private:
    static constexpr std::uint64_t kSpacing = 256;
    T step_;
    std::uint64_t passes_ = 0;
    std::vector<T> checkpoints_;
};

}  // namespace tessaly
