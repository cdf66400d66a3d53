#pragma once
// The two level meters. Each output buffer gives a level per channel, the peak of every eighth
// sample frame on a square-root scale of 0..100. The meters show the level of the buffer written
// eight buffers earlier, the one that is being heard while the newer ones wait in the output.

#include <array>
#include <cstddef>
#include <cstdint>

namespace cl {

struct StereoLevel {
    int left = 0;
    int right = 0;
    bool operator==(const StereoLevel&) const = default;
};

// Interleaved 16-bit samples, one or two channels; mono shows the same level on both meters.
StereoLevel PeakLevels(const int16_t* samples, size_t frames, int channels);

// Level of a peak: trunc(100 x sqrt(peak / 32767)), at most 100.
int LevelOfPeak(int peak);

class LevelRing {
public:
    static constexpr size_t kSlots = 8;

    // Gives the level stored in the current slot (the one to show now), keeps `fresh` in its place
    // and moves on to the next slot.
    StereoLevel exchange(StereoLevel fresh);
    void clear();

private:
    std::array<StereoLevel, kSlots> slots_{};
    size_t index_ = 0;
};

} // namespace cl
