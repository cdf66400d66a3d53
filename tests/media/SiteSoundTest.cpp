/*
 * Tests the sound a cardlinker plays on its own while it is shown. Each CardlinkerShown call
 * chooses whether to start, keep or stop the attachment named exactly "Site sound.mp3" or "Site
 * sound.wav". It is silent when site sounds are disabled, before start-up is complete, and while
 * music the user started is playing. The player's name changes, the ticker and the Temp folder
 * show that a sound that stops leaves nothing behind.
 */
#include "PlayerFixture.h"

#include "core/state/AppState.h"
#include "media/mp3/SiteSound.h"

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

class SiteSoundTest : public PlayerFixture {
protected:
    std::unique_ptr<SiteSound> site;

    void SetUp() override {
        PlayerFixture::SetUp();
        // Site sounds stay silent until start-up is marked complete, so the flag is set before any
        // test runs.
        appState().flags.startupComplete = true;
        makePlayer();
        // The site sound shares the player, settings, Temp folder and tracker with the fixture.
        site = std::make_unique<SiteSound>(*player, settings, temp, &tracker);
    }
    void TearDown() override {
        // The site sound is destroyed before the fixture destroys the player it refers to.
        site.reset();
        PlayerFixture::TearDown();
        appState().reset();
    }

    fs::path withSiteMp3(const std::string& name) {
        // Each such cardlinker holds a picture and a three-second MP3 under the site sound's exact
        // name.
        writeCardlinker(dir / name, {{"cover.jpg", "jpeg"},
                                     {"Site sound.mp3", makeMp3(dir.path(), "s.mp3", {.seconds = 3})}});
        return dir / name;
    }
};

TEST_F(SiteSoundTest, PlaysWhileItsCardlinkerIsShown) {
    // At half speed, the three-second sound takes six seconds, so it is still playing during the
    // checks that follow.
    speed = 0.5;
    const fs::path a = withSiteMp3("a.gif");
    const fs::path b = withSiteMp3("b.gif");
    // Differs from the site sound's name only in case, and is expected to be ignored.
    writeCardlinker(dir / "plain.gif", {{"site sound.mp3", "other case: not the site sound"}});

    site->CardlinkerShown(a);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
    EXPECT_EQ(player->playingMp3(), QStringLiteral("Site sound.mp3"));
    EXPECT_EQ(ticker, QStringLiteral("Site sound.mp3  "));
    EXPECT_TRUE(site->playing());
    // Showing the same cardlinker again must neither restart nor stop the sound.
    site->CardlinkerShown(a); // shown again: plays on
    EXPECT_TRUE(player->isPlaying());

    site->CardlinkerShown(b); // another cardlinker: its own sound from the start
    EXPECT_TRUE(site->playing());
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
    // The "x" between the two names shows that the first sound stopped before the second one
    // started.
    EXPECT_EQ(changes, (QStringList{"Site sound.mp3", "x", "Site sound.mp3"}));

    site->CardlinkerShown(dir / "plain.gif");
    EXPECT_FALSE(site->playing());
    EXPECT_EQ(player->playingMp3(), kNothingPlays);
    EXPECT_EQ(ticker, kDefaultTicker);
    // Waits two player steps to make sure nothing starts again late.
    QTest::qWait(2 * Mp3Player::kStepMs);
    EXPECT_EQ(player->playingMp3(), kNothingPlays);
    // Stopping also deleted the copy the sound was played from.
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(SiteSoundTest, SilentWhenDisabledOrBeforeStartUpIsComplete) {
    const fs::path a = withSiteMp3("a.gif");
    const fs::path b = withSiteMp3("b.gif");
    // Both blocking conditions are tried one at a time, with the other condition allowed each
    // time.
    settings.disableAllSiteSounds = "Yes";
    site->CardlinkerShown(a);
    settings.disableAllSiteSounds = "No";
    appState().flags.startupComplete = false;
    site->CardlinkerShown(b);
    QTest::qWait(3 * Mp3Player::kStepMs);
    // No track ever started, so the player reported no change at all.
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(site->playing());
}

TEST_F(SiteSoundTest, MusicTheUserStartedPlaysOnAcrossCardlinkers) {
    // The album's three-second track, at half speed, is still playing during the checks.
    speed = 0.5; // six seconds for the three-second track
    const fs::path album = makeAlbum();
    writeCardlinker(dir / "quiet.gif", {{"cover.jpg", "jpeg"}});
    const fs::path loud = withSiteMp3("loud.gif");
    player->PlayMenuTrack(album, 2);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
    site->CardlinkerShown(dir / "quiet.gif");
    // A site sound may start only when the player is idle, so the user's track goes on, and it is
    // the only one recorded.
    site->CardlinkerShown(loud); // its site sound does not cut in
    QTest::qWait(2 * Mp3Player::kStepMs);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(changes, QStringList{"03 Platform Nine.mp3"});
    EXPECT_FALSE(site->playing());
}

TEST_F(SiteSoundTest, ASiteWavIsCopiedOutAndCleanedUp) {
    // A short, real 16-bit WAV.
    std::string wav = "RIFF";
    // 8820 bytes of 16-bit mono samples at 44100 bytes per second last a fifth of a second.
    const std::string samples(8820, '\0');
    auto put = [&wav](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // Each field is written in little-endian order; the RIFF size counts the 36 header bytes after
    // it plus the data.
    put(36 + samples.size(), 4);
    wav += "WAVEfmt ";
    // The format chunk: size 16, PCM, one channel, 22050 Hz, 44100 bytes per second, 2 bytes per
    // frame, 16 bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(samples.size(), 4);
    wav += samples;
    writeCardlinker(dir / "w.gif", {{"Site sound.wav", wav}});
    writeCardlinker(dir / "quiet.gif", {{"cover.jpg", "jpeg"}});

    site->CardlinkerShown(dir / "w.gif");
    // Playing, it is named in the ticker; a machine without sound ends it at once.
    if (site->wavPlaying()) {
        EXPECT_EQ(ticker, QStringLiteral("Site sound.wav  "));
        EXPECT_TRUE(fs::exists(temp / "Site sound.wav"));
    }
    site->CardlinkerShown(dir / "quiet.gif");
    EXPECT_FALSE(site->wavPlaying());
    EXPECT_EQ(ticker, kDefaultTicker);
    EXPECT_FALSE(fs::exists(temp / "Site sound.wav"));
    // No temporary file is left in the tracker once the WAV stopped.
    EXPECT_TRUE(tracker.files().empty());
}
