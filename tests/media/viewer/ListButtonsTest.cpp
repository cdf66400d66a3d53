// The buttons under an attachment list for every kind of selection, and what a double click does.

#include "media/viewer/ListButtons.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

// One row of the selection table: the names selected, which MP3 and WAV play (the cases use "x"
// where nothing plays), whether the MP3 module is there, and the buttons expected for that state.
struct ButtonsCase {
    const char* what;
    QStringList selected;
    QString playingMp3 = QStringLiteral("x");
    QString playingWav = QStringLiteral("x");
    bool mp3Available = true;
    QString caption;
    bool view;
    bool single; // "Save As", "Run" and "Get Info"
    // The name whose type the list shows: the only name for one selection, the last name when all
    // selected names are of one kind (e.g. {"a.gif", "b.bmp"} gives "b.bmp"), and empty for a
    // mixed selection.
    QString typeShownFor;
};

class ListButtonsTest : public testing::TestWithParam<ButtonsCase> {};

// Every field of DecideListButtons is checked for each row; the proposed name for "Save As" must
// be the first selected name only when exactly one is selected, and empty otherwise.
TEST_P(ListButtonsTest, FollowTheSelection) {
    const ButtonsCase& c = GetParam();
    PlayingSounds playing;
    playing.mp3 = c.playingMp3;
    playing.wav = c.playingWav;
    playing.mp3Available = c.mp3Available;
    const ListButtons b = DecideListButtons(c.selected, playing);
    EXPECT_EQ(b.viewCaption, c.caption);
    EXPECT_EQ(b.viewEnabled, c.view);
    EXPECT_EQ(b.saveAsEnabled, c.single);
    EXPECT_EQ(b.runEnabled, c.single);
    EXPECT_EQ(b.getInfoEnabled, c.single);
    EXPECT_EQ(b.typeShownFor, c.typeShownFor);
    EXPECT_EQ(b.proposedName, c.single ? c.selected.front() : QString());
    // The hint follows from the caption alone: "Play" gives the play hint, "Stop" the stop hint,
    // and anything else the picture hint.
    const QString hint = c.caption == QLatin1String("Play") ? QStringLiteral("Play MP3 and WAV files")
                         : c.caption == QLatin1String("Stop")
                             ? QStringLiteral("Stop playing of MP3 and WAV files")
                             : QStringLiteral("View graphic attachments");
    EXPECT_EQ(b.viewHint, hint);
}

// From the rows: "View" is enabled for one picture or sound, or for several of one kind (pictures
// or MP3s), but not for two WAVs, for mixed kinds or for text; any sound in the selection turns
// the caption to "Play", except an MP3 without the module.
const ButtonsCase kCases[] = {
    {"nothing", {}, "x", "x", true, "View", false, false, ""},
    {"one picture", {"a.GIF"}, "x", "x", true, "View", true, true, "a.GIF"},
    {"one jpeg", {"b.jpeg"}, "x", "x", true, "View", true, true, "b.jpeg"},
    {"one text", {"notes.txt"}, "x", "x", true, "View", false, true, "notes.txt"},
    {"one executable", {"setup.EXE"}, "x", "x", true, "View", false, true, "setup.EXE"},
    {"an mp3", {"song.mp3"}, "x", "x", true, "Play", true, true, "song.mp3"},
    {"the mp3 that plays", {"song.mp3"}, "song.mp3", "x", true, "Stop", true, true, "song.mp3"},
    {"another mp3 than the one that plays",
     {"other.mp3"},
     "song.mp3",
     "x",
     true,
     "Play",
     true,
     true,
     "other.mp3"},
    {"the wav that plays", {"ding.wav"}, "x", "ding.wav", true, "Stop", true, true, "ding.wav"},
    {"an mp3 without the module", {"song.mp3"}, "x", "x", false, "View", false, true, "song.mp3"},
    {"two pictures", {"a.gif", "b.bmp"}, "x", "x", true, "View", true, false, "b.bmp"},
    {"two mp3s", {"one.mp3", "two.mp3"}, "x", "x", true, "Play", true, false, "two.mp3"},
    {"a picture and an mp3", {"a.gif", "one.mp3"}, "x", "x", true, "Play", false, false, ""},
    {"an mp3 and a wav", {"one.mp3", "ding.wav"}, "x", "x", true, "Play", false, false, ""},
    {"two wavs", {"ding.wav", "dong.wav"}, "x", "x", true, "Play", false, false, ""},
    {"a picture and a text", {"a.gif", "notes.txt"}, "x", "x", true, "View", false, false, ""},
    {"two texts", {"a.txt", "b.txt"}, "x", "x", true, "View", false, false, ""},
};

// Test names keep only the letters and digits of `what`, since gtest allows no spaces in them;
// e.g. "an mp3" becomes "anmp3". The names in the table must stay distinct after this.
INSTANTIATE_TEST_SUITE_P(Selections, ListButtonsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ButtonsCase>& testInfo) {
                             std::string name;
                             for (const char* p = testInfo.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// Rows before the first picture or sound are run one by one, then that row is viewed once and
// later rows are left alone: here "later.txt" (row 3) is neither run nor viewed. Without the MP3
// module an MP3 is run like any other file.
TEST(DoubleClickTest, RunsOtherFilesUntilAPictureOrSoundViewsOnce) {
    const PlayingSounds nothing;
    const DoubleClickPlan plan = PlanDoubleClick({"a.txt", "setup.exe", "pic.gif", "later.txt"}, nothing);
    EXPECT_EQ(plan.runRows, (std::vector<int>{0, 1}));
    EXPECT_TRUE(plan.view);

    const DoubleClickPlan onlyFiles = PlanDoubleClick({"a.txt", "b.zip"}, nothing);
    EXPECT_EQ(onlyFiles.runRows, (std::vector<int>{0, 1}));
    EXPECT_FALSE(onlyFiles.view);

    PlayingSounds noModule;
    noModule.mp3Available = false;
    EXPECT_EQ(PlanDoubleClick({"song.mp3"}, noModule).runRows, (std::vector<int>{0}));
}

} // namespace
} // namespace cl
