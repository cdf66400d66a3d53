// The attachment list of the info window and of the browser window's panel, driven with mouse and
// keyboard events: selection feedback, View, Run, Save As, Get Info, WAV sounds, hostile names and
// damaged containers.

#include "ViewerFixtures.h"

#include "base/IniFile.h"
#include "media/info/CardlinkerInfoWindow.h"
#include "media/viewer/AttachmentBrowser.h"
#include "media/viewer/AttachmentInfoDialog.h"
#include "media/viewer/SaveFileDialog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace cl {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// Converts a filesystem path to the QString form the widgets and dialogs take.
QString q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// Runs `act` on the modal dialog of type T once it shows, while `trigger` opens it.
template <typename T> void onModal(const std::function<void()>& trigger, const std::function<void(T&)>& act) {
    // Records that the dialog was found, so act runs once even though the timer keeps firing.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    // The timer fires inside the dialog's own modal event loop, which is still running while
    // trigger has not returned.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // Skips ticks before the dialog appears, as well as every tick after act has already run.
        if (!dialog || seen) return;
        seen = true;
        act(*dialog);
    });
    poll.start();
    // Blocks until the dialog is closed, so act has to end it or trigger never returns.
    trigger();
    EXPECT_TRUE(seen) << "the dialog did not show";
}

class AttachmentListTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(target);
        // A 40 by 30 GIF with three frames, so that View can be checked for size and animation.
        photo = test::makeAnimatedGif(40, 30, 3);
        wav = test::makeWav(0.5);
        // Each attachment has a name, its bytes and the text kept with it; only the photo has
        // text.
        test::saveCardlinker(cardlinker, {},
                             {{"photo.gif", photo, "Our club house"},
                              {"notes.txt", "plain notes", ""},
                              {"setup.exe", "MZ pretend program", ""},
                              {"ding.wav", wav, ""}});
        context = std::make_unique<InfoContext>(InfoContext{
            test::testReader(), settings, StoreFolders::below(q(rig.dir.path()) + '/'), *rig.viewer, {}, {}, {}});
        window = std::make_unique<CardlinkerInfoWindow>(q(cardlinker), *context);
        window->show();
        list = window->attachmentList();
        // Opening the Attachments tab shows the list, which selects its first row.
        QTest::mouseClick(window->pages()->tabBar(), Qt::LeftButton, {},
                          window->pages()->tabBar()->tabRect(CardlinkerInfoWindow::Attachments).center());
    }
    // Picture windows opened by View are closed after each test.
    void TearDown() override { rig.pictures.CloseAll(); }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QListWidget* rows = list->list();
        // Clicks the row's centre in the viewport, where the list takes its mouse events.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, modifiers,
                          rows->visualItemRect(rows->item(row)).center());
    }
    void doubleClickRow(int row) {
        QListWidget* rows = list->list();
        const QPoint at = rows->visualItemRect(rows->item(row)).center();
        // Clicks once before the double click, as a real double click begins with a single press
        // and release.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
    }

    test::ViewerRig rig;
    fs::path cardlinker = rig.dir / "club.gif";
    fs::path target = rig.dir / "saved";
    std::string photo, wav;
    Settings settings;
    std::unique_ptr<InfoContext> context;
    std::unique_ptr<CardlinkerInfoWindow> window;
    AttachmentList* list = nullptr;
};

