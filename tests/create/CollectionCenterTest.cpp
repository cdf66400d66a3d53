// The collection center over a temporary collections folder: which buttons act where, and what
// creating, renaming and deleting in place do on disk and tell the rest of the program.

#include "create/FileNameRules.h"
#include "create/collections/CollectionButtons.h"
#include "create/collections/CollectionCenter.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace cl {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

// Checks IsValidFileName both on bare names and on paths inside a temporary folder.
TEST(FileNameRulesTest, RefusesTheReservedCharactersAndMissingFolders) {
    TempDir home;
    fs::create_directories(home / "Sport");
    const QString sport = QString::fromStdString((home / "Sport").string());
    struct Case {
        QString text;
        bool valid;
    };
    // Non-ASCII letters pass, while each reserved character and the empty name fail; with a path,
    // a trailing slash fails, a file name in an existing folder passes and one in a missing folder
    // fails.
    const Case cases[] = {
        {"report", true},          {"report.gif", true},          {QString::fromUtf8("Über € 日本"), true},
        {"a;b", false},            {"a%b", false},                {"a*b", false},
        {"a?b", false},            {"a<b>", false},               {"a|b", false},
        {"a:b", false},            {"a\\b", false},               {"", false},
        {sport + "/", false},      {sport + "/club.gif", true},   {sport + "/missing/club.gif", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidFileName(c.text), c.valid) << c.text.toStdString();
}

// Opens the collection center over home/Collections with hooks that record what it reports: heard
// gets each added, renamed, deleted or previewed folder relative to root, and told gets each
// message.
class CollectionCenterTest : public ::testing::Test {
protected:
    TempDir home;
    QString root = QString::fromStdString((home / "Collections").string());
    QStringList heard, told;
    // The answer the confirm hook gives; a test sets it false to refuse a delete.
    bool agree = true;
    std::unique_ptr<TCreateCollectionForm> center;

    // Sport holds one file and Music holds the sub-collection Jazz, so tests can tell a plain
    // collection from one with a sub-collection; Trash lies outside Collections.
    void SetUp() override {
        fs::create_directories(home / "Collections" / "Sport");
        fs::create_directories(home / "Collections" / "Music" / "Jazz");
        writeFile(home / "Collections" / "Sport" / "golf.gif", "GIF89a");
        fs::create_directories(home / "Trash");
    }

    QString folder(const QString& relative) const { return root + QLatin1Char('/') + relative; }

    void openCenter() {
        CollectionCenterHooks hooks;
        hooks.collectionAdded = [this](const QString& f) { heard << "added " + QDir(root).relativeFilePath(f); };
        hooks.collectionRenamed = [this](const QString& from, const QString& to) {
            heard << "renamed " + QDir(root).relativeFilePath(from) + " " + QDir(root).relativeFilePath(to);
        };
        hooks.collectionDeleted = [this](const QString& f) { heard << "deleted " + QDir(root).relativeFilePath(f); };
        hooks.openPreview = [this](const QString& f) { heard << "preview " + QDir(root).relativeFilePath(f); };
        hooks.confirm = [this](const QString&) { return agree; };
        hooks.tell = [this](const QString& message) { told << message; };
        // Moves by renaming into home/Trash and keeps the folder's own name, so a deleted Sport
        // ends up as Trash/Sport with its files.
        hooks.moveToTrash = [this](const QString& f) {
            return QDir().rename(f, QString::fromStdString((home / "Trash").string()) + "/" + QFileInfo(f).fileName());
        };
        center = std::make_unique<TCreateCollectionForm>(root, std::move(hooks));
        center->show();
        // Waits until the window is exposed so that clicks and key presses reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(center.get()));
    }

    void choose(const QString& relative) {
        center->selectFolder(relative.isEmpty() ? root : folder(relative));
        // An empty relative path means the collections folder itself.
        ASSERT_EQ(center->selectedFolder(), relative.isEmpty() ? root : folder(relative));
    }

    void click(const QString& caption) {
        QPushButton* button = center->button(caption);
        // A disabled or missing button fails the test, rather than a click that silently does
        // nothing.
        ASSERT_TRUE(button && button->isEnabled()) << caption.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Types into the name being edited in the tree and ends the edit with the key.
    void typeName(const QString& name, Qt::Key end = Qt::Key_Return) {
        // The in-place name editor has focus once an edit has started, so no focused line edit
        // means no edit is in progress.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << "no name is being edited";
        // Selecting all first makes the typed text replace the suggested name rather than extend
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, end);
        // Gives the edit time to finish and the center time to act on the name before the test
        // checks the disk.
        QTest::qWait(50);
    }

    QStringList enabledButtons() const {
        QStringList on;
        // The captions are listed in a fixed order, so comparisons of the result depend on that
        // order.
        for (const char* caption : {"Open Preview", "Create Collection", "Delete Collection", "Rename Collection",
                                    "Package Collection", "Mail Collection", "Find"})
            if (center->button(caption)->isEnabled()) on << caption;
        return on;
    }
};

TEST_F(CollectionCenterTest, TheButtonsFollowWhereTheChosenFolderLies) {
    struct Case {
        QString folder;
        CollectionButtons buttons;
    };
    // The collections folder itself allows only create; Music, which holds Jazz, differs from
    // Sport only in the sixth field, and Jazz differs only in the seventh.
    const Case cases[] = {
        {"", {.create = true}},
        {"Sport", {true, true, true, true, true, true, true}},
        {"Music", {true, true, true, true, true, false, true}},
        {"Music/Jazz", {true, true, true, true, true, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollectionButtonsFor(c.folder.isEmpty() ? root : folder(c.folder), root), c.buttons)
            << c.folder.toStdString();

    openCenter();
    // The open center may enable fewer buttons than CollectionButtonsFor reports, as the Music
    // case below shows.
    EXPECT_EQ(enabledButtons(), QStringList{"Create Collection"}) << "the collections folder itself";
    choose("Music");
    EXPECT_EQ(enabledButtons(), (QStringList{"Open Preview", "Create Collection", "Rename Collection"}))
        << "no package, mail or find without their commands; no delete with a sub-collection";
    click("Open Preview");
    EXPECT_EQ(heard, QStringList{"preview Music"});
}

TEST_F(CollectionCenterTest, ACollectionCreatedInPlaceTakesTheTypedNameOrKeepsItsOwn) {
    openCenter();
    click("Create Collection");
    typeName("Travel");
    EXPECT_TRUE(QFileInfo(folder("Travel")).isDir());
    // The typed name replaces the default New Collection rather than producing both folders.
    EXPECT_FALSE(QFileInfo::exists(folder("New Collection")));
    EXPECT_EQ(center->createdCollection(), folder("Travel"));

    choose("Music");
    click("Create Collection");
    // An invalid name is refused with kInvalidFileNameMessage, and the folder keeps the default
    // name, yet it is still reported as added.
    typeName("a;b");
    EXPECT_EQ(told, QStringList{QString::fromLatin1(kInvalidFileNameMessage)});
    EXPECT_TRUE(QFileInfo(folder("Music/New Collection")).isDir());
    EXPECT_EQ(heard, (QStringList{"added Travel", "added Music/New Collection"}));

    choose("Music/Jazz");
    EXPECT_FALSE(center->button("Create Collection")->isEnabled()) << "no collection inside a sub-collection";
}

TEST_F(CollectionCenterTest, OkWhileANewNameIsTypedRegistersTheCollectionAsItIsNow) {
    openCenter();
    click("Create Collection");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "Half");
    // OK is pressed while the name is still being typed; the partial text Half is not applied, and
    // the folder stays as New Collection.
    QTest::mouseClick(center->button("OK"), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_FALSE(center->isVisible());
    EXPECT_TRUE(QFileInfo(folder("New Collection")).isDir());
    EXPECT_EQ(heard, QStringList{"added New Collection"});
}

TEST_F(CollectionCenterTest, RenamingMovesTheFolderWithItsCardlinkersUnlessTheNameIsTaken) {
    openCenter();
    choose("Sport");
    click("Rename Collection");
    // Music already exists, so this rename must leave Sport and its file in place.
    typeName("Music");
    EXPECT_TRUE(QFileInfo::exists(folder("Sport/golf.gif"))) << "a taken name renames nothing";
    choose("Sport");
    // F2 on the tree starts the same rename edit as the button does.
    QTest::keyClick(center->tree(), Qt::Key_F2);
    typeName("Games");
    EXPECT_TRUE(QFileInfo::exists(folder("Games/golf.gif")));
    EXPECT_FALSE(QFileInfo::exists(folder("Sport")));
    EXPECT_EQ(heard, QStringList{"renamed Sport Games"});
    // The selection follows the renamed folder to its new path.
    EXPECT_EQ(center->selectedFolder(), folder("Games"));
}

TEST_F(CollectionCenterTest, ANameLeadingOutOfItsFolderIsRefusedAndMovesNothing) {
    openCenter();
    // A name leading up a level, one naming a sub-folder, and .. itself are each refused.
    for (const QString& typed : {QStringLiteral("../Escaped"), QStringLiteral("Sub/Deeper"), QStringLiteral("..")}) {
        choose("Sport");
        click("Rename Collection");
        typeName(typed);
        EXPECT_TRUE(QFileInfo::exists(folder("Sport/golf.gif"))) << typed.toStdString();
    }
    // Nothing appeared beside Collections, so the ../Escaped attempt moved nothing out of the
    // folder.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString((home / "Escaped").string())));
    // One kNotAPlainNameMessage per attempt, and no hook reports a change.
    EXPECT_EQ(told, QStringList(3, QString::fromLatin1(kNotAPlainNameMessage)));
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(CollectionCenterTest, DeletingAsksAndMovesTheCollectionToTheTrash) {
    openCenter();
    choose("Sport");
    agree = false;
    // With confirm answering false, the delete is dropped and the folder stays.
    click("Delete Collection");
    EXPECT_TRUE(QFileInfo::exists(folder("Sport/golf.gif")));
    agree = true;
    // Focus goes to the tree so that the Delete key reaches it.
    center->tree()->setFocus();
    QTest::keyClick(center->tree(), Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(folder("Sport")));
    EXPECT_TRUE(fs::exists(home / "Trash" / "Sport" / "golf.gif"));
    EXPECT_EQ(heard, QStringList{"deleted Sport"});
    // Once the selected collection is gone, the selection returns to the collections folder.
    EXPECT_EQ(center->selectedFolder(), root);
}

} // namespace
} // namespace cl
