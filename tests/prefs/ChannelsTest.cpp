/*
 * Tests the channel definitions of the auto-surf preferences: how WriteChannelDefinitions lays out
 * autoSurf.ini and ReadChannelDefinitions reads it back, how the preferences window shows, ticks
 * and saves channels, and how the Do-it button exchanges the ticked collections. It also covers
 * collections whose names cannot be keys and a save that fails. PrefsFixture supplies the folders,
 * the window, the scripted dialogs and the helpers for typing, clicking and pressing Ok.
 */
#include "prefs/autosurf/ChannelDefinitions.h"
#include "PrefsFixture.h"
#include "support/FailureConditions.h"

#include <QLineEdit>
#include <QListWidget>

using namespace cl;
using namespace cl::test;

namespace {

using ChannelsTest = PrefsFixture;

// The texts of the checked items, in list order.
QStringList ticked(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) names << list->item(i)->text();
    return names;
}

// Channel 3's section lists each collection with the value autoShow, using CRLF line ends. Among
// the remote channels, channel 3 is written by name and the unnamed channel 4 as "empty". Reading
// the file back gives the same definitions.
TEST_F(ChannelsTest, AnUnnamedChannelIsWrittenAsEmptyAndReadBackUnnamed) {
    ChannelDefinitions channels;
    channels[channelIndex(3)] = {"Sports", {"Sport", "Sport\\Football"}};
    ASSERT_TRUE(WriteChannelDefinitions(folders.SettingsFolder, channels));
    const std::string text = readFile(folders.SettingsFolder / "autoSurf.ini");
    EXPECT_NE(text.find("[autoSurfChannel3]\r\nSport=autoShow\r\nSport\\Football=autoShow\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("remoteChannel3=Sports\r\nremoteChannel4=empty\r\n"), std::string::npos);
    // rfind equals find only if the header appears at most once.
    EXPECT_EQ(text.rfind("[autoSurfChannel0]"), text.find("[autoSurfChannel0]"));
    EXPECT_EQ(ReadChannelDefinitions(folders.SettingsFolder), channels);
}

TEST_F(ChannelsTest, TheWindowTicksOnlyCollectionsThatExistAndSavesOnOk) {
    writeFile(folders.SettingsFolder / "autoSurf.ini",
              "[autoSurfChannel2]\r\nNews=autoShow\r\nGone=autoShow\r\n[Remote "
              "channels]\r\nremoteChannel1=empty\r\n"
              "remoteChannel2=Daily\r\n");
    // The window opens on the page of channel 2.
    open(pref_page::AutoSurf, pref_page::RemoteDefinitions, channelIndex(2));
    const int two = channelIndex(2);
    EXPECT_EQ(window->channelName(two)->text(), QStringLiteral("Daily"));
    // "Gone", listed in the file, is not ticked; only "News" is.
    EXPECT_EQ(ticked(window->channelList(two)), QStringList{QStringLiteral("News")});
    EXPECT_EQ(window->channelTabs()->currentIndex(), two);

    const int five = channelIndex(5);
    typeInto(window->channelName(five), QStringLiteral("Five|x|x|"));
    window->channelList(five)->item(0)->setCheckState(Qt::Checked); // "News"
    pressOk();
    const ChannelDefinitions saved = ReadChannelDefinitions(folders.SettingsFolder);
    EXPECT_EQ(saved[two], (ChannelDefinition{"Daily", {"News"}})); // the missing collection is gone
    EXPECT_EQ(saved[five], (ChannelDefinition{"Five|x|x|", {"News"}}));
}

// Do it takes the collections open in the preview through the hook. With nothing ticked it ticks
// them without asking. With ticks in place it asks first: No keeps the old ticks, while Yes
// replaces them and marks the channel as changed.
TEST_F(ChannelsTest, DoItAsksBeforeExchangingAndTicksTheOpenCollections) {
    open(pref_page::AutoSurf, pref_page::RemoteDefinitions, 0);
    window->hooks.openPreviewCollections = [] { return QStringList{QStringLiteral("Sport\\Football")}; };
    clickOn(window->doItButton(0));
    EXPECT_TRUE(dialogs.asked.empty()); // nothing ticked yet: no question
    EXPECT_EQ(ticked(window->channelList(0)), QStringList{QStringLiteral("Sport\\Football")});

    window->hooks.openPreviewCollections = [] { return QStringList{QStringLiteral("News")}; };
    dialogs.plan({answer::No});
    clickOn(window->doItButton(0));
    EXPECT_EQ(ticked(window->channelList(0)), QStringList{QStringLiteral("Sport\\Football")});
    dialogs.plan({answer::Yes});
    clickOn(window->doItButton(0));
    EXPECT_EQ(ticked(window->channelList(0)), QStringList{QStringLiteral("News")});
    EXPECT_TRUE(window->session().channelChanged(0));
}

// The "[Old]" folder holds a picture, yet its item is listed without a checkbox, so Do it skips it
// and only "News" is ticked and saved.
TEST_F(ChannelsTest, ACollectionWhoseNameCannotBeAKeyIsNeverTicked) {
    std::filesystem::create_directories(folders.CollectionsRoot / "[Old]");
    writeFile(folders.CollectionsRoot / "[Old]" / "e.gif", makeGif(8, 8));
    open(pref_page::AutoSurf, pref_page::RemoteDefinitions, 0);
    window->hooks.openPreviewCollections = [] {
        return QStringList{QStringLiteral("[Old]"), QStringLiteral("News")};
    };
    clickOn(window->doItButton(0));
    EXPECT_EQ(ticked(window->channelList(0)), QStringList{QStringLiteral("News")});
    const QList<QListWidgetItem*> old =
        window->channelList(0)->findItems(QStringLiteral("[Old]"), Qt::MatchExactly);
    ASSERT_EQ(old.size(), 1);
    EXPECT_FALSE(old[0]->flags() & Qt::ItemIsUserCheckable);
    pressOk();
    EXPECT_EQ(ReadChannelDefinitions(folders.SettingsFolder)[0].collections,
              std::vector<std::string>{"News"});
}

} // namespace

namespace {

// Typing " and new" at the end of the name changes the channel, and removing owner write from the
// settings folder makes the save fail. The error names the file, the window stays open and the old
// file is left unchanged.
TEST_F(ChannelsTest, ASettingsFolderThatTakesNoFilesKeepsTheWindowOpenAndTheOldFile) {
    const std::string old =
        "[autoSurfChannel1]\r\nNews=autoShow\r\n[Remote channels]\r\nremoteChannel1=Old\r\n";
    writeFile(folders.SettingsFolder / "autoSurf.ini", old);
    open(pref_page::AutoSurf, pref_page::RemoteDefinitions, 0);
    window->channelName(0)->setFocus();
    QTest::keyClick(window->channelName(0), Qt::Key_End);
    QTest::keyClicks(window->channelName(0), QStringLiteral(" and new"));
    // Owner write is taken away only for the press of Ok and given back right after it, before any
    // check can fail.
    std::filesystem::permissions(folders.SettingsFolder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    {
        PermissionsBind asAUser;
        pressOk();
    }
    std::filesystem::permissions(folders.SettingsFolder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked.back().text,
              QStringLiteral("Error writing to ") +
                  QString::fromStdString((folders.SettingsFolder / "autoSurf.ini").string()));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(readFile(folders.SettingsFolder / "autoSurf.ini"), old);
    pressOk(); // once the folder takes files again, nothing typed was lost
    EXPECT_EQ(ReadChannelDefinitions(folders.SettingsFolder)[0].name, "Old and new");
}

} // namespace