TEST_F(AttachmentListTest, TheButtonsFollowTheSelection) {
    QListWidget* rows = list->list();
    ASSERT_EQ(rows->count(), 4);
    // Each row shows the name and a size in KB.
    EXPECT_EQ(rows->item(0)->text(), QStringLiteral("photo.gif, 1KB"));
    // Showing the page selected the first row.
    EXPECT_EQ(list->selectedRows(), (std::vector<size_t>{0}));
    EXPECT_EQ(list->viewButton()->text(), QStringLiteral("View"));
    EXPECT_TRUE(list->viewButton()->isEnabled());
    EXPECT_TRUE(list->saveAsButton()->isEnabled());
    EXPECT_FALSE(list->typeLabel()->text().isEmpty());

    // Ctrl adds a row to the selection; with two rows selected, every action is disabled and no
    // type is shown.
    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(list->selectedRows(), (std::vector<size_t>{0, 1}));
    EXPECT_FALSE(list->viewButton()->isEnabled());
    EXPECT_FALSE(list->saveAsButton()->isEnabled());
    EXPECT_FALSE(list->runButton()->isEnabled());
    EXPECT_FALSE(list->getInfoButton()->isEnabled());
    EXPECT_TRUE(list->typeLabel()->text().isEmpty());

    clickRow(2);
    EXPECT_EQ(list->typeLabel()->text(), QStringLiteral("Executable file, use \"Run\" to execute."));
    // The executable gets a type text but no icon, and View is replaced by Run.
    EXPECT_TRUE(list->typeIcon()->pixmap().isNull());
    EXPECT_FALSE(list->viewButton()->isEnabled());
    EXPECT_TRUE(list->runButton()->isEnabled());

    clickRow(3);
    // For a sound file the View button becomes Play, with a status tip to match.
    EXPECT_EQ(list->viewButton()->text(), QStringLiteral("Play"));
    EXPECT_EQ(list->viewButton()->statusTip(), QStringLiteral("Play MP3 and WAV files"));
}

TEST_F(AttachmentListTest, ViewShowsThePictureInAWindowOfItsSizeAndAnimates) {
    clickRow(0);
    QTest::mouseClick(list->viewButton(), Qt::LeftButton);
    ASSERT_EQ(rig.pictures.windows().size(), 1);
    PictureWindow* shown = rig.pictures.windows().front();
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("photo.gif"));
    EXPECT_EQ(shown->pictureSize(), QSize(40, 30));
    EXPECT_EQ(shown->pictureLabel()->size(), QSize(40, 30));
    ASSERT_NE(shown->movie(), nullptr);
    EXPECT_EQ(shown->movie()->frameCount(), 3);
    const int first = shown->movie()->currentFrameNumber();
    // Waits until the frame changes, which shows that the picture is animating and not just
    // displayed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->movie()->currentFrameNumber() != first; }, 5000));
    // Shown from memory: no copy was left in the Temp folder.
    EXPECT_TRUE(fs::is_empty(rig.temp));

    // A double click views it again, in a second window of the cascade.
    doubleClickRow(0);
    ASSERT_EQ(rig.pictures.windows().size(), 2);
    // The second window is placed 20 pixels right and down of the first.
    EXPECT_EQ(rig.pictures.windows()[1]->pos() - shown->pos(), QPoint(20, 20));
    QTest::keyClick(rig.pictures.windows()[1], Qt::Key_Escape);
    EXPECT_EQ(rig.pictures.windows().size(), 1);
}

TEST_F(AttachmentListTest, RunExtractsABareNamedCopyThatIsNotExecutable) {
    clickRow(2);
    QTest::mouseClick(list->runButton(), Qt::LeftButton);
    ASSERT_EQ(rig.opened.size(), 1u);
    // The copy keeps the attachment's bare name inside Temp and is handed to the opener the rig
    // records.
    EXPECT_EQ(rig.opened.front(), rig.temp / "setup.exe");
    EXPECT_EQ(readFile(rig.temp / "setup.exe"), "MZ pretend program");
    struct stat st {};
    ASSERT_EQ(::stat((rig.temp / "setup.exe").c_str(), &st), 0);
    // None of the owner, group or other execute bits is set on the extracted copy.
    EXPECT_EQ(st.st_mode & 0111, 0u);

    // A double click on a file that is neither picture nor sound runs it too.
    doubleClickRow(1);
    ASSERT_EQ(rig.opened.size(), 2u);
    EXPECT_EQ(rig.opened.back(), rig.temp / "notes.txt");
    // Running text gave no message.
    EXPECT_TRUE(rig.dialogs.texts.isEmpty());
}

