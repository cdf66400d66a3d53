// Drops on a preview window, with real drag data: files of another program are copied in and never
// moved, refused ones are reported as refused, and a Ctrl-drag between two windows copies.

#include "PreviewTestSupport.h"

#include "collections/preview/PreviewDrag.h"
#include "collections/preview/PreviewMenuRules.h"
#include "collections/store/StoreMessages.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QTest>
#include <QUrl>

namespace cl::test {
namespace {

// Adds a folder outside the collections, under the test home, to hold the files another program
// offers for dropping.
class PreviewDropTest : public PreviewWindowsTest {
protected:
    QString outside; // another program's folder

    void SetUp() override {
        PreviewWindowsTest::SetUp();
        // The trailing slash lets file names be appended directly.
        outside = QString::fromStdString((home / "Downloads").string()) + u'/';
        QDir().mkpath(outside);
    }

    // Builds drag data as a file manager would, with one local file URL per path.
    static std::unique_ptr<QMimeData> filesData(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }
};

TEST_F(PreviewDropTest, FilesOfAnotherProgramAreCopiedInNeverMovedAndRefusedOnesAreReportedSo) {
    const QString target = collection(QStringLiteral("Target"));
    addCardlinker(target, QStringLiteral("z.gif"));
    const QString card = addCardlinker(outside, QStringLiteral("card.gif"));
    const QString plain = outside + QStringLiteral("plain.gif");
    writeFile(toFsPath(plain), makeGif(20, 20));
    const QString notes = outside + QStringLiteral("notes.txt");
    writeFile(toFsPath(notes), "words");
    PreviewWindow* window = open(target);
    ASSERT_TRUE(window);
    QWidget* viewport = window->column()->viewport();

    // Each case gives the offered file and the actions the source allows, whether the enter is
    // accepted, the action the drop reports, the notice expected, and whether card.gif ends up in
    // the target.
    const struct {
        const char* what;
        QString path;
        Qt::DropActions possible;
        bool entered;
        Qt::DropAction reported;
        QString notice;
        bool copied;
    } cases[] = {
        {"a cardlinker offered for a move is copied", card, Qt::MoveAction | Qt::CopyAction, true, Qt::CopyAction,
         {}, true},
        {"a plain GIF", plain, Qt::MoveAction | Qt::CopyAction, true, Qt::IgnoreAction, message::PlainGifToEditor,
         false},
        {"an unsupported file", notes, Qt::MoveAction | Qt::CopyAction, true, Qt::IgnoreAction,
         message::UnsupportedFormat, false},
        {"a cardlinker offered only for a move", card, Qt::MoveAction, false, Qt::IgnoreAction, {}, false},
    };
    for (const auto& c : cases) {
        // Any card.gif left by an earlier case is removed, so each case checks the copy on its
        // own.
        QFile::remove(target + QStringLiteral("card.gif"));
        const auto data = filesData({c.path});
        QDragEnterEvent enter(QPoint(20, 20), c.possible, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        EXPECT_EQ(enter.isAccepted(), c.entered) << c.what;
        // When the enter is refused, no drop is sent.
        if (!c.entered) {
            EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction) << c.what;
            continue;
        }
        // Even when a move is offered, the enter sets the action to copy.
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << c.what << ": a move is only ever taken as a copy";
        QString notice;
        // The answer is queued before the drop because the notice is a modal dialog that would
        // otherwise block the event.
        if (!c.notice.isEmpty()) answerNextModal(QStringLiteral("OK"), &notice);
        QDropEvent drop(QPointF(20, 20), c.possible, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        // The drop is accepted only when it reports an action; a refused file gives IgnoreAction
        // after its notice.
        EXPECT_EQ(drop.isAccepted(), c.reported != Qt::IgnoreAction) << c.what;
        EXPECT_EQ(drop.dropAction(), c.reported) << c.what;
        if (c.copied) {
            EXPECT_TRUE(waitUntil([&] { return window->items().indexOfName(QStringLiteral("card.gif")).has_value(); }))
                << c.what;
        } else {
            EXPECT_TRUE(waitUntil([&] { return notice == c.notice; })) << c.what << ": " << notice.toStdString();
        }
        // The original file stays in place in every case, so nothing was moved.
        EXPECT_EQ(QFile::exists(target + QStringLiteral("card.gif")), c.copied) << c.what;
        EXPECT_TRUE(QFile::exists(c.path)) << c.what << ": the original stays";
    }
}

// With Ctrl held, pressing on a thumbnail that is not selected drags just that one, and the drop
// copies it.
TEST_F(PreviewDropTest, ACtrlDragFromAnUnselectedThumbnailTakesItAlongAndCopies) {
    const QString from = collection(QStringLiteral("From"));
    const QString to = collection(QStringLiteral("To"));
    addCardlinkers(from, {QStringLiteral("a.gif"), QStringLiteral("b.gif"), QStringLiteral("c.gif")});
    addCardlinker(to, QStringLiteral("z.gif"));
    PreviewWindow* source = open(from);
    PreviewWindow* target = open(to);
    ASSERT_TRUE(source && target);
    QStringList dragged;
    Qt::DropAction reported = Qt::IgnoreAction;
    // What the platform's drag does over the target with Ctrl still held: enter, then drop.
    source->runDrag = [&](std::unique_ptr<QMimeData> mime, const QImage&) {
        dragged = ReadPreviewDragData(mime.get())->paths;
        QWidget* over = target->column()->viewport();
        QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton,
                              Qt::ControlModifier);
        QApplication::sendEvent(over, &enter);
        QDropEvent drop(QPointF(20, 20), Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton,
                        Qt::ControlModifier);
        QApplication::sendEvent(over, &drop);
        reported = drop.dropAction();
    };
    // Slot 1 holds b.gif; moving 30 px with the button down starts the drag.
    const QPoint start = inWindow(*source, slotCentre(*source, 1));
    QTest::mousePress(source->windowHandle(), Qt::LeftButton, Qt::ControlModifier, start);
    QTest::mouseMove(source->windowHandle(), start + QPoint(0, 30));
    QTest::mouseRelease(source->windowHandle(), Qt::LeftButton, Qt::ControlModifier, start + QPoint(0, 30));
    // Only the pressed thumbnail is dragged.
    EXPECT_EQ(dragged, QStringList{from + QStringLiteral("b.gif")});
    EXPECT_EQ(reported, Qt::CopyAction);
    // The target holds z.gif and the copy; the source keeps all three files.
    EXPECT_TRUE(waitUntil([&] { return target->items().count() == 2; }));
    EXPECT_TRUE(QFile::exists(to + QStringLiteral("b.gif")));
    EXPECT_TRUE(QFile::exists(from + QStringLiteral("b.gif")));
    EXPECT_EQ(source->items().count(), 3);
}

TEST_F(PreviewDropTest, ThumbnailsDroppedOnAChannelAreRefusedWithItsNotice) {
    const QString from = collection(QStringLiteral("Source"));
    addCardlinker(from, QStringLiteral("a.gif"));
    // A folder under the channels root, which takes no thumbnails from a collection.
    const QString channel = withTrailingSeparator(folders.channelsRoot + QStringLiteral("News"));
    QDir().mkpath(channel);
    PreviewWindow* source = open(from);
    PreviewWindow* target = open(channel);
    ASSERT_TRUE(source && target);
    click(*source, slotCentre(*source, 0));
    previews->store().Copy(source->items(), CopyPurpose::Drag);
    // The drag data carries the source window's id and the dragged path, the form
    // ReadPreviewDragData reads back.
    const auto data = MakePreviewDragData({source->id(), {from + QStringLiteral("a.gif")}});
    QString notice;
    answerNextModal(QStringLiteral("OK"), &notice);
    QWidget* over = target->column()->viewport();
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(over, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "taken, to say why it is refused";
    QDropEvent drop(QPointF(20, 20), Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(over, &drop);
    // The drop is refused after its notice, and neither folder changes.
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
    EXPECT_TRUE(waitUntil([&] { return notice == message::CollectionToChannel; })) << notice.toStdString();
    EXPECT_TRUE(QFile::exists(from + QStringLiteral("a.gif")));
    EXPECT_FALSE(QFile::exists(channel + QStringLiteral("a.gif")));
}

TEST_F(PreviewDropTest, APackageDroppedOnACollectionGoesToTheInstallWithThatFolderAndAnythingElseStays) {
    const QString target = collection(QStringLiteral("Target"));
    addCardlinker(target, QStringLiteral("z.gif"));
    const QString zip = outside + QStringLiteral("Travel.zip");
    const QString installer = outside + QStringLiteral("Travel installer.exe");
    writeFile(toFsPath(zip), "PK");
    writeFile(toFsPath(installer), "MZ");
    const QString card = addCardlinker(outside, QStringLiteral("card.gif"));
    QStringList installed;
    // The hook records each package with the folder it is sent to, instead of running an install.
    previews->packageDropped = [&](const QString& file, const QString& folder) {
        installed << fileNameOf(file) + QStringLiteral(" into ") + folder;
    };
    PreviewWindow* window = open(target);
    ASSERT_TRUE(window);
    // One drop mixes two packages with a thumbnail file.
    const auto data = filesData({zip, card, installer});
    QWidget* viewport = window->column()->viewport();
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // The thumbnail file is copied in, and each package goes to the hook with the target folder,
    // in the order it was dropped.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_TRUE(waitUntil([&] { return window->items().indexOfName(QStringLiteral("card.gif")).has_value(); }));
    EXPECT_EQ(installed, (QStringList{QStringLiteral("Travel.zip into ") + target,
                                      QStringLiteral("Travel installer.exe into ") + target}));
}

TEST_F(PreviewDropTest, WindowCommandsActOnTheSelectionInWindowOrder) {
    const QString travel = collection(QStringLiteral("Travel"));
    addCardlinkers(travel, {QStringLiteral("a.gif"), QStringLiteral("b.gif"), QStringLiteral("c.gif")});
    QStringList packaged;
    QString title;
    // The Package hook records the selection and title of the window it is called for.
    previews->onWindow[caption::Package] = [&](PreviewWindow& w) {
        packaged = w.selectedPaths();
        title = w.windowTitle();
    };
    PreviewWindow* window = open(travel);
    ASSERT_TRUE(window);
    // Slot 2 is selected first and slot 0 is added with Ctrl, so the selection is built in reverse
    // order.
    click(*window, slotCentre(*window, 2));
    click(*window, slotCentre(*window, 0), Qt::ControlModifier);
    chooseFromPopup(*window, 2, {caption::Package});
    // The paths come back in window order, a then c, and not in the order they were selected.
    EXPECT_EQ(packaged, (QStringList{travel + QStringLiteral("a.gif"), travel + QStringLiteral("c.gif")}));
    EXPECT_EQ(title, QStringLiteral("Travel"));
}

} // namespace
} // namespace cl::test
