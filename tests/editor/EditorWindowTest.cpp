/*
 * Drives the editor window with real Qt mouse and key input against cardlinker files in a
 * temporary collection, then checks widgets, status texts, dialogs asked and the files read back
 * from disk. Each test calls openWindow, which hands a FakeFields to the window and keeps a raw
 * pointer to it, so the test can still type into its line edits after ownership has moved. Fixture
 * helpers create the files and answer dialogs: collection, addCardlinker, readBack, dialogs.plan
 * and saveAsAnswer. Answers must be planned before the action that asks. Anything the window's
 * timers bring about is awaited with eventually rather than checked at once.
 */
#include "EditorFixture.h"
#include "FakeFields.h"

#include "browser/drops/HubDrop.h"
#include "collections/store/StoreMessages.h"
#include "editor/EditorMessages.h"
#include "editor/EditorWindow.h"
#include "editor/SelectorTab.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

namespace cl::test {

namespace {

// Waits for something the window's timers bring about; fails the test when it never comes.
bool eventually(const std::function<bool()>& condition) {
    // qWaitFor keeps processing events while it polls the condition and returns false once 10000
    // ms pass with the condition still false, so an ASSERT_TRUE around the call fails the test
    // instead of hanging it.
    return QTest::qWaitFor(condition, 10000);
}

} // namespace

// gtest builds a new fixture for every test, so the window, the fields pointer and browserShown
// start afresh each time.
class EditorWindowTest : public EditorTest {
protected:
    // Points into the FakeFields that the window owns; it is set by openWindow and is valid only
    // while window exists.
    FakeFields* fields = nullptr;
    std::unique_ptr<TmainForm> window;
    // Incremented by the showBrowser hook; the closing test expects one increment per close of the
    // window.
    int browserShown = 0;

    // An empty lastEdited opens the window with no file. Waiting until the window is exposed and
    // active matters because later key clicks such as Ctrl+S go through the active window.
    void openWindow(const QString& lastEdited) {
        auto owned = std::make_unique<FakeFields>();
        // The raw pointer must be taken before the move, since owned is empty once the setup
        // struct has taken it.
        fields = owned.get();
        window =
            std::make_unique<TmainForm>(EditorWindowSetup{setup(), std::move(owned), passwords, lastEdited});
        // The hook replaces the real hand-over, so no browser is built. Hiding the window imitates
        // the switch, which the closing test checks through isVisible.
        window->hooks.showBrowser = [this] {
            ++browserShown;
            window->hide();
        };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Delivers events queued while the window was shown and activated before the test starts
        // acting.
        QApplication::processEvents();
    }
    // Clicks the centre of the entry's visual rectangle. The selector tab is made current first,
    // because an entry on a hidden tab has no on-screen area to click.
    void clickFile(const QString& name) {
        QListWidget* list = window->selector().files();
        const auto found = list->findItems(name, Qt::MatchExactly);
        // Exactly one exact match is required, so a missing or duplicated name fails here and the
        // message names the file.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window->tabs()->setCurrentWidget(&window->selector());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }
    // Types through key clicks on tab 0 so the field emits textEdited as it does for a user;
    // setText would not emit it. selectAll makes the typed text replace the old value instead of
    // adding to it.
    void typeSiteName(const QString& text) {
        window->tabs()->setCurrentIndex(0);
        fields->siteName->setFocus();
        fields->siteName->selectAll();
        QTest::keyClicks(fields->siteName, text);
    }
};

// With no file open there are seven tabs in a fixed order, the window and picture panel show their
// default titles, and the fields stay disabled.
TEST_F(EditorWindowTest, TabsComeInTheirOrder) {
    openWindow({});
    QStringList captions;
    for (int i = 0; i < window->tabs()->count(); ++i)
        captions << window->tabs()->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Address Info", "Content", "Password", "Link Page", "Selector",
                                     "Location", "Classification"}));
    EXPECT_EQ(window->windowTitle(), "Cardlinker Editor");
    EXPECT_EQ(window->picturePanel()->title(), "Cardlinker");
    EXPECT_FALSE(fields->siteName->isEnabled());
}

