#pragma once
// A player with its window on the offscreen platform, playing into a fast null output, with the
// ticker and the main window's visibility as plain values.

#include "Mp3Fixtures.h"

#include "core/Settings.h"
#include "core/TempFileTracker.h"
#include "media/mp3/Mp3Player.h"
#include "media/mp3/Mp3Window.h"
#include "support/TestFiles.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cl::test {

inline const QString kDefaultTicker = QStringLiteral(" CLICK TO PLAY : Night Ferries  ");

class PlayerFixture : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path temp = dir / "Temp";
    Settings settings;
    RecordedDialogs dialogs;
    TempFileTracker tracker;
    double speed = 8; // how much faster than heard the null output takes the samples
    QString ticker = kDefaultTicker;
    QStringList changes; // every value the playing MP3 took
    std::unique_ptr<Mp3Player> player;
    std::unique_ptr<Tmp3Form> window;

    void SetUp() override {
        std::filesystem::create_directories(temp);
        settings.useleftVU = settings.userightVU = "No";
    }
    void TearDown() override {
        window.reset();
        player.reset();
    }

    void makePlayer(bool mp3Capability = true) {
        player = std::make_unique<Mp3Player>(
            Mp3PlayerSetup{settings, temp, mp3Capability, dialogs,
                           [this] { return std::make_unique<NullPcmOutput>(speed); }, &tracker});
        player->hooks.mainWindowVisible = [] { return true; };
        player->hooks.tickerText = [this] { return ticker; };
        player->hooks.setTickerText = [this](const QString& text) { ticker = text; };
        QObject::connect(player.get(), &Mp3Player::playingMp3Changed,
                         [this](const QString& name) { changes << name; });
        window = std::make_unique<Tmp3Form>(*player);
    }

    // A cardlinker with tones of 1, 2 and 3 seconds as MP3 attachments, and a picture between them.
    std::filesystem::path makeAlbum(const std::string& name = "album.gif",
                                    std::vector<std::string> extraLame = {}) {
        std::vector<Attached> files;
        const char* titles[] = {"01 Harbour Lights.mp3", "02 Night Train.mp3", "03 Platform Nine.mp3"};
        for (int i = 0; i < 3; ++i) {
            ToneOptions tone{.seconds = i + 1.0, .frequency = 440.0 * (i + 1)};
            tone.lameArguments.insert(tone.lameArguments.end(), extraLame.begin(), extraLame.end());
            files.push_back({titles[i], makeMp3(dir.path(), "tone.mp3", tone)});
            if (i == 0) files.push_back({"cover.jpg", "not really a picture"});
        }
        writeCardlinker(dir / name, files);
        return dir / name;
    }

    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60000); }
    // The player went back to idle after `starts` tracks: each start followed by "x".
    bool waitForTracks(int starts) {
        return waitFor([&] { return changes.size() >= 2 * starts; });
    }
};

} // namespace cl::test
