/*
 * Drives the MP3 player through its window as a user would and checks what it shows, plays and
 * leaves behind. Covered are an album played to the end or looped, the transport buttons and keys,
 * the position slider, the info tag, jumping by menu, a file from disk, failures that stop
 * playback with one message, and the screen saver. Several tests wait a few kStepMs after the
 * expected event to check that nothing more happens.
 */
#include "PlayerFixture.h"

#include "media/mp3/Id3Tag.h"
#include "media/mp3/Mp3Messages.h"
#include "media/mp3/ScreenSaverEvents.h"

#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

// What the window showed as a track started.
struct TrackStart {
    // Readouts and window state captured once a track has started, compared track by track after
    // playback.
    QString name, totalTime, bitrate, frequency, elapsed, ticker;
    bool windowShown = false;
    int sliderMaximum = -1;
    bool sliderEnabled = false;
    bool copyInTemp = false;
};

// Builds the same style option the slider paints with and asks its style where the handle is, so a
// mouse press lands on the handle whatever style and size are in use.
QPoint sliderHandleCentre(QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.subControls = QStyle::SC_All;
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
}

} // namespace

class Mp3PlayerTest : public PlayerFixture {
protected:
    // Every start recorded, in order, together with the largest levels seen on the signal and on
    // the window's left meter.
    std::vector<TrackStart> starts;
    int loudestLeft = 0;
    int loudestRight = 0;
    int loudestShownLeft = 0;

    void recordStarts() {
        QObject::connect(player.get(), &Mp3Player::playingMp3Changed, [this](const QString& name) {
            // The change to kNothingPlays, sent as a track stops, does not count as a start.
            if (name == kNothingPlays) return;
            // Once the start has run its course.
            QTimer::singleShot(0, [this, name] {
                starts.push_back({name, window->totalTimeReadout()->text(), window->bitrateReadout()->text(),
                                  window->frequencyReadout()->text(), window->elapsedReadout()->text(),
                                  ticker, window->isVisible(), window->positionSlider()->maximum(),
                                  window->positionSlider()->isEnabled(),
                                  fs::exists(temp / name.toStdString())});
            });
        });
        QObject::connect(player.get(), &Mp3Player::levelsChanged, [this](int left, int right) {
            loudestLeft = std::max(loudestLeft, left);
            loudestRight = std::max(loudestRight, right);
            // This reads the window's meter inside the same signal, so it equals the signal's
            // level only if the window has already taken each level by the time this slot runs.
            loudestShownLeft = std::max(loudestShownLeft, window->leftMeter()->level());
        });
    }
};

TEST_F(Mp3PlayerTest, AnAlbumPlaysThroughToTheEnd) {
    makePlayer();
    recordStarts();
    const fs::path album = makeAlbum();
    player->PlayWholeAlbum(album);
    // The album has three tracks of one, two and three seconds, so the slider maximum and the
    // total time of track i + 1 are both i + 1 seconds.
    ASSERT_TRUE(waitForTracks(3));
    QTest::qWait(2 * Mp3Player::kStepMs); // nothing follows the last track

    // Each start is followed by "x", recorded as that track stops.
    EXPECT_EQ(changes, (QStringList{"01 Harbour Lights.mp3", "x", "02 Night Train.mp3", "x",
                                    "03 Platform Nine.mp3", "x"}));
    ASSERT_EQ(starts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TrackStart& s = starts[static_cast<size_t>(i)];
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_TRUE(s.windowShown);
        EXPECT_TRUE(s.copyInTemp);
        EXPECT_EQ(s.totalTime, TrackTimeText(i + 1));
        EXPECT_EQ(s.bitrate, QStringLiteral("128 Kbits"));
        EXPECT_EQ(s.frequency, QStringLiteral("44 Khz"));
        EXPECT_EQ(s.elapsed, QStringLiteral("00:00"));
        EXPECT_EQ(s.sliderMaximum, i + 1);
        EXPECT_TRUE(s.sliderEnabled);
        // The ticker shows the track name followed by two spaces.
        EXPECT_EQ(s.ticker, s.name + QStringLiteral("  "));
    }
    // Half-scale tones: a level of 70 on both meters, shown in the window's meters too.
    EXPECT_NEAR(loudestLeft, 70, 3);
    EXPECT_NEAR(loudestRight, 70, 3);
    EXPECT_EQ(loudestShownLeft, loudestLeft);

    // After the last track the player tears everything down: the window is hidden, there is no
    // engine, the slider is disabled and the meters read zero. The ticker is back to its default,
    // Temp holds no copies, the tracker is empty and the album playlist is cleared.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(player->playingMp3(), kNothingPlays);
    EXPECT_FALSE(player->engine());
    EXPECT_FALSE(window->positionSlider()->isEnabled());
    EXPECT_EQ(window->leftMeter()->level(), 0);
    EXPECT_EQ(window->rightMeter()->level(), 0);
    EXPECT_EQ(ticker, kDefaultTicker);
    EXPECT_TRUE(mp3FilesIn(temp).empty());
    EXPECT_TRUE(tracker.files().empty());
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(" / ").toStdString();
    EXPECT_FALSE(player->playlist().album());
}

