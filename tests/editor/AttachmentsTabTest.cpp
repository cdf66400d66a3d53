/*
 * Tests attachment editing, first through free functions over an AttachmentIndex (naming captures,
 * renaming, adding, removing), then through an AttachmentsTab on an opened EditorDocument. The tab
 * is driven by simulated clicks, drops, key presses and menus. The fixture's dialogs object
 * records each question in asked and answers from the list given to plan(). The tab fixture
 * replaces file choosing, name typing and screen capture with lambdas that read its fields chosen,
 * typedName and screen, so each test sets those before clicking. Most tab tests save the
 * cardlinker and read the stored index back from disk, extracting attachments to compare bytes or
 * pixels. Modal dialogs and popup menus are handled from QTimer::singleShot callbacks, which run
 * inside the modal event loop.
 */
#include "EditorFixture.h"

#include "core/Settings.h"
#include "editor/attachments/AttachmentEditing.h"
#include "editor/attachments/AttachmentsTab.h"
#include "editor/attachments/EditorPlaylistIndex.h"
#include "media/Mp3Fixtures.h"
#include "media/viewer/AttachmentInfoDialog.h"
#include "media/viewer/AttachmentViewer.h"
#include "media/viewer/FolderHistory.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace cl::test {

namespace {

// Writes each name as a real file whose content is its own name and adds it as a pending entry; a
// refused add fails the test.
AttachmentIndex indexOfNames(const QStringList& names, const QString& folder) {
    AttachmentIndex index;
    for (const QString& name : names) {
        writeFile(toFsPath(folder + name), name.toStdString());
        EXPECT_TRUE(index.addPending(toFsPath(folder + name)));
    }
    return index;
}

// Entry names in index order.
QStringList namesOf(const AttachmentIndex& index) {
    QStringList names;
    for (size_t i = 0; i < index.size(); ++i)
        names << QString::fromStdString(index.entry(i).name);
    return names;
}

} // namespace

// The number is one past the highest listed capture number, not the count of captures: with 7 and
// 2 listed the next is 8. Names of other forms are ignored.
TEST_F(EditorTest, CaptureNumbersFollowTheHighestListed) {
    const QString folder = QString::fromStdString(home.path().string()) + "/";
    EXPECT_EQ(NextCaptureName(AttachmentIndex{}), "Screen Capture 0.jpg");
    EXPECT_EQ(NextCaptureName(indexOfNames({"Screen Capture 0.jpg", "x.txt"}, folder)),
              "Screen Capture 1.jpg");
    EXPECT_EQ(NextCaptureName(indexOfNames({"Screen Capture 7.jpg", "Screen Capture 2.jpg"}, folder)),
              "Screen Capture 8.jpg");
}

TEST_F(EditorTest, UnsafeOrTakenNamesAreRefusedOnRename) {
    const QString folder = QString::fromStdString(home.path().string()) + "/";
    AttachmentIndex index = indexOfNames({"a.txt", "b.txt"}, folder);
    // Kept to show that no refused rename alters the index.
    const std::vector<std::string> before = index.lines();
    // Refused names contain a bar, a path separator of either kind, a parent folder, or a newline,
    // or they repeat the name b.txt already in the list.
    for (const QString& typed :
         {QStringLiteral("x|y.txt"), QStringLiteral("|x|x|.txt"), QStringLiteral("../up.txt"),
          QStringLiteral("sub/dir.txt"), QStringLiteral("..\\up.txt"), QStringLiteral("b.txt"),
          QStringLiteral("two\nlines.txt")}) {
        const int questions = static_cast<int>(dialogs.asked.size());
        EXPECT_FALSE(RenameAttachment(index, 0, typed, dialogs)) << typed.toStdString();
        // Each refusal asks exactly one question.
        EXPECT_EQ(static_cast<int>(dialogs.asked.size()), questions + 1) << typed.toStdString();
    }
    EXPECT_EQ(index.lines(), before);
    // A name typed without an extension keeps the entry's own extension: "Überblick ]" becomes
    // "Überblick ].txt", with the non-ASCII letter and the bracket kept.
    EXPECT_TRUE(RenameAttachment(index, 0, QStringLiteral("Überblick ]"), dialogs));
    EXPECT_EQ(namesOf(index), (QStringList{"Überblick ].txt", "b.txt"}));
}