// Opens a, switches to b by clicking it, types a name, saves with Ctrl+S, and reads b back,
// including the attachment that was added with it.
TEST_F(EditorWindowTest, EditTypedAndSavedWithCtrlSReadsBack) {
    const QString travel = collection("Travel");
    addCardlinker(travel, "a.gif");
    // The length 12 is given explicitly because the literal begins with a NUL byte: three control
    // bytes plus the nine characters of " attached". Without the length the std::string would stop
    // at the first NUL and be empty.
    const QString b = addWithAttachment(travel, "b.gif", std::string("\0\x01\x02 attached", 12));
    openWindow(travel + "a.gif");
    ASSERT_TRUE(eventually([&] { return window->document().currentPath() == travel + "a.gif"; }));

    clickFile("b.gif");
    ASSERT_EQ(window->document().currentPath(), b);
    // The size uses integer division, so for example a 3000-byte file shows as 2KB.
    EXPECT_EQ(window->picturePanel()->title(),
              QStringLiteral("Cardlinker : b.gif : %1KB").arg(QFileInfo(b).size() / 1024));
    EXPECT_EQ(window->statusBar()->currentMessage(), "Selected to work with : b.gif");
    // A file that was just selected has no changes, so Save starts disabled.
    EXPECT_FALSE(window->saveButton()->isEnabled());

    typeSiteName(QStringLiteral("Typed |x|x| ]"));
    // Save is enabled by the window's timer, not by the keystroke itself, hence the wait.
    ASSERT_TRUE(eventually([&] { return window->saveButton()->isEnabled(); }));
    EXPECT_TRUE(window->action(EditorCommand::Save)->isEnabled());
    QTest::keyClick(fields->siteName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->saveButton()->isEnabled());

    const CardlinkerRead read = readBack(b);
    // The read-back name is compared with what the field holds, and only the first six characters
    // with the typed literal.
    EXPECT_EQ(QString::fromStdString(read.record.siteName), fields->siteName->text());
    EXPECT_EQ(read.record.siteName.substr(0, 6), "Typed ");
    const AttachmentIndex index = ReadAttachmentIndex(toFsPath(b));
    ASSERT_EQ(index.size(), 1u);
    ASSERT_TRUE(ExtractAttachment(toFsPath(b), index, 0, home / "out.bin"));
    EXPECT_EQ(readFile(home / "out.bin"), std::string("\0\x01\x02 attached", 12));
    // After the save, only the two cardlinkers remain in the folder and no other file is left
    // beside them.
    EXPECT_EQ(leftovers(travel), (QStringList{"a.gif", "b.gif"}));
}