TEST_F(Mp3PlayerTest, LoopPlaysTheAlbumAgainUntilItIsSwitchedOff) {
    makePlayer();
    const fs::path album = makeAlbum();
    player->ToggleLoop();
    player->PlayWholeAlbum(album);
    // Switched off while the first track plays for the second time: the round is finished.
    QObject::connect(player.get(), &Mp3Player::playingMp3Changed, [this](const QString&) {
        // Seven changes means the first track has just started again: 01, x, 02, x, 03, x, 01.
        if (changes.size() == 7) player->ToggleLoop();
    });
    // Loop was switched off during the second round, which still plays to its end, so six tracks
    // start and no seventh.
    ASSERT_TRUE(waitForTracks(6));
    QTest::qWait(2 * Mp3Player::kStepMs);
    QStringList names;
    // Only the two-digit number of each start is compared, and the stop entries are left out.
    for (const QString& c : changes)
        if (c != kNothingPlays) names << c.left(2);
    EXPECT_EQ(names, (QStringList{"01", "02", "03", "01", "02", "03"}));
    EXPECT_FALSE(player->loop());
    EXPECT_EQ(player->playingMp3(), kNothingPlays);
}

TEST_F(Mp3PlayerTest, ThePlayerButtons) {
    speed = 0.25; // slower than heard, so that the buttons act on a track that still plays
    makePlayer();
    const fs::path album = makeAlbum();
    player->PlayWholeAlbum(album);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));

    // Pausing drops the meters to zero at once.
    QTest::mouseClick(window->pauseButton(), Qt::LeftButton);
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(window->leftMeter()->level(), 0);
    QTest::mouseClick(window->playButton(), Qt::LeftButton);
    EXPECT_TRUE(player->isPlaying());
    QTest::mouseClick(window->pauseButton(), Qt::LeftButton);
    QTest::mouseClick(window->pauseButton(), Qt::LeftButton); // pressed again: plays on
    EXPECT_TRUE(player->isPlaying());
    // Space pauses and plays on as well.
    window->activateWindow();
    // Key presses reach the window only once it is the active window, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_TRUE(player->isPaused());
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_TRUE(player->isPlaying());

    // "Next" moves the slider to its end, and the end watch starts the next track.
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    // The first track's stop is recorded between the two tracks, so the changes read 01, x, 02.
    ASSERT_TRUE(waitFor([&] { return player->playingMp3() == QStringLiteral("02 Night Train.mp3"); }));
    EXPECT_EQ(changes, (QStringList{"01 Harbour Lights.mp3", "x", "02 Night Train.mp3"}));

    // Stop ends the album at once rather than moving on. Nothing plays, the window hides, the
    // playlist drops the album and the copies leave Temp.
    QTest::mouseClick(window->stopButton(), Qt::LeftButton);
    EXPECT_EQ(player->playingMp3(), kNothingPlays);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(player->playlist().album());
    EXPECT_TRUE(mp3FilesIn(temp).empty());
    EXPECT_EQ(ticker, kDefaultTicker);
    QTest::qWait(3 * Mp3Player::kStepMs);
    // Four changes: 01, x, 02 and the stop. No track starts after it.
    EXPECT_EQ(changes.size(), 4); // nothing more started
}

