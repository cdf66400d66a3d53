// The Save As dialog driven with keys and clicks over a temporary collections folder.

#include "SaveAsFixture.h"

#include "create/FileNameRules.h"
#include "create/saveas/CollectionFolderModel.h"
#include "support/FailureConditions.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

namespace cl {
namespace {

// Opens a TsaveAsForm over the fixture's collections (Sport with Logo.gif and golf.gif,
// Music/Jazz, Empty) and drives it with real key and mouse events, reading what it chose from
// result().
class SaveAsDialogTest : public test::SaveAsFixture {
protected:
    std::unique_ptr<TsaveAsForm> dialog;
    QStringList renames;

    // Unless the test brings its own hook, each rename is recorded relative to the root, as in
    // "Sport > Games".
    void open(const SaveAsRequest& r, SaveAsHooks hooks = {}) {
        if (!hooks.collectionRenamed)
            hooks.collectionRenamed = [this](const QString& from, const QString& to) {
                renames << QDir(root).relativeFilePath(from) + " > " + QDir(root).relativeFilePath(to);
            };
        // Replacing the pointer destroys any earlier dialog, so a test can open a second one to
        // see what the last save left in saveAsMemory.
        dialog = std::make_unique<TsaveAsForm>(r, dialogs, std::move(hooks));
        dialog->show();
        dialog->activateWindow();
        // Key clicks go to the focused widget, so the dialog must be active before a test types.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // The field is cleared with a key press rather than setText, so the dialog sees the edit as a
    // user makes it; an empty name leaves the field empty.
    void typeName(const QString& name) {
        QLineEdit* field = dialog->nameField();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, name);
    }

    // Types the name and presses Enter, as a user saves.
    void saveAs(const QString& name) {
        typeName(name);
        QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    }

    // Scrolls the folder into view and clicks the centre of its row, then insists the dialog
    // followed the click.
    void clickFolder(const QString& relative) {
        const QModelIndex index = model().indexOf(at(relative));
        ASSERT_TRUE(index.isValid()) << relative.toStdString();
        QTreeView* tree = dialog->tree();
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        ASSERT_EQ(dialog->chosenFolder(), at(relative));
    }