// An untitled document can only be written with Save As. Ctrl+S writes nothing, while Save As
// writes to the path in saveAsAnswer and selects the new file in the list.
TEST_F(EditorWindowTest, ANewCardlinkerNeverEnablesSave) {
    const QString travel = collection("Travel");
    addCardlinker(travel, "a.gif");
    openWindow(travel + "a.gif");
    window->tabs()->setCurrentWidget(&window->selector());
    QTest::mouseClick(window->selector().createNewButton(), Qt::LeftButton);
    EXPECT_TRUE(window->document().isNew());
    EXPECT_EQ(window->picturePanel()->title(), "Cardlinker Editor - Untitled-1.gif");
    typeSiteName(QStringLiteral("Fresh"));
    ASSERT_TRUE(eventually([&] { return window->document().changed(); }));
    // Waiting past the moment the change was seen lets the timer that enables Save run again, so a
    // disabled button means Save stays off rather than not yet updated.
    QTest::qWait(800); // one more tick after the change was seen
    EXPECT_FALSE(window->saveButton()->isEnabled());
    EXPECT_FALSE(window->action(EditorCommand::Save)->isEnabled());
    EXPECT_TRUE(window->saveAsButton()->isEnabled());
    QTest::keyClick(fields->siteName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(leftovers(travel), QStringList{"a.gif"});

    // saveAsAnswer is the path the fixture returns from the Save As dialog.
    saveAsAnswer = travel + "fresh.gif";
    QTest::mouseClick(window->saveAsButton(), Qt::LeftButton);
    EXPECT_EQ(readBack(travel + "fresh.gif").record.siteName, "Fresh");
    EXPECT_EQ(window->selector().selectedFile(), travel + "fresh.gif");
}

// Deleting the last file after a Yes clears the picture, the title and the fields, empties the
// list and disables the delete button.
TEST_F(EditorWindowTest, DeleteKeyOnTheOnlyCardlinkerLeavesAnEmptyWindow) {
    const QString travel = collection("Travel");
    const QString only = addCardlinker(travel, "only.gif");
    openWindow(only);
    ASSERT_TRUE(eventually([&] { return window->document().loaded(); }));
    clickFile("only.gif");
    // The planned Yes answers the confirmation that the Delete key raises.
    dialogs.plan({answer::Yes});
    QTest::keyClick(window->selector().files(), Qt::Key_Delete);
    EXPECT_FALSE(exists(only));
    EXPECT_FALSE(window->document().loaded());
    EXPECT_TRUE(window->picture()->pixmap().isNull());
    EXPECT_EQ(window->picturePanel()->title(), "Cardlinker");
    EXPECT_FALSE(fields->siteName->isEnabled());
    EXPECT_EQ(window->selector().files()->count(), 0);
    EXPECT_FALSE(window->selector().deleteButton()->isEnabled());
}

// Each picture-menu entry calls its hook with the selected file's path. Clearing the package hook
// disables only the Package entry.
TEST_F(EditorWindowTest, MailAndPackageEntriesOfThePictureMenuActOnTheSelectedFile) {
    const QString travel = collection("Travel");
    const QString shared = addCardlinker(travel, "shared.gif");
    openWindow(shared);
    ASSERT_TRUE(eventually([&] { return window->document().loaded(); }));
    clickFile("shared.gif");
    QStringList calls;
    // Each hook built here logs its prefix plus the file name, so calls records both which entry
    // fired and which file it got.
    const auto record = [&calls](const char* what) {
        return [&calls, what](const QString& path) { calls << QString::fromLatin1(what) + QFileInfo(path).fileName(); };
    };
    window->hooks.mail = record("mail ");
    window->hooks.package = record("package ");
    window->hooks.packageAndMail = record("package and mail ");

    QMenu* menu = window->pictureMenu();
    // Sends a synthetic mouse context-menu event to the picture centre, then waits for the menu to
    // appear.
    const auto openMenu = [&] {
        const QPoint centre = window->picture()->rect().center();
        QContextMenuEvent press(QContextMenuEvent::Mouse, centre, window->picture()->mapToGlobal(centre));
        QApplication::sendEvent(window->picture(), &press);
        return eventually([menu] { return menu->isVisible(); });
    };
    const auto entry = [menu](const char* caption) -> QAction* {
        for (QAction* candidate : menu->actions())
            if (candidate->text() == QString::fromLatin1(caption)) return candidate;
        return nullptr;
    };
    // The menu is reopened for every caption, because clicking an entry closes it.
    for (const char* caption : {"Mail...", "Package...", "Package and Mail..."}) {
        SCOPED_TRACE(caption);
        ASSERT_TRUE(openMenu());
        QAction* item = entry(caption);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    EXPECT_EQ(calls, (QStringList{"mail shared.gif", "package shared.gif", "package and mail shared.gif"}));

    // Without a way to package, the entry is not offered.
    window->hooks.package = {};
    ASSERT_TRUE(openMenu());
    EXPECT_FALSE(entry("Package...")->isEnabled());
    EXPECT_TRUE(entry("Package and Mail...")->isEnabled());
    // Closes the menu left open by the last check so it does not outlive the test.
    menu->close();
}

// Closing with unsaved changes asks about them. Yes saves and hands over to the browser, while No
// discards the typing and the field returns to the saved text.
TEST_F(EditorWindowTest, ClosingAsksAboutChangesAndGoesBackToTheBrowser) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    openWindow(a);
    ASSERT_TRUE(eventually([&] { return window->document().loaded(); }));
    typeSiteName(QStringLiteral("Before closing"));
    dialogs.plan({answer::Yes});
    window->close();
    EXPECT_EQ(browserShown, 1);
    EXPECT_FALSE(window->isVisible());
    // asked.back() is the most recent question, which must name the file being closed.
    EXPECT_EQ(dialogs.asked.back().text, editor_message::ContentChanged("a.gif"));
    EXPECT_EQ(readBack(a).record.siteName, "Before closing");

    // Back in the editor, "No" drops what was typed: the field shows the file again.
    window->show();
    EXPECT_TRUE(window->selector().files()->isEnabled());
    typeSiteName(QStringLiteral("Dropped"));
    dialogs.plan({answer::No});
    window->close();
    EXPECT_EQ(browserShown, 2);
    // After No, the field shows the text that the first close saved, not the dropped typing.
    EXPECT_EQ(fields->siteName->text(), "Before closing");
    EXPECT_EQ(readBack(a).record.siteName, "Before closing");
}

// A 500 x 60 paste is refused with a message naming both sizes, and the picture stays 468 x 60. A
// 100 x 30 paste is taken, can be saved, and the site name read back is still Site.
TEST_F(EditorWindowTest, PastedGraphicsMustFitABanner) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    openWindow(a);
    ASSERT_TRUE(eventually([&] { return window->document().loaded(); }));

    QImage large(500, 60, QImage::Format_RGB32);
    large.fill(Qt::red);
    QApplication::clipboard()->setImage(large);
    window->action(EditorCommand::PasteGraphics)->trigger();
    EXPECT_EQ(dialogs.texts().last(),
              "Sorry, you can only use pictures that are maximum 468 x 60 pixels in size! "
              "The picture you are trying to import is 500 x 60 pixels!");
    EXPECT_EQ(window->picture()->pixmap().size(), QSize(468, 60));

    QImage small(100, 30, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QApplication::clipboard()->setImage(small);
    window->action(EditorCommand::PasteGraphics)->trigger();
    EXPECT_EQ(window->picture()->pixmap().size(), QSize(100, 30));
    ASSERT_TRUE(eventually([&] { return window->saveButton()->isEnabled(); }));
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    // QImage(a) loads the saved file itself as a picture, proving the pasted image was written
    // into it.
    EXPECT_EQ(QImage(a).size(), QSize(100, 30));
    EXPECT_EQ(readBack(a).record.siteName, "Site");

    // Copy must put both raw GIF bytes, recognised by the GIF89a header, and a generic image on
    // the clipboard.
    window->action(EditorCommand::CopyGraphics)->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied->hasFormat("image/gif"));
    EXPECT_TRUE(copied->data("image/gif").startsWith("GIF89a"));
    EXPECT_TRUE(copied->hasImage());
}

