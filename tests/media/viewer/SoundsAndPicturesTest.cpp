// Sounds from the attachment list with the real MP3 player (output to the null device), and the
// picture windows' menus: printing to PDF, copying, closing all, a large picture.

#include "ViewerFixtures.h"

#include "media/mp3/Mp3Player.h"
#include "media/viewer/AttachmentList.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace cl {
namespace {

namespace fs = std::filesystem;

// Clicks the centre of the row's rectangle in the viewport, as a user would; passing Control adds
// the row to the selection instead of replacing it.
void clickRow(AttachmentList& list, int row, Qt::KeyboardModifiers modifiers = {}) {
    QListWidget* rows = list.list();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, modifiers,
                      rows->visualItemRect(rows->item(row)).center());
}

TEST(ViewerSoundsTest, PlayOnMp3sWhileAWavPlaysStopsTheWavThenPlaysTheAlbum) {
    test::ViewerRig rig;
    Settings settings;
    // The stopWav hook captures the rig by reference, so it reaches the viewer that is assigned
    // below, at the time the player calls it.
    Mp3Player player(Mp3PlayerSetup{settings, rig.temp, true, rig.dialogs,
                                    [] { return std::make_unique<NullPcmOutput>(4.0); }});
    player.hooks.mainWindowVisible = [] { return true; };
    player.hooks.stopWav = [&] { rig.viewer->StopWav(); };
    // The WAV plays at the rate of hearing, so it still plays when the MP3s are started.
    rig.viewer = std::make_unique<AttachmentViewer>(
        ViewerSetup{rig.temp, rig.settingsFolder, rig.dialogs, nullptr, &player,
                    [] { return std::make_unique<NullPcmOutput>(); }});
    // makeMp3 gives an empty string when it cannot build the file, so the test stops rather than
    // play nothing.
    const std::string one = test::makeMp3(rig.dir.path(), "one.mp3");
    const std::string two = test::makeMp3(rig.dir.path(), "two.mp3");
    ASSERT_FALSE(one.empty());
    test::saveCardlinker(rig.dir / "album.gif", {},
                         {{"ding.wav", test::makeWav(20), ""}, {"one.mp3", one, ""}, {"two.mp3", two, ""}});

    AttachmentList list(*rig.viewer, SaveMode::Info);
    list.setSourceFile(rig.dir / "album.gif");
    list.show();
    list.ShowList();
    // Row 0 is the WAV: "View" plays it and the button turns to "Stop".
    clickRow(list, 0);
    QTest::mouseClick(list.viewButton(), Qt::LeftButton);
    ASSERT_EQ(rig.viewer->playing().wav, QStringLiteral("ding.wav"));
    EXPECT_EQ(list.viewButton()->text(), QStringLiteral("Stop"));

    // Two MP3s are selected, so the button shows "Play" and is enabled, as in the button table.
    clickRow(list, 1);
    clickRow(list, 2, Qt::ControlModifier);
    EXPECT_EQ(list.viewButton()->text(), QStringLiteral("Play"));
    ASSERT_TRUE(list.viewButton()->isEnabled());
    // Starting the MP3s first stops the WAV through the hook: the WAV name goes back to "x" and
    // its temporary copy is deleted.
    QTest::mouseClick(list.viewButton(), Qt::LeftButton);
    EXPECT_EQ(rig.viewer->playing().wav, QStringLiteral("x"));
    EXPECT_FALSE(fs::exists(rig.temp / "ding.wav"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playingMp3() == QStringLiteral("one.mp3"); }, 10000));
    // The list shows the row that plays, and "Stop" for it.
    EXPECT_EQ(list.selectedRows(), (std::vector<size_t>{1}));
    EXPECT_EQ(list.viewButton()->text(), QStringLiteral("Stop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playingMp3() == QStringLiteral("two.mp3"); }, 10000));
    EXPECT_EQ(list.selectedRows(), (std::vector<size_t>{2}));

    // "Stop" ends the album and the caption returns to "Play".
    QTest::mouseClick(list.viewButton(), Qt::LeftButton);
    EXPECT_EQ(player.playingMp3(), QStringLiteral("x"));
    EXPECT_EQ(list.viewButton()->text(), QStringLiteral("Play"));
}

// The first pass expects the loop to turn on and the second to turn off again, so the menu must
// show it unchecked first and checked second.
TEST(ViewerSoundsTest, TheListsPopUpMenuTogglesTheMp3Loop) {
    test::ViewerRig rig;
    Settings settings;
    Mp3Player player(Mp3PlayerSetup{settings, rig.temp, true, rig.dialogs});
    rig.viewer = std::make_unique<AttachmentViewer>(
        ViewerSetup{rig.temp, rig.settingsFolder, rig.dialogs, nullptr, &player,
                    [] { return std::make_unique<NullPcmOutput>(); }});
    AttachmentList list(*rig.viewer, SaveMode::Info);
    list.show();
    for (bool expected : {true, false}) {
        bool shownChecked = expected;
        // The timer is set before the event is sent because the pop-up menu runs its own event
        // loop and blocks sendEvent until an action is chosen; Down and Return pick its only item.
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->actions().size(), 1);
            EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Loop"));
            shownChecked = menu->actions().front()->isChecked();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), list.list()->viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(list.list()->viewport(), &click);
        EXPECT_EQ(shownChecked, !expected);
        EXPECT_EQ(player.loop(), expected);
    }
}

