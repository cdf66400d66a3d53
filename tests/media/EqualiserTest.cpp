/*
 * Checks the equaliser from its numbers to its window: the decibel label of a band value, how
 * eight slider values become the 32 band gains handed to the decoder, a slider moved by keys whose
 * value reaches the settings, the apply callback and the saved file, and where the window opens
 * beside the browser.
 */
#include "media/mp3/Equaliser.h"
#include "media/mp3/EqualiserWindow.h"
#include "media/mp3/Mp3Placement.h"

#include "core/FileSecretStore.h"
#include "core/Settings.h"
#include "core/SettingsStore.h"
#include "support/TestFiles.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

TEST(Equaliser, BandTextsInDecibels) {
    struct Case {
        int band, value;
        const char* text;
    };
    // The cases pin the scale: 64 is 0 dB and each step is 0.625 dB, rounded to the nearest whole
    // decibel. So 4 gives -37.5, shown as -38, and 65 gives 0.625, shown as 1.
    const Case cases[] = {{3, 96, "1KHz : 20dB"},  {0, 0, "60Hz : -40dB"},  {7, 128, "16KHz : 40dB"},
                          {1, 64, "170Hz : 0dB"},  {2, 1, "500Hz : -39dB"}, {4, 4, "3KHz : -38dB"},
                          {5, 124, "6KHz : 38dB"}, {6, 65, "12KHz : 1dB"}};
    for (const Case& c : cases)
        EXPECT_EQ(EqualiserBandText(c.band, c.value).toStdString(), c.text);
}

TEST(Equaliser, TheDecoderBandsFollowTheBandsThatCoverThem) {
    EqualiserValues values;
    values.fill(kEqualiserFlat);
    for (double gain : DecoderBandGains(values, 44100))
        EXPECT_DOUBLE_EQ(gain, 1.0);

    // At 44.1 kHz each decoder band is 689 Hz wide: the second (689..1378 Hz) lies almost wholly
    // in the 1 kHz band, the first mixes the three lowest bands, the last lies in the 16 kHz band.
    values[3] = 128;
    // Within what is checked, the maximum value 128 nearly doubles the gain of a decoder band it
    // covers, and 0 silences it. Decoder bands 0 and 31 stay at 1.0 because the 1 kHz band does
    // not reach them.
    auto gains = DecoderBandGains(values, 44100);
    EXPECT_GT(gains[1], 1.9);
    EXPECT_DOUBLE_EQ(gains[0], 1.0);
    EXPECT_DOUBLE_EQ(gains[31], 1.0);
    values.fill(kEqualiserFlat);
    values[0] = values[1] = values[2] = 0;
    gains = DecoderBandGains(values, 44100);
    // Only an upper bound is checked here. The last decoder band, which lies wholly within the 16
    // kHz band, must reach exactly 0.0.
    EXPECT_LT(gains[0], 0.05);
    values.fill(kEqualiserFlat);
    values[7] = 0;
    EXPECT_DOUBLE_EQ(DecoderBandGains(values, 44100)[31], 0.0);
}

TEST(Equaliser, AMovedSliderShowsItsGainAndIsSavedWithTheSettings) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Settings");
    DataFolders folders;
    folders.SettingsFolder = dir / "Settings/";
    folders.CollectionsRoot = dir / "Cardlinkers/Collections/";
    SettingsStore store(std::make_shared<FileSecretStore>(dir / "key"));
    store.LoadSettings(folders, {1024, 768});

    // The apply callback records every array the equaliser pushes, so the test can see what a
    // slider move sends.
    Equaliser equaliser(store.settings());
    std::vector<EqualiserValues> applied;
    equaliser.apply = [&](const EqualiserValues& v) { applied.push_back(v); };
    EqualiserWindow window(equaliser, store.settings());
    window.open({100, 100});
    QSlider* fourth = window.bandSlider(3);
    ASSERT_EQ(fourth->value(), 64);
    fourth->setFocus();
    // Thirty-two Up presses move the slider from 64 to 96, one value per press, which the label
    // reads as 20 dB.
    for (int i = 0; i < 32; ++i)
        QTest::keyClick(fourth, Qt::Key_Up);

    EXPECT_EQ(fourth->value(), 96);
    EXPECT_EQ(window.bandText()->text().toStdString(), "1KHz : 20dB");
    // The setting changes as the slider moves, before any save, and the array applied keeps the
    // untouched bands at 64.
    EXPECT_EQ(store.settings().EQvalue3, 96);
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back()[3], 96);
    EXPECT_EQ(applied.back()[2], 64);

    // Closing the window stores its left edge in EQLeft, and the reread store shows that the
    // values and the position reach the file.
    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(store.settings().EQLeft, window.pos().x());
    ASSERT_TRUE(store.SaveAllSettings());
    SettingsStore reread(std::make_shared<FileSecretStore>(dir / "key"));
    reread.LoadSettings(folders, {1024, 768});
    EXPECT_EQ(reread.settings().EQvalue3, 96);
    EXPECT_EQ(reread.settings().EQvalue0, 64);
    EXPECT_EQ(reread.settings().EQLeft, store.settings().EQLeft);

    // Opened again, the sliders stand at the saved values.
    EqualiserWindow again(equaliser, reread.settings());
    again.open({0, 0});
    EXPECT_EQ(again.bandSlider(3)->value(), 96);
}

TEST(Equaliser, WindowPosition) {
    const QRect browser(200, 100, 602, 320);
    struct Case {
        int top, left, logoOffset, screenWidth;
        QPoint expected;
    };
    // The arguments go top then left, but the expected point is (x, y): the third case passes top
    // 50 and left 700 and expects (700, 50). The browser spans x from 200 to 801, so its right
    // edge plus one, 802, less 100 gives 702.
    const Case cases[] = {
        {0, 0, 0, 1280, {260, 380}},    // never placed: beside the browser window's picture
        {0, 0, -53, 1280, {260, 327}},  // the logo strip hidden
        {50, 700, 0, 1280, {700, 50}},  // where the user left it
        {50, 1275, 0, 1280, {702, 50}}, // off the right of the screen: the browser's right edge less 100
    };
    for (const Case& c : cases)
        EXPECT_EQ(EqualiserPosition(c.top, c.left, browser, c.logoOffset, c.screenWidth), c.expected);
}
