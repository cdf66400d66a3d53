/*
 * Tests the level meter: peak levels of interleaved 16-bit samples, read from every eighth frame
 * and scaled by the square root to 0..100, and a ring that hands back each level eight exchanges
 * later.
 */
#include "media/mp3/LevelMeter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cl;

namespace {

// `frames` sample frames with the given left and right values (mono takes the left one).
std::vector<int16_t> frames(size_t count, int channels, int16_t left, int16_t right) {
    // Samples are interleaved, left before right, so frame f of a stereo buffer sits at indices 2f
    // and 2f+1.
    std::vector<int16_t> samples;
    for (size_t f = 0; f < count; ++f) {
        samples.push_back(left);
        if (channels == 2) samples.push_back(right);
    }
    return samples;
}

} // namespace

TEST(LevelMeter, PeakOfEveryEighthFrameOnASquareRootScale) {
    struct Case {
        const char* what;
        int channels;
        int16_t left, right;
        StereoLevel expected;
    };
    // The level is the square root of the fraction of full scale. Half scale, 16384, gives about
    // 0.707 and so 70; quarter scale, 8192 or -8192, gives 0.5 and so 50.
    const Case cases[] = {
        {"full scale stereo", 2, 32767, -32768, {100, 100}},
        {"silence", 2, 0, 0, {0, 0}},
        {"half scale left, quarter right", 2, 16384, -8192, {70, 50}},
        {"mono full scale on both meters", 1, -32767, 0, {100, 100}},
        {"mono quarter scale", 1, 8192, 0, {50, 50}},
    };
    for (const Case& c : cases) {
        const auto samples = frames(2049, c.channels, c.left, c.right); // one 8196-byte stereo buffer
        EXPECT_EQ(PeakLevels(samples.data(), 2049, c.channels), c.expected) << c.what;
    }
}

TEST(LevelMeter, LooksOnlyAtEveryEighthFrameButOverTheWholeBuffer) {
    auto samples = frames(2049, 2, 0, 0);
    // Frame 2048 is 256 times 8 and so is sampled; frame 3 is not.
    samples[2 * 3] = 32767;         // frame 3: not looked at
    samples[2 * 2048 + 1] = -32767; // frame 2048, the last of the buffer: looked at
    EXPECT_EQ(PeakLevels(samples.data(), 2049, 2), (StereoLevel{0, 100}));
}

TEST(LevelMeter, TheRingShowsTheLevelOfEightBuffersBefore) {
    LevelRing ring;
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(ring.exchange({i, 10 * i}), (StereoLevel{0, 0})) << "slot " << i;
    // The ring starts with eight zero slots, so the ninth exchange returns the first level put in.
    EXPECT_EQ(ring.exchange({9, 90}), (StereoLevel{1, 10}));
    EXPECT_EQ(ring.exchange({10, 100}), (StereoLevel{2, 20}));
    ring.clear();
    EXPECT_EQ(ring.exchange({11, 11}), (StereoLevel{0, 0}));
}
