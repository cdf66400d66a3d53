// A preview window keeping in step with its folder when other programs change it, and saying so
// when a file operation cannot be done: files written over in place, a folder renamed or deleted
// under the window, copies and moves that fail, a folder that may not be written.

#include "PreviewTestSupport.h"

#include "collections/preview/PreviewMessages.h"
#include "collections/store/FileStamp.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace cl::test {
namespace {

// Makes a folder refuse changes to its entries, even for root (who ignores permissions): by its
// permissions where they count, else by the file system's immutable flag.
class WriteProtection {
public:
    // Setting the mode to 0555 is enough for a user bound by permissions; when the folder is still
    // writable, as for root, the immutable flag is set instead, and protection holds only if that
    // ioctl succeeded.
    explicit WriteProtection(const QString& folder) : path_(QFile::encodeName(folder)) {
        ::chmod(path_.constData(), 0555);
        if (::access(path_.constData(), W_OK) != 0) {
            protected_ = true;
            return;
        }
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            protected_ = immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
    }
    // The immutable flag is cleared first because the flag also blocks the chmod that gives write
    // access back, and without it the folder could not be cleaned up.
    ~WriteProtection() {
        if (immutable_) {
            const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
        }
        ::chmod(path_.constData(), 0755);
    }
    // False when neither way took effect; tests then skip rather than fail.
    bool holds() const { return protected_; }

private:
    QByteArray path_;
    bool protected_ = false;
    bool immutable_ = false;
};

class PreviewFolderTest : public PreviewWindowsTest {
protected:
    QString folder;
    QString other;

    // Each test starts with two collections: Watched, holding a.gif and b.gif, and an empty Other.
    void SetUp() override {
        PreviewWindowsTest::SetUp();
        folder = collection(QStringLiteral("Watched"));
        other = collection(QStringLiteral("Other"));
        addCardlinkers(folder, {QStringLiteral("a.gif"), QStringLiteral("b.gif")});
    }