TEST_F(EditorTest, AddRefusesTheOpenFileAndDuplicatesOneByOne) {
    const QString travel = collection("Travel");
    const QString open = addCardlinker(travel, "a.gif");
    const QString one = makeFolder(QString::fromStdString(home.path().string()) + "/one");
    const QString two = makeFolder(QString::fromStdString(home.path().string()) + "/two");
    AttachmentIndex index;
    // The inputs are: one/same.txt, the open cardlinker itself, a second same.txt in folder two,
    // two/other.bin, and the folder two itself.
    const int added =
        AddAttachmentFiles(index,
                           {addFile(one, "same.txt", "first"), open, addFile(two, "same.txt", "second"),
                            addFile(two, "other.bin", "o"), two},
                           open, dialogs);
    // Only the first same.txt and other.bin are added.
    EXPECT_EQ(added, 2);
    EXPECT_EQ(namesOf(index), (QStringList{"same.txt", "other.bin"}));
    // The first file with a name wins; the later same.txt from folder two is refused.
    EXPECT_EQ(index.diskPath(0), toFsPath(one + "same.txt").string());
    // Three messages are shown; only the first two texts are checked.
    ASSERT_EQ(dialogs.texts().size(), 3);
    EXPECT_EQ(dialogs.texts()[0], attach_message::SelfAttach);
    EXPECT_EQ(dialogs.texts()[1], attach_message::Duplicate("same.txt"));
}

