/*
 * Drives the channel configuration dialog over a real channel file written to a temporary settings
 * folder. Each test builds TremoteForm with that folder and one collection name, then reads or
 * edits its widgets through nameEdit, members and addBox. Tests that click OK read the file back
 * with ReadChannelDefinitions or IniFile to see what was written. SetUp's file is the shared
 * starting state: channel 1 holds two collections, channel 2 holds Sport, and channel 0 is named
 * Last with none.
 */
#include "RemoteFixture.h"

#include "base/IniFile.h"
#include "remote/config/RemoteConfigureDialog.h"

namespace cl::test {
namespace {

class ChannelDialogTest : public ::testing::Test {
protected:
    TempDir home;
    std::filesystem::path settingsFolder = home / "Settings";

    void SetUp() override {
        std::filesystem::create_directories(settingsFolder);
        ChannelDefinitions channels;
        // Collections are stored as given; the backslash in Papers\\Weekly is expected back
        // unchanged after OK.
        channels[channelIndex(1)] = {"News", {"Daily", "Papers\\Weekly"}};
        channels[channelIndex(2)] = {"Sport", {"Sport"}};
        channels[channelIndex(0)] = {"Last", {}};
        // A fatal failure in SetUp skips the test body, so no test runs over a missing or
        // half-written file.
        ASSERT_TRUE(WriteChannelDefinitions(settingsFolder, channels));
    }
    // Typed key by key, non-Latin letters too.
    static void typeText(QWidget* widget, const QString& text) {
        // Each character goes as its own key event with Qt::Key_unknown and the character as the
        // event text, so the edit inserts exactly that text, Cyrillic letters and the | and ]
        // characters included.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Reads the file anew each call, so it shows only what the dialog wrote, not the dialog's own
    // state.
    ChannelDefinitions saved() const { return ReadChannelDefinitions(settingsFolder); }
    void tick(TremoteConfigureForm& dialog, int number) {
        // Clicks six pixels in from the box's left edge at half its height rather than at its
        // centre, so the press lands at the same place whatever the caption's width.
        QTest::mouseClick(dialog.addBox(number), Qt::LeftButton, {},
                          QPoint(6, dialog.addBox(number)->height() / 2));
    }
};

TEST_F(ChannelDialogTest, ShowsTheNamesAndMembersOfEveryChannel) {
    // No channel holds this collection, so the dialog here only shows what it read.
    TremoteConfigureForm dialog(settingsFolder, QStringLiteral("Travel\\Europe"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("remoteConfigureForm"));
    EXPECT_EQ(dialog.nameEdit(1)->text(), QStringLiteral("News"));
    EXPECT_EQ(dialog.nameEdit(0)->text(), QStringLiteral("Last"));
    // Channel 5 is absent from the file, so its edit and its member list show empty text.
    EXPECT_EQ(dialog.nameEdit(5)->text(), QString());
    EXPECT_EQ(dialog.members(1)->count(), 2);
    EXPECT_EQ(dialog.members(1)->currentText(), QStringLiteral("Daily"));
    EXPECT_EQ(dialog.members(5)->currentText(), QString());
    EXPECT_EQ(dialog.addBox(7)->text(), QStringLiteral("Add to this channel (7)"));
    EXPECT_EQ(dialog.nameEdit(3)->toolTip(), QStringLiteral("Name of Channel 3. Edit name if you wish"));
}

// The dialog has a fixed size; no caption may run past its edge or be cut by its own box.
TEST_F(ChannelDialogTest, EveryCaptionShowsWholeInsideTheDialog) {
    TremoteConfigureForm dialog(settingsFolder, QStringLiteral("Sport"));
    dialog.show();
    int captions = 0;
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(child);
        const auto* box = qobject_cast<const QCheckBox*>(child);
        // Only labels and check boxes count as captions; other widgets give an empty text and are
        // skipped, as are labels without text.
        const QString text = label ? label->text() : box ? box->text() : QString();
        if (text.isEmpty()) continue;
        ++captions;
        // A width below the size hint means the caption is cut inside its own widget; the next
        // check catches one running past the dialog, since right() is the last pixel column, at
        // most width - 1.
        EXPECT_GE(child->width(), child->sizeHint().width()) << text.toStdString();
        EXPECT_LE(child->geometry().right(), dialog.width() - 1) << text.toStdString();
    }
    // 1 + 3 + 10 + 10 = 24, so a caption hidden, lost or added also fails here.
    EXPECT_EQ(captions, 1 + 3 + 10 + 10); // heading, column heads, row captions, tick boxes
    EXPECT_EQ(dialog.size(), TremoteConfigureForm::kClientSize);
    EXPECT_GT(dialog.members(1)->width(), 100);
}

TEST_F(ChannelDialogTest, ALongNameShowsFromItsBeginning) {
    ChannelDefinitions channels = ReadChannelDefinitions(settingsFolder);
    // 10 + 300 + 4 = 314 characters, the length checked below, so the edit must hold the name
    // uncut.
    channels[channelIndex(4)].name = "Beginning " + std::string(300, 'x') + " end";
    ASSERT_TRUE(WriteChannelDefinitions(settingsFolder, channels));
    TremoteConfigureForm dialog(settingsFolder, QString());
    dialog.show();
    // A cursor at 0 means the edit shows the start of the text, not its end.
    EXPECT_EQ(dialog.nameEdit(4)->cursorPosition(), 0);
    EXPECT_EQ(dialog.nameEdit(4)->text().size(), 314);
}

TEST_F(ChannelDialogTest, OkAddsTheCollectionToTheTickedChannelsOnceAndTakesTheEditedNames) {
    TremoteConfigureForm dialog(settingsFolder, QStringLiteral("Sport"));
    std::vector<std::pair<int, QString>> renames;
    // Records each change as it is typed, before OK is pressed.
    dialog.renamed = [&renames](int number, const QString& name) { renames.emplace_back(number, name); };
    dialog.show();
    // The expectation below shows that ticking a channel that already holds the collection adds no
    // duplicate.
    tick(dialog, 2); // already a member there
    tick(dialog, 0);
    dialog.nameEdit(1)->selectAll();
    typeText(dialog.nameEdit(1), QStringLiteral("|x|x| ] Новости"));
    dialog.nameEdit(0)->selectAll();
    // Deleting the whole name reports channel 0 with an empty name through renamed, checked next.
    QTest::keyClick(dialog.nameEdit(0), Qt::Key_Delete);
    ASSERT_FALSE(renames.empty());
    EXPECT_EQ(renames.back(), std::make_pair(0, QString()));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

    const ChannelDefinitions channels = saved();
    EXPECT_EQ(channels[channelIndex(2)].collections, std::vector<std::string>{"Sport"});
    EXPECT_EQ(channels[channelIndex(0)].collections, std::vector<std::string>{"Sport"});
    // Channel 1 was not ticked, so its collections stay as SetUp wrote them, in order.
    EXPECT_EQ(channels[channelIndex(1)].collections, (std::vector<std::string>{"Daily", "Papers\\Weekly"}));
    EXPECT_EQ(channels[channelIndex(1)].name, "|x|x| ] Новости");
    EXPECT_EQ(channels[channelIndex(0)].name, "");
    // An emptied name is stored as the text empty under remoteChannel0, while
    // ReadChannelDefinitions gives it back as an empty name.
    EXPECT_EQ(
        IniFile(settingsFolder / kAutoSurfFileName).readString(kRemoteChannelsSection, "remoteChannel0"),
        "empty");
}

TEST_F(ChannelDialogTest, ClosingWithoutOkKeepsTheFile) {
    // The raw bytes are compared, so a tick and a typed name without OK must leave the file
    // exactly as it was.
    const std::string before = readFile(settingsFolder / kAutoSurfFileName);
    TremoteConfigureForm dialog(settingsFolder, QStringLiteral("Travel"));
    dialog.show();
    tick(dialog, 4);
    QTest::keyClicks(dialog.nameEdit(4), QStringLiteral("Changed"));
    dialog.close();
    EXPECT_EQ(readFile(settingsFolder / kAutoSurfFileName), before);
}

TEST_F(ChannelDialogTest, AnUnreadableFileGivesEmptyChannelsAndOkWritesAWholeNewOne) {
    // The length argument keeps all five bytes, including the embedded null that the
    // single-argument string constructor would stop at.
    writeFile(settingsFolder / kAutoSurfFileName, std::string("\0\xff[[[", 5));
    TremoteConfigureForm dialog(settingsFolder, QStringLiteral("Travel"));
    dialog.show();
    EXPECT_EQ(dialog.nameEdit(1)->text(), QString());
    tick(dialog, 9);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    const ChannelDefinitions channels = saved();
    EXPECT_EQ(channels[channelIndex(9)].collections, std::vector<std::string>{"Travel"});
    const IniFile ini(settingsFolder / kAutoSurfFileName);
    // Ten keys means OK wrote an entry for every channel, not only the ticked channel 9.
    EXPECT_EQ(ini.keys(kRemoteChannelsSection).size(), 10u);
}

} // namespace
} // namespace cl::test