    // What another program does: writes new bytes into the file it opened, keeping its inode.
    static void writeOverInPlace(const QString& path, const QString& from) {
        // Truncating and writing keeps the file's inode, unlike writing a new file and renaming it
        // over the old one.
        QFile source(from);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

TEST_F(PreviewFolderTest, ACardlinkerWrittenOverInPlaceIsDrawnAgain) {
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    const QImage before = window->items().at(1).thumbnail;
    // A 120 by 60 image, so both the thumbnail and the size differ from b.gif's.
    const QString button = addCardlinker(other, QStringLiteral("button.gif"), {120, 60});
    const auto inode = StampOf(folder + QStringLiteral("b.gif"))->inode;
    writeOverInPlace(folder + QStringLiteral("b.gif"), button);
    // The inode must be unchanged, so the window has to notice an in-place write rather than a new
    // file.
    ASSERT_EQ(StampOf(folder + QStringLiteral("b.gif"))->inode, inode);
    EXPECT_TRUE(waitUntil([&] { return window->items().at(1).thumbnail != before; }));
    EXPECT_EQ(window->items().at(1).row.size, QFileInfo(button).size());
    // The rewrite updates the existing entry without adding or reordering names.
    EXPECT_EQ(window->items().names(), (QStringList{QStringLiteral("a.gif"), QStringLiteral("b.gif")}));
}

TEST_F(PreviewFolderTest, AWindowWhoseFolderIsRenamedOrDeletedOutsideCloses) {
    const struct {
        const char* what;
        std::function<void(const QString& path)> remove;
    } cases[] = {
        {"renamed", [](const QString& path) { ASSERT_TRUE(QDir().rename(path, path.chopped(1) + "-renamed")); }},
        {"deleted", [](const QString& path) { ASSERT_TRUE(QDir(path).removeRecursively()); }},
    };
    for (const auto& c : cases) {
        // Each case uses a new collection, so the first case's closed window cannot affect the
        // second.
        const QString gone = collection(QStringLiteral("Going %1").arg(QString::fromLatin1(c.what)));
        addCardlinker(gone, QStringLiteral("a.gif"));
        QPointer<PreviewWindow> window = open(gone);
        ASSERT_TRUE(window);
        c.remove(gone);
        // Closed windows are deleted on each poll, so the QPointer becomes null once the window
        // has closed.
        EXPECT_TRUE(waitUntil([&] {
            deleteClosedWindows();
            return window.isNull();
        })) << c.what;
        EXPECT_FALSE(previews->store().openPreviews().FindPreviewOf(gone)) << c.what;
        // No geometry is kept for the vanished folder.
        EXPECT_EQ(windowsIni().ReadPreviewGeometry(toFsPath(gone)), PreviewGeometry{}) << c.what << ": no place kept";
        EXPECT_FALSE(QFileInfo::exists(gone)) << c.what << ": nothing made again";
    }
}

TEST_F(PreviewFolderTest, CopyToFromAFolderThatVanishedSaysSoAndClosesTheWindow) {
    QPointer<PreviewWindow> window = open(folder);
    ASSERT_TRUE(window);
    click(*window, slotCentre(*window, 0));
    // With monitoring paused, the rename goes unnoticed, and the failure has to come from Copy To
    // itself.
    window->PreviewPauseMonitor(); // as while another window works in the folder
    ASSERT_TRUE(QDir().rename(folder, folders.collectionsRoot + QStringLiteral("Elsewhere")));
    QString notice;
    answerNextModal(QStringLiteral("OK"), &notice);
    chooseFromPopup(*window, 0, {caption::CopyTo, QStringLiteral("Other")});
    EXPECT_TRUE(waitUntil([&] { return !notice.isEmpty(); }));
    EXPECT_EQ(notice, message::folderGone(FolderKind::Collection, QStringLiteral("Watched")));
    EXPECT_TRUE(waitUntil([&] {
        deleteClosedWindows();
        return window.isNull();
    }));
    // Nothing reached Other.
    EXPECT_TRUE(ListCardlinkerFiles(other).isEmpty());
}

TEST_F(PreviewFolderTest, AFolderThatVanishesWhileAMoveAsksItsQuestionClosesTheWindowAfterwards) {
    addCardlinker(other, QStringLiteral("a.gif"));
    QPointer<PreviewWindow> window = open(folder);
    ASSERT_TRUE(window);
    click(*window, slotCentre(*window, 0));
    QString question;
    // While the overwrite question is open, its text is read, the source folder is deleted, and No
    // is pressed.
    whenModalShows([&](QWidget* modal) {
        for (const QLabel* label : modal->findChildren<QLabel*>())
            if (!label->text().isEmpty()) question = label->text();
        QDir(folder).removeRecursively();
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("No")) button->click();
    });
    chooseFromPopup(*window, 0, {caption::MoveTo, QStringLiteral("Other")});
    EXPECT_TRUE(waitUntil([&] { return !question.isEmpty(); }));
    EXPECT_TRUE(question.contains(QStringLiteral("a.gif already exists"))) << question.toStdString();
    EXPECT_TRUE(waitUntil([&] {
        deleteClosedWindows();
        return window.isNull();
    }));
    // Other still holds only its own a.gif.
    EXPECT_EQ(ListCardlinkerFiles(other), QStringList{QStringLiteral("a.gif")});
}

TEST_F(PreviewFolderTest, ACopyThatFailsSaysWhichCardlinkersAndWhyAndAMoveThenKeepsThem) {
    // A folder stands where the copy would go (and makes "Other" a submenu: itself, then the folder).
    ASSERT_TRUE(QDir().mkpath(other + QStringLiteral("a.gif")));
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    for (const QString& command : {caption::CopyTo, caption::MoveTo}) {
        click(*window, slotCentre(*window, 0));
        QString notice;
        answerNextModal(QStringLiteral("OK"), &notice);
        // Other appears twice: the submenu's first entry is the folder itself.
        chooseFromPopup(*window, 0, {command, QStringLiteral("Other"), QStringLiteral("Other")});
        EXPECT_TRUE(waitUntil([&] { return !notice.isEmpty(); })) << command.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("could not be copied to Other: a.gif")))
            << notice.toStdString();
        // The reason from the file system is included, and here it mentions the directory standing
        // in the way.
        EXPECT_TRUE(notice.contains(QStringLiteral("directory"))) << notice.toStdString();
        // After a copy fails, a move keeps its original.
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("a.gif"))) << command.toStdString();
    }
}

TEST_F(PreviewFolderTest, AMoveWhoseOriginalsCannotBeDeletedSaysThatBothAreKept) {
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    click(*window, slotCentre(*window, 1));
    // The folder is protected only after the click, so the selection was made while it was
    // writable.
    WriteProtection protection(folder);
    if (!protection.holds()) GTEST_SKIP() << "this file system cannot write-protect a folder against root";
    QString notice;
    answerNextModal(QStringLiteral("OK"), &notice);
    chooseFromPopup(*window, 1, {caption::MoveTo, QStringLiteral("Other")});
    EXPECT_TRUE(waitUntil([&] { return !notice.isEmpty(); }));
    // The dialog shows the line breaks as an empty line.
    const QString expected = message::notRemovedAfterMove({QStringLiteral("b.gif")}, QStringLiteral("Watched"));
    // The expected text has its carriage returns removed to match the dialog.
    EXPECT_EQ(notice.toStdString(), QString(expected).remove(u'\r').toStdString());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("b.gif")));
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("b.gif")));
}

TEST_F(PreviewFolderTest, DeletingFromAWriteProtectedFolderSaysSoBeforeAsking) {
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    focus(*window);
    typeKey(Qt::Key_Down);
    WriteProtection protection(folder);
    if (!protection.holds()) GTEST_SKIP() << "this file system cannot write-protect a folder against root";
    QString notice;
    answerNextModal(QStringLiteral("OK"), &notice);
    typeKey(Qt::Key_Delete);
    // The notice is read at once, with no wait: it was shown during the Delete key press, before
    // any question was asked.
    EXPECT_EQ(notice, message::cannotDeleteFrom(FolderKind::Collection));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("a.gif")));
    // Both files are still listed.
    EXPECT_EQ(window->items().count(), 2);
}

} // namespace
} // namespace cl::test