    QListWidgetItem* listed(const QString& name) const {
        const auto found = dialog->fileList()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    CollectionFolderModel& model() const {
        return *qobject_cast<CollectionFolderModel*>(dialog->tree()->model());
    }

    // Ends the tree's in-place edit with the typed text.
    void renameInTree(const QString& relative, const QString& typed) {
        clickFolder(relative);
        QTest::keyClick(dialog->tree(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(dialog->focusWidget());
        ASSERT_TRUE(editor && editor != dialog->nameField()) << "no name is being edited";
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits in a queued call, and the dialog hears of the rename in another.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
};

TEST_F(SaveAsDialogTest, TypingANameAndEnterChoosesTheTargetAndTheNextDialogStartsThere) {
    SaveAsRequest r = request(save_mode::Email);
    open(r);
    EXPECT_EQ(dialog->windowTitle(), "Save Cardlinker Banner");
    EXPECT_EQ(dialog->nameField()->text(), "who@where.gif");
    EXPECT_EQ(dialog->nameField()->selectedText(), "who@where.gif");
    EXPECT_EQ(dialog->folderLabel()->text(), QDir::toNativeSeparators(at("Sport")));
    clickFolder("Music/Jazz");
    EXPECT_EQ(dialog->folderLabel()->text(), QDir::toNativeSeparators(at("Music/Jazz")));
    // The typed ".gifx" ending comes back as "report.gif".
    saveAs("report.gifx");
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->target, at("Music/Jazz/report.gif"));
    // The chosen folder is given with a trailing slash, unlike chosenFolder().
    EXPECT_EQ(dialog->result()->ChosenFolder, at("Music/Jazz/"));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(filesIn("Music/Jazz").isEmpty()) << "the caller writes, not the dialog";

    open(request(save_mode::Mp3));
    EXPECT_EQ(dialog->chosenFolder(), at("Music/Jazz")) << "the last save's folder";
    EXPECT_EQ(dialog->nameField()->text(), "Album name");
    // Enter on the Mp3 suggestion, with nothing typed, still gets ".gif" added.
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->target, at("Music/Jazz/Album name.gif"));
}

TEST_F(SaveAsDialogTest, ANewWebSiteIsNumberedAfterTheUntitledOnesOfItsFolder) {
    // Numbering ignores case: the highest of Untitled-1 and untitled-7 is 7, so the proposal is
    // Untitled-8.gif.
    test::writeFile(toPath("Empty/Untitled-1.gif"), test::makeGif(10, 10));
    test::writeFile(toPath("Empty/untitled-7.gif"), test::makeGif(10, 10));
    open(request(save_mode::WebSite, "Empty"));
    EXPECT_EQ(dialog->nameField()->text(), "Untitled-8.gif");
}

TEST_F(SaveAsDialogTest, RefusedNamesKeepTheDialogOpenWithTheInput) {
    open(request(save_mode::WebSite));
    const std::pair<QString, QString> cases[] = {
        {"../x", QString::fromLatin1(kNotAPlainNameMessage)},
        {"a;b", QString::fromLatin1(kInvalidFileNameMessage)},
        {"", saveas_message::NoName},
    };
    // Each refusal shows exactly one message and leaves the dialog open with the typed text and no
    // result.
    for (const auto& [typed, message] : cases) {
        dialogs.asked.clear();
        saveAs(typed);
        EXPECT_EQ(dialogs.asked, QStringList{message}) << typed.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->nameField()->text(), typed);
        EXPECT_FALSE(dialog->result());
    }
    EXPECT_FALSE(QFileInfo::exists(root + "/x.gif"));
    EXPECT_FALSE(QFileInfo::exists(root + "/Sport/x.gif"));
}

TEST_F(SaveAsDialogTest, AnExistingNameAsksBeforeItIsReplaced) {
    open(request(save_mode::WebSite));
    dialogs.answers = {answer::No};
    // "logo" meets the existing "Logo.gif": the question uses the file's own spelling and the
    // target keeps it.
    saveAs("logo");
    EXPECT_EQ(dialogs.asked, QStringList{"File Logo.gif already exists.\n\rDo you want to replace it?"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->result());

    dialogs.answers = {answer::Yes};
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->target, at("Sport/Logo.gif"));
    // The Save click asks the same question again, so two texts in all.
    EXPECT_EQ(dialogs.asked.size(), 2);
}

TEST_F(SaveAsDialogTest, TheRootCannotBeChosenAndTheListOffersItsNames) {
    // An empty start folder is the collections root itself, where saving is disabled.
    open(request(save_mode::WebSite, ""));
    EXPECT_EQ(dialog->chosenFolder(), root);
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Enter does not save beside the collections";

    clickFolder("Sport");
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    ASSERT_TRUE(listed("golf.gif"));
    QListWidget* list = dialog->fileList();
    const QRect golf = list->visualItemRect(listed("golf.gif"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, golf.center());
    EXPECT_EQ(dialog->nameField()->text(), "golf.gif");
    // Yes answers the replace question that golf.gif's double click raises.
    dialogs.answers = {answer::Yes};
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, golf.center());
    ASSERT_TRUE(dialog->result()) << "a double click saves";
    EXPECT_EQ(dialog->result()->target, at("Sport/golf.gif"));
}

TEST_F(SaveAsDialogTest, ADroppedFileStartsWithTheNameTheDropPrepared) {
    SaveAsRequest r = request(save_mode::File);
    // The dropped file's own name is not what the field starts with; the prepared one is.
    r.sourceFile = QStringLiteral("/elsewhere/logo[2].gif");
    r.preparedName = QStringLiteral("logo.gif");
    open(r);
    EXPECT_EQ(dialog->nameField()->text(), "logo.gif");
    clickFolder("Empty");
    saveAs("page.html");
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->target, at("Empty/page.html.gif")) << "a collection shows only .gif files";
}

TEST_F(SaveAsDialogTest, TheChooserModesGiveOnlyTheFolder) {
    // In both folder-chooser modes the name field is disabled and Enter in the tree ends the
    // dialog with a folder and an empty target.
    for (const QString& mode : {save_mode::Zip, save_mode::ExeBrowser}) {
        open(request(mode, ""));
        EXPECT_EQ(dialog->nameField()->text(), "*.*");
        EXPECT_FALSE(dialog->nameField()->isEnabled());
        clickFolder("Music");
        QTest::keyClick(dialog->tree(), Qt::Key_Return);
        ASSERT_TRUE(dialog->result()) << mode.toStdString();
        EXPECT_EQ(dialog->result()->ChosenFolder, at("Music/"));
        EXPECT_TRUE(dialog->result()->target.isEmpty());
    }
}

TEST_F(SaveAsDialogTest, CancelAndEscapeChooseNothing) {
    open(request(save_mode::WebSite));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->cancelled());
    open(request(save_mode::WebSite));
    QTest::keyClick(dialog->nameField(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->cancelled());
    // Neither way out records a folder for the next dialog.
    EXPECT_TRUE(saveAsMemory().LastSaveFolder.isEmpty());
}

TEST_F(SaveAsDialogTest, ACollectionRenamedInTheTreeIsRenamedOnDiskAndAnnounced) {
    open(request(save_mode::WebSite));
    renameInTree("Sport", "Games");
    EXPECT_TRUE(QFileInfo::exists(at("Games/golf.gif")));
    EXPECT_FALSE(QFileInfo::exists(at("Sport")));
    EXPECT_EQ(renames, QStringList{"Sport > Games"});
    EXPECT_EQ(dialog->chosenFolder(), at("Games"));
    EXPECT_EQ(dialog->folderLabel()->text(), QDir::toNativeSeparators(at("Games")));

    renameInTree("Music", "Sounds");
    EXPECT_EQ(model().folderOf(model().indexOf(at("Sounds/Jazz"))), at("Sounds/Jazz"))
        << "sub-collections follow";

    dialogs.asked.clear();
    // Each refused name shows its message and leaves the folder, its files and the recorded
    // renames as they were.
    for (const QString& refused : {QStringLiteral("../Escaped"), QStringLiteral("a|b")})
        renameInTree("Games", refused);
    EXPECT_EQ(dialogs.asked, (QStringList{QString::fromLatin1(kNotAPlainNameMessage),
                                          QString::fromLatin1(kInvalidFileNameMessage)}));
    EXPECT_TRUE(QFileInfo::exists(at("Games/golf.gif")));
    // "../Escaped" from inside the collections root would land beside it in the temporary home.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString((home / "Escaped").string())));
    EXPECT_EQ(renames, (QStringList{"Sport > Games", "Music > Sounds"}));

    saveAs("after");
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->target, at("Games/after.gif"));