TEST_F(EditorTest, RemovingSeveralAsksEachUntilYesToAllOrNoToAll) {
    const QString folder = QString::fromStdString(home.path().string()) + "/";
    struct Case {
        QStringList answers;
        QStringList left;
        int questions;
    } cases[] = {
        {{answer::YesToAll}, {"d.txt"}, 1},
        {{answer::No, answer::Yes, answer::NoToAll}, {"a.txt", "c.txt", "d.txt"}, 3},
        {{answer::Yes, answer::No, answer::No}, {"a.txt", "b.txt", "d.txt"}, 3},
    };
    for (const Case& c : cases) {
        AttachmentIndex index = indexOfNames({"a.txt", "b.txt", "c.txt", "d.txt"}, folder);
        dialogs.asked.clear();
        dialogs.plan(c.answers);
        // Rows are asked about from the highest down, c then b then a. In the second case No keeps
        // c, Yes removes b and NoToAll keeps a. In the first case YesToAll removes all three after
        // a single question.
        RemoveAttachments(index, {2, 0, 1}, {}, dialogs);
        EXPECT_EQ(namesOf(index), c.left);
        EXPECT_EQ(static_cast<int>(dialogs.asked.size()), c.questions);
        // Every question offers four buttons.
        EXPECT_EQ(dialogs.asked.front().buttons.size(), 4);
        // Each planned answer is consumed, so no case asks fewer questions than planned.
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

class AttachmentsTabTest : public EditorTest {
protected:
    TempDir capture;
    // Viewer temporary and settings folders lie below the fixture's home folder.
    AttachmentViewer viewer{ViewerSetup{home.path() / "Temp", home.path() / "Settings", dialogs}};
    QStringList chosen;
    std::optional<QString> typedName;
    QImage screen;

    AttachmentsTabSetup tabSetup(EditorDocument& doc) {
        // The Settings folder must exist before the tab writes to it; the add-folder history is
        // read back from there below.
        std::filesystem::create_directories(home.path() / "Settings");
        // The JPEG quality is fixed at 90. Choosing returns chosen and naming returns typedName.
        // The capture lambda reports failure while screen is null and otherwise puts screen on the
        // clipboard.
        return AttachmentsTabSetup{doc,
                                   viewer,
                                   home.path() / "Settings",
                                   capture.path(),
                                   [] { return 90; },
                                   [this](QWidget*, const QStringList&) { return chosen; },
                                   [this](QWidget*, const QString&) { return typedName; },
                                   [this] {
                                       if (screen.isNull()) return false;
                                       QApplication::clipboard()->setImage(screen);
                                       return true;
                                   },
                                   {}};
    }
    static void click(QPushButton* button) {
        // A click on a disabled button emits nothing, so the check turns what would be a silent
        // no-op into a failure.
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void selectRow(AttachmentsTab& tab, int row) {
        QListWidget* list = tab.list()->list();
        // Clicks the centre of the row's rectangle, in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Sends DragEnter and then Drop straight to the list viewport, checks that the drop was
    // accepted, and then deletes data, which it takes ownership of.
    static void drop(AttachmentsTab& tab, QMimeData* data, const QPoint& at) {
        QWidget* target = tab.list()->list()->viewport();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        delete data;
    }
    // Row texts as displayed, in "name, size" form.
    static QStringList rowsShown(AttachmentsTab& tab) {
        QStringList rows;
        for (int i = 0; i < tab.list()->list()->count(); ++i)
            rows << tab.list()->list()->item(i)->text();
        return rows;
    }
};

TEST_F(AttachmentsTabTest, EditsAreSavedInOrderByteForByte) {
    const QString travel = collection("Travel");
    const QString path = addWithAttachment(travel, "a.gif", "stored note");
    const QString src = makeFolder(QString::fromStdString(home.path().string()) + "/src");
    // 3000 bytes are listed as 2KB, while files of a few bytes show as 1KB.
    const std::string big(3000, 'b');
    chosen = {addFile(src, "one.txt", "first file"), addFile(src, "big.dat", big)};
    // The explicit length of 9 keeps the bytes after the embedded NUL; the content also holds
    // bars.
    const QString dropped = addFile(src, "dropped.bin", std::string("\0\1\2|x|x|", 9));
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    AttachmentsTab tab(tabSetup(doc));
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // Nothing is selected yet, so removing is disabled.
    EXPECT_FALSE(tab.removeButton()->isEnabled());

    // Added files follow the stored note in the order chosen, and the dropped file goes after
    // them.
    click(tab.addButton());
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(dropped)});
    drop(tab, data, {5, 5});
    EXPECT_EQ(rowsShown(tab),
              (QStringList{"note.txt, 1KB", "one.txt, 1KB", "big.dat, 2KB", "dropped.bin, 1KB"}));

    selectRow(tab, 1); // one.txt becomes first.txt
    // The typed base name becomes first.txt, keeping the original extension.
    typedName = QStringLiteral("first");
    click(tab.renameButton());
    selectRow(tab, 3); // dropped.bin moves above big.dat
    click(tab.upButton());
    selectRow(tab, 0); // the stored note goes
    dialogs.plan({answer::Yes});
    click(tab.removeButton());
    EXPECT_EQ(rowsShown(tab), (QStringList{"first.txt, 1KB", "dropped.bin, 1KB", "big.dat, 2KB"}));
    // Both the added and the dropped files come from src; the history holds that folder once, as
    // an absolute path.
    EXPECT_EQ(FolderHistory(home.path() / "Settings" / kAddHistoryFile).folders(),
              QStringList{QDir(src).absolutePath()});

    ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
    const AttachmentIndex saved = ReadAttachmentIndex(toFsPath(path));
    ASSERT_EQ(namesOf(saved), (QStringList{"first.txt", "dropped.bin", "big.dat"}));
    const std::string expected[] = {"first file", std::string("\0\1\2|x|x|", 9), big};
    for (size_t i = 0; i < saved.size(); ++i) {
        // After saving, no entry is pending.
        EXPECT_FALSE(saved.isPending(i));
        const std::filesystem::path out = home.path() / ("out" + std::to_string(i));
        // Each attachment is extracted and compared byte for byte, including the NUL bytes and
        // bars.
        ASSERT_TRUE(ExtractAttachment(toFsPath(path), saved, i, out));
        EXPECT_EQ(readFile(out), expected[i]);
    }
    // Saving the attachments leaves the record's other fields intact.
    EXPECT_EQ(readBack(path).record.siteName, "Site");
    // After the save the list shows the stored entries.
    EXPECT_EQ(rowsShown(tab), (QStringList{"first.txt, 1KB", "dropped.bin, 1KB", "big.dat, 2KB"}));
}

TEST_F(AttachmentsTabTest, NoToTheSaveQuestionLeavesTheFileAndTheListAsTheyWere) {
    const QString travel = collection("Travel");
    const QString path = addWithAttachment(travel, "a.gif", "stored note");
    const std::string before = bytes(path);
    chosen = {addFile(QString::fromStdString(home.path().string()) + "/", "new.txt", "new")};
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    AttachmentsTab tab(tabSetup(doc));
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    click(tab.addButton());
    selectRow(tab, 0);
    typedName = QStringLiteral("renamed");
    click(tab.renameButton());
    doc.CheckForChanges();
    // An added file and a rename both count as changes.
    EXPECT_TRUE(doc.changed());

    dialogs.plan({answer::No});
    // Answering No to the save question leaves the file's bytes unchanged and puts the attachment
    // list back to the stored note alone.
    EXPECT_TRUE(doc.PromptSaveChanges());
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(namesOf(*doc.attachments()), QStringList{"note.txt"});
    doc.CheckForChanges();
    // Once the list is restored, no change is left to report.
    EXPECT_FALSE(doc.changed());
}

TEST_F(AttachmentsTabTest, ACaptureAttachesNumberedJpegsAndRemovingOneDeletesItsFile) {
    const QString path = addCardlinker(collection("Travel"), "a.gif");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    AttachmentsTab tab(tabSetup(doc));
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));

    click(tab.captureButton()); // the capture window left nothing: nothing added
    EXPECT_TRUE(doc.attachments()->empty());
    screen = QImage(40, 30, QImage::Format_RGB32);
    screen.fill(Qt::darkCyan);
    click(tab.captureButton());
    click(tab.captureButton());
    // Capture names are numbered from 0 and written into the capture folder.
    ASSERT_EQ(namesOf(*doc.attachments()), (QStringList{"Screen Capture 0.jpg", "Screen Capture 1.jpg"}));
    const std::filesystem::path first = capture.path() / "Screen Capture 0.jpg";
    EXPECT_EQ(readFile(first).substr(0, 2), "\xFF\xD8");
    // The saved image keeps the 40 by 30 size of the clipboard picture.
    EXPECT_EQ(QImage(QString::fromStdString(first.string())).size(), QSize(40, 30));

    selectRow(tab, 0);
    dialogs.plan({answer::Yes});
    click(tab.removeButton());
    // Removing a pending capture deletes its file from the capture folder; the other capture's
    // file stays.
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(capture.path() / "Screen Capture 1.jpg"));
    ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
    EXPECT_EQ(namesOf(ReadAttachmentIndex(toFsPath(path))), QStringList{"Screen Capture 1.jpg"});
}

