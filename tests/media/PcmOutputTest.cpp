#include "media/mp3/PcmOutput.h"

#include <gtest/gtest.h>

using namespace cl;

TEST(NullPcmOutput, TakesTheSamplesAtTheRateOfHearing) {
    qint64 now = 0;
    NullPcmOutput output(1.0, [&] { return now; });
    ASSERT_TRUE(output.start({44100, 2}, 65568));
    EXPECT_EQ(output.bytesFree(), 65568);
    EXPECT_EQ(output.write(nullptr, 100000), 65568); // no more than it holds
    EXPECT_EQ(output.bytesFree(), 0);

    now += 250000; // a quarter of a second takes 44100 bytes
    EXPECT_EQ(output.bytesFree(), 44100);
    EXPECT_EQ(output.playedUs(), 250000);
    EXPECT_EQ(output.pendingBytes(), 65568 - 44100);

    output.suspend();
    now += 1000000;
    EXPECT_EQ(output.pendingBytes(), 65568 - 44100);
    output.resume();
    now += 1000000; // more time than there is left to hear: the rest, and no more
    EXPECT_EQ(output.pendingBytes(), 0);
    EXPECT_EQ(output.playedUs(), 65568LL * 1000000 / 176400);

    now += 1000000; // time with nothing queued is not banked
    EXPECT_EQ(output.write(nullptr, 4000), 4000);
    EXPECT_EQ(output.pendingBytes(), 4000);
}

TEST(NullPcmOutput, AFasterOutputForTests) {
    qint64 now = 0;
    NullPcmOutput output(4.0, [&] { return now; });
    ASSERT_TRUE(output.start({22050, 1}, 65568));
    output.write(nullptr, 44100);
    now += 250000; // four times a quarter of a second of mono 22.05 kHz
    EXPECT_EQ(output.pendingBytes(), 0);
    output.stop();
    EXPECT_EQ(output.pendingBytes(), 0);
}