TEST_F(AttachmentListTest, SaveAsWritesTheExactBytesIntoTheFolderOfTheHistory) {
    IniFile history(rig.settingsFolder / "savehistory.ini");
    ASSERT_TRUE(
        history.update([&](IniFile& f) { f.writeString("History", "1", q(target).toStdString() + "/"); }));
    clickRow(0);
    onModal<SaveFileDialog>([&] { QTest::mouseClick(list->saveAsButton(), Qt::LeftButton); },
                            [&](SaveFileDialog& dialog) {
                                EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("photo.gif"));
                                // The dialog shows the folder from the history, with the trailing
                                // slash.
                                EXPECT_EQ(dialog.folderLabel()->text(), q(target) + '/');
                                // The tree shows the folder, unfolded down to it.
                                QTreeView* tree = dialog.folderTree();
                                const auto* model = static_cast<QFileSystemModel*>(tree->model());
                                EXPECT_EQ(model->filePath(tree->currentIndex()), q(target));
                                EXPECT_TRUE(QTest::qWaitFor(
                                    [&] { return tree->isExpanded(tree->currentIndex().parent()); }, 5000));
                                dialog.nameEdit()->clear();
                                QTest::keyClicks(dialog.nameEdit(), QStringLiteral("club house (copy).gif"));
                                QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
                            });
    EXPECT_EQ(readFile(target / "club house (copy).gif"), photo);
    const IniFile after(rig.settingsFolder / "savehistory.ini");
    EXPECT_EQ(after.value("History", "1"), std::optional<std::string>(q(target).toStdString() + "/"));
    // Saving into the folder already in the history adds no second entry.
    EXPECT_FALSE(after.value("History", "2"));
}

TEST_F(AttachmentListTest, AFileChosenInTheDialogGivesItsNameAndAskedToReplaceStaysOpen) {
    test::writeFile(target / "existing.gif", "keep me");
    IniFile history(rig.settingsFolder / "savehistory.ini");
    ASSERT_TRUE(
        history.update([&](IniFile& f) { f.writeString("History", "1", q(target).toStdString() + "/"); }));
    // The first replace question, from the double click, gets No; the second, from Save, gets Yes.
    rig.dialogs.answers = {answer::No, answer::Yes};
    clickRow(0);
    onModal<SaveFileDialog>([&] { QTest::mouseClick(list->saveAsButton(), Qt::LeftButton); },
                            [&](SaveFileDialog& dialog) {
                                QListView* files = dialog.fileList();
                                ASSERT_TRUE(QTest::qWaitFor(
                                    [&] { return files->model()->rowCount(files->rootIndex()) == 1; }, 5000));
                                const QRect row =
                                    files->visualRect(files->model()->index(0, 0, files->rootIndex()));
                                QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, row.center());
                                EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("existing.gif"));
                                // "No" keeps the old file and the dialog; "Yes" replaces it.
                                QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, row.center());
                                // After No the dialog stays open and the old file is left as it
                                // was.
                                EXPECT_TRUE(dialog.isVisible());
                                EXPECT_EQ(readFile(target / "existing.gif"), "keep me");
                                QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
                            });
    // Each of the two attempts asked once.
    EXPECT_EQ(rig.dialogs.texts.size(), 2);
    EXPECT_EQ(readFile(target / "existing.gif"), photo);
}

TEST_F(AttachmentListTest, GetInfoShowsTheTextKeptWithTheFileReadOnly) {
    clickRow(0);
    onModal<AttachmentInfoDialog>([&] { QTest::mouseClick(list->getInfoButton(), Qt::LeftButton); },
                                  [&](AttachmentInfoDialog& dialog) {
                                      EXPECT_EQ(dialog.titleLabel()->text(), QStringLiteral("photo.gif"));
                                      EXPECT_EQ(dialog.textBox()->toPlainText(),
                                                QStringLiteral("Our club house"));
                                      EXPECT_TRUE(dialog.textBox()->isReadOnly());
                                      // In this read-only form Save is hidden and Cancel is
                                      // labelled OK.
                                      EXPECT_FALSE(dialog.saveButton()->isVisibleTo(&dialog));
                                      EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("OK"));
                                      // Return closes the dialog, so no modal widget is left
                                      // active afterwards.
                                      QTest::keyClick(&dialog, Qt::Key_Return);
                                  });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AttachmentListTest, AWavPlaysUntilItEndsOrIsStopped) {
    clickRow(3);
    QTest::mouseClick(list->viewButton(), Qt::LeftButton);
    EXPECT_EQ(list->viewButton()->text(), QStringLiteral("Stop"));
    EXPECT_EQ(readFile(rig.temp / "ding.wav"), wav);
    EXPECT_EQ(rig.viewer->playing().wav, QStringLiteral("ding.wav"));
    // Stop.
    QTest::mouseClick(list->viewButton(), Qt::LeftButton);
    EXPECT_EQ(list->viewButton()->text(), QStringLiteral("Play"));
    EXPECT_FALSE(fs::exists(rig.temp / "ding.wav"));
    // Played again, it ends by itself and leaves nothing behind.
    QTest::keyClick(list->list(), Qt::Key_Return);
    EXPECT_EQ(list->viewButton()->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->viewButton()->text() == QStringLiteral("Play"); }, 10000));
    EXPECT_EQ(rig.viewer->playing().wav, QStringLiteral("x"));
    EXPECT_FALSE(fs::exists(rig.temp / "ding.wav"));
}

