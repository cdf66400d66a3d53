/*
 * Tests the MP3 decoder on files encoded by lame: the stream facts it reports, decoding to the end
 * in the player's buffer size, seeking, refusing input that is not MPEG audio, the effect of band
 * gains on a tone, and the info tags. Also covers the genre lookups and the text built from a tag.
 */
#include "Mp3Fixtures.h"

#include "media/mp3/Equaliser.h"
#include "media/mp3/Id3Tag.h"
#include "media/mp3/LevelMeter.h"
#include "media/mp3/Mp3Decoder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace cl;
using namespace cl::test;

namespace {

// Frame count and the largest absolute sample met while decoding.
struct Decoded {
    long long frames = 0;
    int peak = 0;
};

// Decodes to the end in player-sized buffers; `from` is where the peak starts to count.
Decoded decodeAll(Mp3Decoder& decoder, long long fromFrame = 0) {
    Decoded d;
    // The buffer holds 4098 samples, 8196 bytes per read. read reports bytes, so got / 2 counts
    // samples, and dividing again by channels counts frames.
    std::vector<int16_t> buffer(8196 / 2);
    const int channels = decoder.info().channels;
    while (!decoder.atEnd()) {
        const size_t got = decoder.read(reinterpret_cast<uint8_t*>(buffer.data()), 8196);
        // Sample i belongs to frame d.frames + i / channels. For example, sample 5 of a stereo
        // read after 100 frames is frame 102. Only frames from fromFrame onward count toward the
        // peak.
        for (size_t i = 0; i < got / 2; ++i)
            if (d.frames + static_cast<long long>(i) / channels >= fromFrame)
                d.peak = std::max(d.peak, std::abs(static_cast<int>(buffer[i])));
        d.frames += static_cast<long long>(got) / 2 / channels;
    }
    return d;
}

} // namespace

// A bitrate of 0 in a case marks the variable-bitrate file, for which only a plausible average is
// required.
TEST(Mp3Decoder, StreamFactsOfRealFiles) {
    TempDir dir;
    struct Case {
        const char* what;
        ToneOptions tone;
        int bitrate;
        long rate;
        int channels;
    };
    const Case cases[] = {
        {"stereo 128 kbit/s", {.seconds = 3.0}, 128, 44100, 2},
        {"mono 22.05 kHz at 32 kbit/s",
         {.seconds = 2.0, .channels = 1, .sampleRate = 22050, .lameArguments = {"-b", "32", "-m", "m"}},
         32,
         22050,
         1},
        {"variable bitrate", {.seconds = 4.0, .lameArguments = {"-V", "4"}}, 0, 44100, 2},
    };
    for (const Case& c : cases) {
        makeMp3(dir.path(), "t.mp3", c.tone);
        std::string error;
        const auto decoder = Mp3Decoder::open(dir / "t.mp3", &error);
        ASSERT_TRUE(decoder) << c.what << ": " << error;
        const Mp3StreamInfo& info = decoder->info();
        if (c.bitrate > 0)
            EXPECT_EQ(info.bitrateKbps, c.bitrate) << c.what;
        else
            EXPECT_GT(info.bitrateKbps, 16) << c.what; // an average, whatever the encoder chose
        EXPECT_EQ(info.sampleRate, c.rate) << c.what;
        EXPECT_EQ(info.channels, c.channels) << c.what;
        // The whole seconds of the reported length must match the tone's length, while the exact
        // frame count decoded must equal lengthFrames.
        EXPECT_EQ(info.lengthMs() / 1000, static_cast<long long>(c.tone.seconds)) << c.what;
        const Decoded all = decodeAll(*decoder);
        EXPECT_EQ(all.frames, info.lengthFrames) << c.what;
        // Without gapless information the encoder's delay and padding stay in: up to two frames.
        EXPECT_NEAR(all.frames, c.tone.seconds * c.rate, 2 * 1152) << c.what;
    }
}

TEST(Mp3Decoder, SeeksToATime) {
    TempDir dir;
    makeMp3(dir.path(), "t.mp3", {.seconds = 3.0});
    const auto decoder = Mp3Decoder::open(dir / "t.mp3");
    ASSERT_TRUE(decoder);
    // After seeking to 2000 ms in a 3-second tone, about one second remains: 44100 frames, within
    // 50.
    ASSERT_TRUE(decoder->seekMs(2000));
    EXPECT_EQ(decoder->positionMs(), 2000);
    EXPECT_NEAR(decodeAll(*decoder).frames, 44100, 50);
    // A seek past the end succeeds and leaves the decoder at its end rather than failing.
    ASSERT_TRUE(decoder->seekMs(999999)); // past the end: at the end
    EXPECT_TRUE(decoder->atEnd());
}