// Drops are handled by kind. An executable is refused without running, and an oversized JPEG is
// refused. A JPEG that fits starts a new document, and once packageDropped is set an executable is
// handed to it together with the collection.
TEST_F(EditorWindowTest, DroppedFilesByKind) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    openWindow(a);
    ASSERT_TRUE(eventually([&] { return window->document().loaded(); }));
    const QString folder = QString::fromStdString(home.path().string()) + "/";
    // The file is a shell script that would create home/ran if it were run, so the file's absence
    // afterwards shows that nothing was started.
    const QString exe = addFile(folder, "setup.exe", "#!/bin/sh\ntouch " + (home / "ran").string() + "\n");
    // Setting the owner execute bit makes the script runnable, so running it would leave a trace.
    QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner);
    window->DropFiles({exe});
    EXPECT_EQ(dialogs.texts().last(), message::UnsupportedFormat);
    EXPECT_FALSE(std::filesystem::exists(home / "ran"));

    QImage wide(500, 60, QImage::Format_RGB32);
    wide.fill(Qt::green);
    ASSERT_TRUE(wide.save(folder + "wide.jpg", "JPEG"));
    window->DropFiles({folder + "wide.jpg"});
    EXPECT_EQ(dialogs.texts().last(), message::PictureTooLarge(QSize(500, 60)));
    // A refused picture leaves the document that was already open.
    EXPECT_EQ(window->document().currentPath(), a);

    QImage banner(468, 60, QImage::Format_RGB32);
    banner.fill(Qt::yellow);
    ASSERT_TRUE(banner.save(folder + "banner.jpeg", "JPEG"));
    window->DropFiles({folder + "banner.jpeg"});
    EXPECT_TRUE(window->document().isNew());
    EXPECT_EQ(window->picture()->pixmap().size(), QSize(468, 60));
    // A document started from a dropped picture has empty fields.
    EXPECT_EQ(fields->siteName->text(), "");

    // Once packages can be installed, a zip or installer goes into the collection the editor shows,
    // and is never started.
    QStringList installed;
    window->hooks.packageDropped = [&](const QString& file, const QString& into) { installed << file << into; };
    window->DropFiles({exe});
    // The collection is compared in QDir::absolutePath form, which has no trailing separator.
    EXPECT_EQ(installed, (QStringList{exe, QDir(travel).absolutePath()}));
    EXPECT_FALSE(std::filesystem::exists(home / "ran"));
}

} // namespace cl::test

namespace cl::test {

// Changes made outside the editor appear in it: a new file shows up in the list, and a rewrite of
// the open file refreshes its fields while the same path stays open.
TEST_F(EditorWindowTest, ChangesFromOutsideReachTheListAndTheOpenFile) {
    const QString travel = collection("Travel");
    const QString a = addCardlinker(travel, "a.gif");
    openWindow(a);
    ASSERT_TRUE(eventually([&] { return window->document().loaded(); }));
    window->tabs()->setCurrentWidget(&window->selector());

    addCardlinker(travel, "b.gif");
    ASSERT_TRUE(eventually([&] { return window->selector().files()->count() == 2; }));

    // Another program rewrites the open file: the editor shows the new contents.
    const FieldCipher cipher(testKeys().recordKey);
    auto outside = CardlinkerDocument::open(toFsPath(a), cipher);
    ASSERT_TRUE(outside);
    outside->record.siteName = "Written elsewhere";
    ASSERT_EQ(SaveCardlinkerFile(*outside, toFsPath(a), toFsPath(a), {}, cipher), SaveStatus::Saved);
    EXPECT_TRUE(eventually([&] { return fields->siteName->text() == "Written elsewhere"; }));
    EXPECT_EQ(window->document().currentPath(), a);
}

} // namespace cl::test