TEST_F(AttachmentsTabTest, ANewCaptureNeverWritesOverTheFileOfARenamedPendingOne) {
    const QString path = addCardlinker(collection("Travel"), "a.gif");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    AttachmentsTab tab(tabSetup(doc));
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));

    screen = QImage(40, 30, QImage::Format_RGB32);
    screen.fill(Qt::red);
    click(tab.captureButton());
    selectRow(tab, 0);
    typedName = QStringLiteral("mine");
    click(tab.renameButton());
    screen.fill(Qt::blue);
    click(tab.captureButton());
    // The second capture is numbered 1 although no listed name holds 0; the colour check below
    // shows the red image was not overwritten.
    ASSERT_EQ(namesOf(*doc.attachments()), (QStringList{"mine.jpg", "Screen Capture 1.jpg"}));

    ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
    const AttachmentIndex saved = ReadAttachmentIndex(toFsPath(path));
    const std::vector<QColor> colours{Qt::red, Qt::blue};
    for (size_t row = 0; row < saved.size(); ++row) {
        const std::filesystem::path out = capture.path() / ("out" + std::to_string(row) + ".jpg");
        ASSERT_TRUE(ExtractAttachment(toFsPath(path), saved, row, out));
        const QColor middle = QImage(QString::fromStdString(out.string())).pixelColor(20, 15);
        // JPEG compression shifts colours slightly, so the centre pixel only needs to be within 16
        // of the colour captured.
        EXPECT_NEAR(middle.red(), colours[row].red(), 16) << row;
        EXPECT_NEAR(middle.blue(), colours[row].blue(), 16) << row;
    }
}

