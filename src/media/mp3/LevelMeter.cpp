/*
 * Computes per-channel meter levels from an output buffer and delays them through an eight-slot
 * ring: PeakLevels looks at every kFrameStep-th frame, LevelOfPeak maps the peak to 0..100, and
 * exchange swaps each new level for the one stored eight calls earlier.
 */
#include "LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cl {

namespace {
constexpr size_t kFrameStep = 8;
constexpr double kHalfScale = 32767.0;
} // namespace

int LevelOfPeak(int peak) {
    // A peak of 8192 gives trunc(100 x sqrt(0.25)) = 50; abs(-32768) is just over full scale,
    // which the min holds at 100.
    return std::min(100, static_cast<int>(100.0 * std::sqrt(peak / kHalfScale)));
}

StereoLevel PeakLevels(const int16_t* samples, size_t frames, int channels) {
    int left = 0;
    int right = 0;
    if (channels == 2) {
        for (size_t f = 0; f < frames; f += kFrameStep) {
            left = std::max(left, std::abs(static_cast<int>(samples[2 * f])));
            right = std::max(right, std::abs(static_cast<int>(samples[2 * f + 1])));
        }
    } else if (channels == 1) {
        for (size_t f = 0; f < frames; f += kFrameStep)
            left = std::max(left, std::abs(static_cast<int>(samples[f])));
        right = left;
    }
    return {LevelOfPeak(left), LevelOfPeak(right)};
}

StereoLevel LevelRing::exchange(StereoLevel fresh) {
    const StereoLevel shown = slots_[index_];
    slots_[index_] = fresh;
    index_ = (index_ + 1) % kSlots;
    return shown;
}

void LevelRing::clear() {
    slots_.fill({});
    index_ = 0;
}

} // namespace cl