TEST(AttachmentInfoDialogTest, TheEditorsEditableFormGivesTheNewTextOnlyWhenSavedAndChanged) {
    std::optional<QString> result;
    const auto edit = [&](const std::function<void(AttachmentInfoDialog&)>& act) {
        onModal<AttachmentInfoDialog>(
            [&] { result = EditAttachmentInfo(QStringLiteral("setup.exe"), QStringLiteral("old"), nullptr); },
            act);
    };
    edit([](AttachmentInfoDialog& dialog) {
        EXPECT_TRUE(dialog.saveButton()->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(dialog.typeLabel()->text(), QStringLiteral("Executable file"));
        // Ctrl+End puts the cursor after "old", so the typed text is appended.
        QTest::keyClick(dialog.textBox(), Qt::Key_End, Qt::ControlModifier);
        // Bars in the text must come through unchanged.
        QTest::keyClicks(dialog.textBox(), QStringLiteral(" and new |x|x|"));
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, std::optional<QString>(QStringLiteral("old and new |x|x|")));
    edit([](AttachmentInfoDialog& dialog) {
        QTest::keyClicks(dialog.textBox(), QStringLiteral("lost"));
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    });
    // Cancel gives no text, even though the text was edited.
    EXPECT_FALSE(result);
    edit([](AttachmentInfoDialog& dialog) { QTest::mouseClick(dialog.saveButton(), Qt::LeftButton); });
    // Saving without a change also gives no text.
    EXPECT_FALSE(result);
}

class HostileListTest : public testing::Test {
protected:
    test::ViewerRig rig;
    fs::path cardlinker = rig.dir / "hostile.gif";
};

TEST_F(HostileListTest, AMaliciousNameIsRefusedWithAMessageAndNothingWritten) {
    // The first name tries to climb two folders up from where it would be written.
    test::writeCardlinker(cardlinker, {{"../../evil.txt", "owned"}, {"fine.txt", "fine"}});
    TbrowserAttachForm panel(*rig.viewer);
    panel.FillRows(q(cardlinker));
    panel.ShowPanel();
    AttachmentList* list = panel.attachmentList();
    ASSERT_EQ(list->list()->count(), 2);
    // The list shows only the last part of the name, but Run still refuses it.
    EXPECT_EQ(list->list()->item(0)->text(), QStringLiteral("evil.txt, 1KB"));
    QTest::mouseClick(list->runButton(), Qt::LeftButton);
    EXPECT_TRUE(rig.opened.empty());
    ASSERT_EQ(rig.dialogs.texts.size(), 1);
    EXPECT_TRUE(rig.dialogs.texts.front().contains(QStringLiteral("has a name with a folder in it")));
    EXPECT_TRUE(fs::is_empty(rig.temp));
    EXPECT_FALSE(fs::exists(rig.dir.path().parent_path() / "evil.txt"));
    // Neither the rig's folder nor the folder two levels above Temp received the file.
    EXPECT_FALSE(fs::exists(rig.temp.parent_path().parent_path() / "evil.txt"));

    // Esc hides the panel.
    QTest::keyClick(list->list(), Qt::Key_Escape);
    // Escape in the list hides the whole panel.
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(HostileListTest, ADamagedIndexIsListedAsFarAsItCanBeReadAndReportedOnce) {
    test::writeCardlinker(cardlinker,
                          {{"one.txt", "first"}, {"mid.txt", "middle"}, {"two.txt", std::string(4000, 'x')}});
    // Removing the last 10 bytes cuts off the end of two.txt's 4000 bytes.
    fs::resize_file(cardlinker, fs::file_size(cardlinker) - 10);
    // The middle line becomes one that is no entry, the offsets of the others staying right.
    std::string bytes = readFile(cardlinker);
    const size_t from = bytes.find(" mid.txt |");
    // The line is overwritten with the same number of '#' characters, so the entries after it keep
    // their byte offsets.
    bytes.replace(from, bytes.find("\r\n", from) - from, std::string(bytes.find("\r\n", from) - from, '#'));
    test::writeFile(cardlinker, bytes);
    TbrowserAttachForm panel(*rig.viewer);
    panel.FillRows(q(cardlinker));
    panel.ShowPanel();
    AttachmentList* list = panel.attachmentList();
    // The overwritten line is skipped, and one.txt and two.txt remain.
    ASSERT_EQ(list->list()->count(), 2);
    ASSERT_EQ(rig.dialogs.texts.size(), 1);
    EXPECT_EQ(rig.dialogs.texts.front(),
              QStringLiteral("The attachment list of this Cardlinker is damaged. Only the "
                             "attachments that could be read are listed."));
    panel.ShowPanel();
    // Showing the panel again does not repeat the message.
    EXPECT_EQ(rig.dialogs.texts.size(), 1);

    // The complete one runs; the cut one is refused and leaves no partial file.
    QTest::mouseClick(list->runButton(), Qt::LeftButton);
    EXPECT_EQ(readFile(rig.temp / "one.txt"), "first");
    QListWidget* rows = list->list();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
    QTest::mouseClick(list->runButton(), Qt::LeftButton);
    EXPECT_EQ(rig.opened.size(), 1u);
    // The cut attachment is refused before anything is written to Temp.
    EXPECT_FALSE(fs::exists(rig.temp / "two.txt"));
    EXPECT_TRUE(rig.dialogs.texts.back().contains(QStringLiteral("the Cardlinker is damaged")));
}

TEST_F(HostileListTest, OddAndOverlongNamesRunOrFailCleanly) {
    // 304 characters, longer than the usual 255-byte limit on a file name.
    const std::string tooLong = std::string(300, 'a') + ".txt";
    test::writeCardlinker(cardlinker, {{"]Лето [1].txt", "summer"}, {tooLong, "long"}});
    TbrowserAttachForm panel(*rig.viewer);
    panel.FillRows(q(cardlinker));
    panel.ShowPanel();
    AttachmentList* list = panel.attachmentList();
    ASSERT_EQ(list->list()->count(), 2);
    QTest::mouseClick(list->runButton(), Qt::LeftButton);
    // The Cyrillic letters and the brackets are kept in the extracted name.
    EXPECT_EQ(readFile(rig.temp / "]Лето [1].txt"), "summer");
    // No file system takes a name this long: the user is told, and nothing is left behind.
    QListWidget* rows = list->list();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
    QTest::mouseClick(list->runButton(), Qt::LeftButton);
    EXPECT_EQ(rig.opened.size(), 1u);
    ASSERT_EQ(rig.dialogs.texts.size(), 1);
    EXPECT_TRUE(rig.dialogs.texts.front().startsWith(QStringLiteral("Cannot write ")));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(rig.temp))
        left.push_back(entry.path().filename());
    // Only the first file was written; the failed write left no partial file.
    EXPECT_EQ(left, (std::vector<fs::path>{"]Лето [1].txt"}));
}

TEST(PictureCascadeTest, FiveWindowsOnASmallScreenAndAWrap) {
    PictureCascade cascade;
    const QRect screen(0, 0, 1024, 768);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(cascade.place({200, 150}, screen), QPoint(170 + 20 * k, 128 + 20 * k)) << k;
    cascade.windowClosed();
    // After a close, the next window takes the place of the fifth window again.
    EXPECT_EQ(cascade.place({200, 150}, screen), QPoint(250, 208));
    // A window that passes the right edge starts the next cascade over.
    EXPECT_EQ(cascade.place({900, 100}, screen), QPoint(270, 228));
    EXPECT_EQ(cascade.place({200, 150}, screen), QPoint(170, 128));
}

} // namespace
} // namespace cl