TEST_F(AttachmentsTabTest, ACaptureThatCannotBeWrittenSaysSoAndAddsNothing) {
    const QString path = addCardlinker(collection("Travel"), "a.gif");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    AttachmentsTabSetup blocked = tabSetup(doc);
    // A regular file stands where the capture folder should be, so writing the capture fails.
    blocked.captureFolder = capture.path() / "Screen Dump";
    writeFile(blocked.captureFolder, "a file where the folder should be");
    AttachmentsTab tab(std::move(blocked));
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));

    screen = QImage(40, 30, QImage::Format_RGB32);
    screen.fill(Qt::red);
    click(tab.captureButton());
    EXPECT_TRUE(doc.attachments()->empty());
    EXPECT_FALSE(doc.changed());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // One question names the capture folder, and neither the attachment list nor the document
    // changes.
    EXPECT_EQ(dialogs.asked.front().text, attach_message::CaptureNotSaved(capture.path() / "Screen Dump"));
}

TEST_F(AttachmentsTabTest, RenamedAndUnsavedMp3sPlayFromTheEditorsList) {
    const QString path = addCardlinker(collection("Travel"), "a.gif");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    std::filesystem::create_directories(home.path() / "Temp");
    Settings settings;
    Mp3Player player(Mp3PlayerSetup{settings, home.path() / "Temp", true, dialogs,
                                    [] { return std::make_unique<NullPcmOutput>(8); }});
    // The player is linked to the editor's list, so it plays entries from the list as it stands in
    // the editor.
    ShareEditorListWithPlayer(player, doc, [] { return true; });
    AttachmentViewer playing{
        ViewerSetup{home.path() / "Temp", home.path() / "Settings", dialogs, nullptr, &player}};
    AttachmentsTabSetup s = tabSetup(doc);
    // Built from tabSetup's pieces, but with the viewer that owns the player.
    AttachmentsTab tab({doc,
                        playing,
                        s.settingsFolder,
                        s.captureFolder,
                        s.jpegQuality,
                        s.chooseFiles,
                        s.askName,
                        s.captureToClipboard,
                        {}});
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));

    const QString src = makeFolder(QString::fromStdString(home.path().string()) + "/src");
    const std::string tone = makeMp3(home.path(), "tone.mp3");
    chosen = {addFile(src, "One.mp3", tone)};
    click(tab.addButton());
    // One.mp3 is saved before it is renamed; Two.mp3 stays pending. This covers both a
    // stored-but-renamed entry and an unsaved one.
    ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
    selectRow(tab, 0);
    typedName = QStringLiteral("Song");
    click(tab.renameButton());
    chosen = {addFile(src, "Two.mp3", tone)};
    click(tab.addButton());
    ASSERT_EQ(namesOf(*doc.attachments()), (QStringList{"Song.mp3", "Two.mp3"}));

    for (int row : {0, 1}) {
        selectRow(tab, row);
        click(tab.list()->viewButton());
        const QString name = namesOf(*doc.attachments())[row];
        // Each row must start playing under its listed name within 30 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.playingMp3() == name; }, 30000))
            << name.toStdString();
        player.StopButton();
    }
    // No message may appear while both files play.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(" / ").toStdString();
}