    open(request(save_mode::WebSite));
    // Renamed after the earlier save, then rejected: the remembered folder still follows the
    // rename.
    renameInTree("Games", "Matches");
    dialog->reject();
    open(request(save_mode::WebSite));
    EXPECT_EQ(dialog->chosenFolder(), at("Matches")) << "the last save's folder under its new name";
}

TEST_F(SaveAsDialogTest, ACollectionCreatedInTheCollectionCenterBecomesTheChoice) {
    SaveAsHooks hooks;
    // Stands in for the Collection Center: makes Travel on disk and returns its path for the
    // dialog to select.
    hooks.openCollectionCenter = [this] {
        QDir().mkpath(at("Travel"));
        return at("Travel");
    };
    open(request(save_mode::WebSite), std::move(hooks));
    EXPECT_EQ(dialog->collectionCenterButton()->text(), "Launch Collection Center");
    QTest::mouseClick(dialog->collectionCenterButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->chosenFolder(), at("Travel"));
    EXPECT_TRUE(model().indexOf(at("Travel")).isValid());
    saveAs("first");
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->target, at("Travel/first.gif"));
}

TEST_F(SaveAsDialogTest, APressOutsideTheDialogLetsTheWindowThereChooseTheFolder) {
    QWidget collectionWindow;
    collectionWindow.setGeometry(700, 500, 200, 200);
    collectionWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&collectionWindow));
    int presses = 0;
    SaveAsHooks hooks;
    hooks.pressedOutside = [&] {
        ++presses;
        // Selects Music only when the press falls inside the other window; the cursor is put there
        // at (800, 600), inside 700..900 by 500..700.
        if (collectionWindow.geometry().contains(QCursor::pos())) dialog->selectFolder(at("Music"));
    };
    open(request(save_mode::WebSite), std::move(hooks));
    dialog->move(0, 0);
    QCursor::setPos(800, 600);
    QTest::mousePress(collectionWindow.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    // The outside press reaches the hook through the event loop, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses == 1; }));
    QTest::mouseRelease(collectionWindow.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(dialog->chosenFolder(), at("Music"));
    EXPECT_EQ(dialog->folderLabel()->text(), QDir::toNativeSeparators(at("Music")));
}

TEST_F(SaveAsDialogTest, AReadOnlyCollectionIsToldAndNothingIsLost) {
    // Sport's folder is made read-only, its Logo.gif kept to compare at the end.
    ASSERT_EQ(::chmod(at("Sport").toLocal8Bit().constData(), 0555), 0);
    const std::string logo = test::readFile(toPath("Sport/Logo.gif"));
    {
        test::PermissionsBind asAUser;
        open(request(save_mode::WebSite));
        saveAs("logo");
        EXPECT_EQ(dialogs.asked, QStringList{saveas_message::ReadOnlyFolder(at("Sport"))});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->nameField()->text(), "logo");
        clickFolder("Empty");
        saveAs("logo");
    }
    ::chmod(at("Sport").toLocal8Bit().constData(), 0755);
    ASSERT_TRUE(dialog->result()) << "another collection takes it";
    EXPECT_EQ(dialog->result()->target, at("Empty/logo.gif"));
    // Sport still holds exactly its two files, and Logo.gif's bytes are unchanged.
    EXPECT_EQ(filesIn("Sport"), (QStringList{"Logo.gif", "golf.gif"}));
    EXPECT_EQ(test::readFile(toPath("Sport/Logo.gif")), logo);
}

} // namespace
} // namespace cl
