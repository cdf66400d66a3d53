#include "Mp3Fixtures.h"

#include "media/mp3/Mp3Engine.h"
#include "support/TestFiles.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

// Like a sound server that hands out room a little at a time, less than one decoded buffer.
class SmallRoomOutput final : public PcmOutput {
public:
    static constexpr qint64 kRoom = 3528;
    NullPcmOutput inner{8.0};
    qint64 largestWrite = 0;

    bool start(const PcmFormat& format, qint64 bufferBytes) override {
        return inner.start(format, bufferBytes);
    }
    qint64 bytesFree() override { return std::min(inner.bytesFree(), kRoom); }
    qint64 write(const char* data, qint64 bytes) override {
        largestWrite = std::max(largestWrite, bytes);
        return inner.write(data, std::min(bytes, kRoom));
    }
    qint64 pendingBytes() override { return inner.pendingBytes(); }
    qint64 playedUs() override { return inner.playedUs(); }
    void suspend() override { inner.suspend(); }
    void resume() override { inner.resume(); }
    void stop() override { inner.stop(); }
    bool failed() override { return false; }
};

} // namespace

TEST(Mp3Engine, PlaysToTheEndThroughAnOutputWithLittleRoom) {
    TempDir dir;
    makeMp3(dir.path(), "t.mp3", {.seconds = 1.0});
    auto output = std::make_unique<SmallRoomOutput>();
    SmallRoomOutput* room = output.get();
    Mp3Engine engine(std::move(output));
    int buffers = 0;
    QObject::connect(&engine, &Mp3Engine::levels, [&](int, int) { ++buffers; });
    ASSERT_TRUE(engine.open(dir / "t.mp3"));
    ASSERT_TRUE(engine.play());
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.state() == Mp3Engine::State::Finished; }, 30000));
    EXPECT_LE(room->largestWrite, SmallRoomOutput::kRoom);
    // One level per decoded buffer of 8196 bytes (44100 frames of 4 bytes make 22, the last one
    // short), and the meters set to 0 as the output opens and closes.
    EXPECT_EQ(buffers, 22 + 2);
    EXPECT_EQ(engine.positionMs(), 1000);
}