// The hooks are replaced just before the viewer is destroyed, so any call to them while it ends
// fails the test.
TEST(ViewerSoundsTest, EndingTheProgramWhileAWavPlaysRemovesItsCopyAndCallsNoHook) {
    test::ViewerRig rig;
    rig.viewer = std::make_unique<AttachmentViewer>(
        ViewerSetup{rig.temp, rig.settingsFolder, rig.dialogs, nullptr, nullptr,
                    [] { return std::make_unique<NullPcmOutput>(); }});
    test::saveCardlinker(rig.dir / "sound.gif", {}, {{"long.wav", test::makeWav(30), ""}});
    // The "Play" caption makes View play the WAV, which leaves a temporary copy in Temp.
    rig.viewer->View(AttachmentSource::read(rig.dir / "sound.gif"), {0}, QStringLiteral("Play"));
    ASSERT_EQ(rig.viewer->playing().wav, QStringLiteral("long.wav"));
    ASSERT_TRUE(fs::exists(rig.temp / "long.wav"));
    // The windows the hooks reach are gone by the time the viewer is.
    rig.viewer->hooks.focusPanel = [] { ADD_FAILURE() << "a hook was called while ending"; };
    rig.viewer->hooks.setTickerText = [](const QString&) {
        ADD_FAILURE() << "a hook was called while ending";
    };
    // Destroying the viewer must stop the sound and delete that copy.
    rig.viewer.reset();
    EXPECT_FALSE(fs::exists(rig.temp / "long.wav"));
}

class PictureWindowTest : public testing::Test {
protected:
    test::ViewerRig rig;
};

// Bytes that are no picture give false and open no window, so only two windows exist.
TEST_F(PictureWindowTest, PrintsToPdfCopiesAndClosesAll) {
    const QByteArray gif = QByteArray::fromStdString(test::makeGif(60, 40));
    ASSERT_TRUE(rig.pictures.Show(QStringLiteral("a.gif"), gif));
    ASSERT_TRUE(rig.pictures.Show(QStringLiteral("b.gif"), gif));
    EXPECT_FALSE(rig.pictures.Show(QStringLiteral("c.gif"), QByteArray("no picture at all")));
    ASSERT_EQ(rig.pictures.windows().size(), 2);
    PictureWindow* window = rig.pictures.windows().front();

    const fs::path pdf = rig.dir / "printed.pdf";
    window->printer().setOutputFormat(QPrinter::PdfFormat);
    window->printer().setOutputFileName(QString::fromStdString(pdf.string()));
    window->printPicture(window->printer());
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(test::readFile(pdf).substr(0, 5), "%PDF-");

    // The clipboard is cleared so that only the copy can put a 60×40 image there, and the window
    // must be active for Ctrl+C to reach it.
    QApplication::clipboard()->clear();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(60, 40));

    // The menus are searched by item text; if several items matched, the last one would be used.
    QAction* closeAll = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            if (item->text() == QStringLiteral("Close All")) closeAll = item;
    ASSERT_NE(closeAll, nullptr);
    closeAll->trigger();
    EXPECT_TRUE(rig.pictures.windows().isEmpty());
}

// A 1900×1800 picture at 3 bytes per pixel takes 5700 bytes per row, and 10,260,000 bytes over
// 1800 rows, so the BMP is above the 10,000,000-byte limit checked below.
TEST_F(PictureWindowTest, ALargePictureAttachmentIsShownWithoutATempCopy) {
    QImage picture(1900, 1800, QImage::Format_RGB888);
    picture.fill(QColor(10, 120, 200));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    ASSERT_GT(bmp.size(), 10'000'000);
    test::saveCardlinker(rig.dir / "big.gif", {}, {{"big.bmp", bmp.toStdString(), ""}});
    rig.viewer->View(AttachmentSource::read(rig.dir / "big.gif"), {0}, QStringLiteral("View"));
    ASSERT_EQ(rig.pictures.windows().size(), 1);
    EXPECT_EQ(rig.pictures.windows().front()->pictureSize(), QSize(1900, 1800));
    // The picture is shown from memory: Temp stays empty and no message is given.
    EXPECT_TRUE(fs::is_empty(rig.temp));
    EXPECT_TRUE(rig.dialogs.texts.isEmpty());
    rig.pictures.CloseAll();
}

} // namespace
} // namespace cl