TEST_F(Mp3PlayerTest, NextOnTheLastTrackEndsPlayback) {
    speed = 0.5;
    makePlayer();
    const fs::path album = makeAlbum();
    // The track index counts from zero, so 2 picks the third, three-second track.
    player->PlayMenuTrack(album, 2);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
    EXPECT_EQ(player->playingMp3(), QStringLiteral("03 Platform Nine.mp3"));
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    // Next on the last track ends the playlist, with one stop and nothing after it.
    ASSERT_TRUE(waitForTracks(1));
    QTest::qWait(2 * Mp3Player::kStepMs);
    EXPECT_EQ(changes, (QStringList{"03 Platform Nine.mp3", "x"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->elapsedReadout()->text(), QStringLiteral("00:03")); // the total time, at the end
}

TEST_F(Mp3PlayerTest, TheSliderFollowsThePlayAndMovesIt) {
    speed = 0.5;
    makePlayer();
    const fs::path album = makeAlbum();
    player->PlayMenuTrack(album, 2); // three seconds
    QSlider* slider = window->positionSlider();
    // Waits for the slider to reach one second, so that dragging it back to the start is a real
    // move.
    ASSERT_TRUE(waitFor([&] { return slider->value() >= 1; }));
    EXPECT_EQ(window->elapsedReadout()->text(), TrackTimeText(slider->value()));
    EXPECT_EQ(slider->maximum(), 3);

    // Holding the handle pauses; letting it go at the start plays from there.
    const QPoint handle = sliderHandleCentre(*slider);
    // The press pauses playback and marks a drag. Releasing near the left end sets the value to 0,
    // and playback resumes from under 900 ms.
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    EXPECT_TRUE(player->isPaused());
    EXPECT_TRUE(player->dragging());
    QTest::mouseMove(slider, QPoint(2, handle.y()));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(2, handle.y()));
    EXPECT_FALSE(player->dragging());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(window->elapsedReadout()->text(), QStringLiteral("00:00"));
    EXPECT_LT(player->engine()->positionMs(), 900);

    // Keys move it at once.
    slider->setFocus();
    // A key step is one second, and the engine has already sought when the key press returns.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_GE(player->engine()->positionMs(), 1000);
    EXPECT_EQ(window->elapsedReadout()->text(), QStringLiteral("00:01"));
}

TEST_F(Mp3PlayerTest, IdShowsTheInfoTag) {
    speed = 0.25;
    makePlayer();
    const fs::path tagged =
        makeAlbum("tagged.gif", {"--id3v1-only", "--tt", "Night Train", "--ta", "The Quays", "--tg", "Jazz"});
    // The tag is version 1 only, with title, artist and genre, so album, year and comment come out
    // empty.
    player->PlayWholeAlbum(tagged);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
    QTest::mouseClick(window->idButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(
        dialogs.texts[0].toStdString(),
        "Title: Night Train\r\nArtist: The Quays\r\nAlbum: \r\nYear: \r\nComment: \r\nMusic Style: Jazz");
    // The tag text is shown left aligned.
    EXPECT_EQ(dialogs.alignments[0], Alignment::Left);
    QTest::mouseClick(window->stopButton(), Qt::LeftButton);

    // A file encoded with no tag arguments has no tag, so Id shows kNoInfoTagMessage instead.
    const fs::path plain = makeAlbum("plain.gif");
    player->PlayWholeAlbum(plain);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
    QTest::mouseClick(window->idButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_EQ(dialogs.texts[1].toStdString(), kNoInfoTagMessage);
}

TEST_F(Mp3PlayerTest, AMenuTrackJumpsWithinTheAlbumThatPlays) {
    speed = 0.5;
    makePlayer();
    const fs::path album = makeAlbum();
    player->PlayWholeAlbum(album);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
    // The speed is raised to 8 so the rest of the album plays through quickly.
    speed = 8;
    // Index 1 is the second track of the same album. Playback jumps to it, keeps the album
    // playlist and goes on to track three, without starting track two twice.
    player->PlayMenuTrack(album, 1);
    EXPECT_TRUE(player->playlist().album());
    ASSERT_TRUE(waitForTracks(3));
    QTest::qWait(2 * Mp3Player::kStepMs);
    EXPECT_EQ(changes, (QStringList{"01 Harbour Lights.mp3", "x", "02 Night Train.mp3", "x",
                                    "03 Platform Nine.mp3", "x"}));
}

TEST_F(Mp3PlayerTest, ADiskFileFromTheEditorPlaysFromACopy) {
    makePlayer();
    // The name holds non-ASCII letters and a bar, the character the attachment index uses to
    // separate its columns.
    makeMp3(dir.path(), "Unsaved ünïcode | song.mp3", {});
    const fs::path original = dir / "Unsaved ünïcode | song.mp3";
    player->StartPlaylist({Mp3Playlist::diskFileEntry(original)}, {});
    ASSERT_TRUE(waitForTracks(1));
    EXPECT_EQ(changes.front(), QStringLiteral("Unsaved ünïcode | song.mp3"));
    // The original on disk is left in place, and Temp holds no MP3 copy afterwards.
    EXPECT_TRUE(fs::exists(original));
    EXPECT_TRUE(mp3FilesIn(temp).empty());
}

TEST_F(Mp3PlayerTest, WhatCannotPlayIsSaidAndLeavesNothingBehind) {
    makePlayer();
    const std::string tone = makeMp3(dir.path(), "tone.mp3", {});
    const std::string longName = std::string(10000, 'n') + ".mp3";
    // Index rows 0 to 4 hold, in order: a name with a folder part, a WAV, bytes that are not MPEG
    // audio, a good tone, and a tone under a 10000-character name.
    writeCardlinker(dir / "odd.gif", {{"../evil.mp3", tone},
                                      {"song.wav", "RIFF....WAVEfmt "},
                                      {"broken.mp3", std::string(3000, '\x55')},
                                      {"good.mp3", tone},
                                      {longName, tone}});
    // An index that promises more bytes than the file has.
    std::string damaged = readFile(dir / "odd.gif");
    // Cutting tone.size() removes the long-named file's data. Cutting another half tone ends the
    // file halfway through good.mp3, whose index row still promises the whole tone.
    damaged.resize(damaged.size() - tone.size() - tone.size() / 2); // into the data of good.mp3
    writeFile(dir / "damaged.gif", damaged);

    // The no-decoder message names the copy in Temp, so that file is written before the decoder is
    // looked for. The check that Temp is empty shows it is removed again.
    const QString tempPath = QString::fromStdString((temp / "song.wav").string());
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        fs::path source;
        QString message;
    };
    const Case cases[] = {
        {"a folder in the name",
         {Mp3Playlist::attachmentEntry("../evil.mp3", 0)},
         dir / "odd.gif",
         mp3text::unsafeName(QStringLiteral("../evil.mp3"))},
        {"no decoder",
         {Mp3Playlist::attachmentEntry("song.wav", 1)},
         dir / "odd.gif",
         mp3text::noDecoder(tempPath)},
        {"not MPEG audio",
         {Mp3Playlist::attachmentEntry("broken.mp3", 2)},
         dir / "odd.gif",
         mp3text::unreadable(QStringLiteral("broken.mp3"))},
        {"a row the index does not have",
         {Mp3Playlist::attachmentEntry("gone.mp3", 7)},
         dir / "odd.gif",
         mp3text::cannotFind(QStringLiteral("gone.mp3"))},
        {"a missing disk file",
         {Mp3Playlist::diskFileEntry(dir / "nowhere.mp3")},
         {},
         mp3text::cannotFind(QString::fromStdString((dir / "nowhere.mp3").string()))},
        {"data past the end of the file",
         {Mp3Playlist::attachmentEntry("good.mp3", 3)},
         dir / "damaged.gif",
         mp3text::cannotCopy(QStringLiteral("good.mp3"), QString::fromStdString(temp.string()))},
    };
    // Each case clears the recorded texts and changes and starts a fresh playlist. Exactly one
    // message and an empty Temp are required.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.texts.clear();
        changes.clear();
        // The failing track comes first; the good one after it must not play.
        std::vector<std::string> entries = c.entries;
        // good.mp3 comes after the failing entry and must not play, because the first failure ends
        // the playlist.
        entries.push_back(Mp3Playlist::attachmentEntry("good.mp3", 3));
        player->StartPlaylist(entries, c.source);
        ASSERT_TRUE(waitFor([&] { return !dialogs.texts.isEmpty(); }));
        // Waiting two more steps catches any track that would start after the message.
        QTest::qWait(2 * Mp3Player::kStepMs);
        EXPECT_EQ(dialogs.texts, QStringList{c.message});
        EXPECT_TRUE(changes.isEmpty() || changes.back() == kNothingPlays);
        EXPECT_EQ(player->playingMp3(), kNothingPlays);
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(fs::is_empty(temp)) << "left in Temp: " << fs::directory_iterator(temp)->path();
        EXPECT_EQ(ticker, kDefaultTicker);
    }
    // The name with a folder part is refused without anything being written above Temp.
    EXPECT_FALSE(fs::exists(dir / "evil.mp3"));
}

TEST_F(Mp3PlayerTest, AnAlbumWithoutMp3Files) {
    makePlayer();
    // Attachments that are not .mp3 files, even a text listing MP3 names, give no track.
    writeCardlinker(dir / "pictures.gif", {{"cover.jpg", "jpeg"}, {"mp3 list.txt", "a.mp3, b.mp3"}});
    player->PlayWholeAlbum(dir / "pictures.gif");
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Could not find any MP3 files in this Cardlinker!")});
    // Auto Surf shows no message.
    player->hooks.autoSurfRunning = [] { return true; };
    player->PlayWholeAlbum(dir / "pictures.gif");
    EXPECT_EQ(dialogs.texts.size(), 1);
}

TEST_F(Mp3PlayerTest, WithoutTheModuleNothingPlays) {
    // With makePlayer(false), both ways of starting play do nothing, show no message and copy
    // nothing into Temp.
    makePlayer(false);
    const fs::path album = makeAlbum();
    player->PlayWholeAlbum(album);
    player->StartPlaylist({Mp3Playlist::attachmentEntry("01 Harbour Lights.mp3", 0)}, album);
    QTest::qWait(3 * Mp3Player::kStepMs);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(Mp3PlayerTest, TheScreenSaverPausesAndResumes) {
    speed = 0.5;
    makePlayer();
    ScreenSaverEvents saver;
    player->watchScreenSaver(saver);
    const fs::path album = makeAlbum();
    // With "Yes" the saver pauses playback, and with "No" playback runs on. In both cases play is
    // running after the saver ends.
    for (const char* setting : {"Yes", "No"}) {
        SCOPED_TRACE(setting);
        settings.pauseOnScreenSaver = setting;
        player->PlayMenuTrack(album, 2);
        ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
        emit saver.saverStarted();
        EXPECT_EQ(player->isPaused(), isYes(setting));
        emit saver.saverEnded();
        EXPECT_TRUE(player->isPlaying());
        player->StopButton();
    }
    // Paused by the user, the end of the saver does not start it.
    settings.pauseOnScreenSaver = "Yes";
    player->PlayMenuTrack(album, 2);
    ASSERT_TRUE(waitFor([&] { return player->isPlaying(); }));
    // A pause by the user stays in place, even though the saver starts and ends with the setting
    // at Yes.
    player->PauseButton();
    emit saver.saverStarted();
    emit saver.saverEnded();
    EXPECT_TRUE(player->isPaused());
}

// Minutes are not limited to two digits, so 6000 seconds shows as 100:00. The frequency is cut to
// whole kHz, so 22050 shows as 22.
TEST(Mp3Readouts, Texts) {
    EXPECT_EQ(TrackTimeText(185).toStdString(), "03:05");
    EXPECT_EQ(TrackTimeText(0).toStdString(), "00:00");
    EXPECT_EQ(TrackTimeText(59).toStdString(), "00:59");
    EXPECT_EQ(TrackTimeText(6000).toStdString(), "100:00");
    EXPECT_EQ(BitrateText(128).toStdString(), "128 Kbits");
    EXPECT_EQ(FrequencyText(44100).toStdString(), "44 Khz");
    EXPECT_EQ(FrequencyText(22050).toStdString(), "22 Khz");
}