TEST_F(AttachmentsTabTest, TheListShowsTheDragHintAndItsMenuRenames) {
    const QString path = addWithAttachment(collection("Travel"), "a.gif", "note");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    AttachmentsTab tab(tabSetup(doc));
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    EXPECT_EQ(tab.list()->heading()->text(),
              QStringLiteral("Name, Size                 [Drag and drop items to rearrange order]"));

    selectRow(tab, 0);
    typedName = QStringLiteral("renamed");
    QStringList entries;
    // Runs once the context menu's own event loop has started. It records the menu entries, then
    // presses Down and Return; the resulting name shows that this chose Rename....
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions())
            entries << action->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QWidget* rows = tab.list()->list()->viewport();
    const QPoint at = tab.list()->list()->visualItemRect(tab.list()->list()->item(0)).center();
    // The context menu event is sent straight to the viewport at the first row's centre, carrying
    // the matching global position.
    QContextMenuEvent menuKey(QContextMenuEvent::Mouse, at, rows->mapToGlobal(at));
    QApplication::sendEvent(rows, &menuKey);
    EXPECT_EQ(entries, (QStringList{"Rename...", "Loop"}));
    EXPECT_EQ(namesOf(*doc.attachments()), QStringList{"renamed.txt"});
}

TEST_F(AttachmentsTabTest, ARowDraggedBelowTheLastGoesToTheEnd) {
    const QString path = addCardlinker(collection("Travel"), "a.gif");
    const QString src = QString::fromStdString(home.path().string()) + "/";
    chosen = {addFile(src, "a.txt", "a"), addFile(src, "b.txt", "b"), addFile(src, "c.txt", "c")};
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    AttachmentsTab tab(tabSetup(doc));
    tab.resize(500, 400);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    click(tab.addButton());
    selectRow(tab, 0);
    auto* data = new QMimeData;
    // The data carries the format Qt item views use for rows, so the drop is taken as a move of
    // the selected row rather than as added files.
    data->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray("row"));
    QListWidget* list = tab.list()->list();
    // The drop point is 3 pixels above the bottom of the 400-pixel-high window's list, below the
    // three rows.
    drop(tab, data, QPoint(5, list->viewport()->height() - 3));
    EXPECT_EQ(namesOf(*doc.attachments()), (QStringList{"b.txt", "c.txt", "a.txt"}));
    // The moved row stays current at its new place.
    EXPECT_EQ(list->currentRow(), 2);
    // The keyboard moves it back up one row at a time.
    list->setFocus();
    // Ctrl+Up moves the current row up one place, and it stays current, so the second press moves
    // the same entry again.
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(namesOf(*doc.attachments()), (QStringList{"b.txt", "a.txt", "c.txt"}));
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(namesOf(*doc.attachments()), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(AttachmentsTabTest, GetInfoSavesTheTypedTextIntoTheEntry) {
    const QString path = addWithAttachment(collection("Travel"), "a.gif", "stored note");
    EditorDocument doc(setup(), view);
    ASSERT_EQ(doc.OpenCardlinker(path), OpenResult::Opened);
    AttachmentsTab tab(tabSetup(doc));
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    selectRow(tab, 0);
    bool answered = false;
    QTimer::singleShot(0, [&answered] {
        auto* dialog = qobject_cast<AttachmentInfoDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Typed text holds bars and "|x|x|", and the non-ASCII word is inserted directly. After
        // saving, the whole text reads back from the stored entry unchanged.
        QTest::keyClicks(dialog->textBox(), QStringLiteral("Taken | in |x|x| "));
        dialog->textBox()->insertPlainText(QStringLiteral("K\u00f6ln"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        answered = true;
    });
    click(tab.list()->getInfoButton());
    ASSERT_TRUE(answered);
    doc.CheckForChanges();
    EXPECT_TRUE(doc.changed());
    ASSERT_EQ(doc.SaveCardlinker(), SaveOutcome::Saved);
    EXPECT_EQ(QString::fromStdString(ReadAttachmentIndex(toFsPath(path)).entry(0).infoText()),
              QStringLiteral("Taken | in |x|x| K\u00f6ln"));
}

} // namespace cl::test