TEST(Mp3Decoder, RefusesWhatIsNoMpegAudio) {
    TempDir dir;
    writeFile(dir / "fake.mp3", std::string(5000, 'x'));
    writeFile(dir / "empty.mp3", "");
    // Garbage bytes, an empty file and a missing file each fail to open, and each leaves an error
    // message.
    for (const char* name : {"fake.mp3", "empty.mp3", "missing.mp3"}) {
        std::string error;
        EXPECT_FALSE(Mp3Decoder::open(dir / name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(Mp3Decoder, TheFourthBandActsOnA1KHzTone) {
    if (!Mp3Decoder::canEqualise()) GTEST_SKIP() << "this libmpg123 was built without its equaliser";
    TempDir dir;
    makeMp3(dir.path(), "t.mp3", {.seconds = 2.0, .frequency = 1000, .amplitude = 0.25});
    // Each call opens the file anew, so gains from one case do not carry into the next. The peak
    // is counted only from frame 4410, a tenth of a second in.
    const auto levelWith = [&](int band, int value) {
        const auto decoder = Mp3Decoder::open(dir / "t.mp3");
        EqualiserValues values;
        values.fill(kEqualiserFlat);
        values[static_cast<size_t>(band)] = value;
        decoder->setBandGains(DecoderBandGains(values, 44100));
        return LevelOfPeak(decodeAll(*decoder, 4410).peak);
    };
    // Amplitude 0.25 sits at level 50 on the square-root scale; doubling it to 0.5 gives about
    // 70.7.
    EXPECT_NEAR(levelWith(3, kEqualiserFlat), 50, 4);    // a quarter of full scale
    EXPECT_NEAR(levelWith(3, kEqualiserMaximum), 70, 5); // twice as loud
    EXPECT_NEAR(levelWith(7, 0), 50, 4);                 // the 16 kHz band leaves it alone
}

TEST(Mp3Decoder, InfoTagsOfVersion1AndVersion2) {
    TempDir dir;
    const std::vector<std::string> tags = {"--tt", "Harbour Lights", "--ta", "The Quays",
                                           "--tl", "Night Ferries",  "--ty", "2003",
                                           "--tc", "First take",     "--tg", "Jazz"};
    struct Case {
        const char* what;
        std::vector<std::string> which;
    };
    // Each round encodes the same six fields, once as a version 1 tag only and once as a version 2
    // tag only, and expects the same message from both.
    for (const Case& c : {Case{"version 1", {"--id3v1-only"}}, Case{"version 2", {"--id3v2-only"}}}) {
        ToneOptions tone;
        tone.lameArguments = c.which;
        tone.lameArguments.insert(tone.lameArguments.end(), tags.begin(), tags.end());
        makeMp3(dir.path(), "t.mp3", tone);
        const auto decoder = Mp3Decoder::open(dir / "t.mp3");
        ASSERT_TRUE(decoder) << c.what;
        const auto tag = decoder->tag();
        ASSERT_TRUE(tag) << c.what;
        EXPECT_EQ(Id3Message(*tag), "Title: Harbour Lights\r\nArtist: The Quays\r\nAlbum: Night Ferries\r\n"
                                    "Year: 2003\r\nComment: First take\r\nMusic Style: Jazz")
            << c.what;
    }
    makeMp3(dir.path(), "plain.mp3", {});
    const auto plain = Mp3Decoder::open(dir / "plain.mp3");
    ASSERT_TRUE(plain);
    // Encoded with the default arguments and no tag fields, the file has no tag at all.
    EXPECT_FALSE(plain->tag());
}

// Numbers 0 to 125 have names, while 126 and above give an empty name. Text that is a number, bare
// or in parentheses, maps to its name, and text after the parentheses wins over the number. Spaces
// are trimmed, and an unknown number in parentheses is kept as it stands.
TEST(Id3Tag, StylesByNumberAndName) {
    EXPECT_EQ(Id3GenreName(0), "Blues");
    EXPECT_EQ(Id3GenreName(17), "Rock");
    EXPECT_EQ(Id3GenreName(125), "Dance Hall");
    EXPECT_EQ(Id3GenreName(126), "");
    EXPECT_EQ(Id3GenreName(255), "");
    EXPECT_EQ(Id3GenreFromText("(8)"), "Jazz");
    EXPECT_EQ(Id3GenreFromText("8"), "Jazz");
    EXPECT_EQ(Id3GenreFromText("(8)Cool Jazz"), "Cool Jazz");
    EXPECT_EQ(Id3GenreFromText(" Chillwave "), "Chillwave");
    EXPECT_EQ(Id3GenreFromText("(999)"), "(999)");
    // An empty tag still yields all six labels, each with an empty value.
    EXPECT_EQ(Id3Message({}), "Title: \r\nArtist: \r\nAlbum: \r\nYear: \r\nComment: \r\nMusic Style: ");
}
