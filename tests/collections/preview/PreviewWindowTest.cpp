// Preview windows on real folders: opening and cancelling, the placeholder, fitting and growth,
// positions on the surface, frames, the mouse and keyboard, drags between windows, the folder
// watch, geometry, closing and the menus.

#include "PreviewTestSupport.h"

#include "collections/preview/PreviewDrag.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/state/AppState.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

namespace cl::test {
namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);

// Bounds are inclusive, since QRect's bottom() and right() are the last row and column inside the
// rectangle.
bool anyPixelOf(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y))) return true;
    return false;
}

// Element 0 of frame() is taken as the outer rectangle. Its left edge is sampled at mid-height,
// where the frame's colour is drawn.
QRgb frameColourAround(const QImage& surface, const PreviewWindow& window, int index) {
    const QRect outer = window.layout().frame(index, window.scrollPosition())[0];
    return surface.pixel(outer.left(), outer.center().y());
}

// Counts how often a window is hidden.
class HideCounter : public QObject {
public:
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) ++hides;
        // Returning false lets the Hide event reach the window, so counting does not change its
        // behaviour.
        return false;
    }
};

// A subclass so these tests are reported under their own name while sharing the fixture.
class PreviewWindowTest : public PreviewWindowsTest {};

TEST_F(PreviewWindowTest, AnEmptyCollectionShowsItsPlaceholderAtSlotHeightPlusSix) {
    const struct {
        const char* mode;
        int clientHeight;
        bool caption;
    } cases[] = {{"Mixed", 40 + 6, true}, {"Graphic", 25 + 6, false}};
    for (const auto& c : cases) {
        settings.previewMode = c.mode;
        const QString folder = collection(QStringLiteral("Empty %1").arg(c.mode));
        PreviewWindow* window = open(folder);
        ASSERT_TRUE(window);
        EXPECT_TRUE(waitUntil([&] { return window->clientHeight() == c.clientHeight; })) << c.mode;
        EXPECT_EQ(window->width(), 209) << c.mode;
        const QImage shown = surface(*window);
        const QRect slot = window->layout().slotRect(0, 0, 0);
        // Light pixels (grey above 200) in the first slot stand for the caption's text.
        const bool white = anyPixelOf(shown, slot, [](QRgb p) { return qGray(p) > 200; });
        EXPECT_EQ(white, c.caption) << c.mode << ": the caption \"Empty Collection\"";
        // Closed so the next case starts with only its own window.
        window->close();
    }
}

TEST_F(PreviewWindowTest, AnEmptyWindowGrowsOnceToFourSlotsWhenTwentyCardlinkersArrive) {
    settings.previewSize = "Medium";
    settings.previewMode = "Mixed";
    const QString folder = collection(QStringLiteral("Growing"));
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([&] { return window->clientHeight() == 46; }));
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names.append(QStringLiteral("site%1.gif").arg(i, 2, 10, QLatin1Char('0')));
    addCardlinkers(folder, names);
    // Refreshes directly instead of waiting for the folder watch.
    window->PreviewRefresh();
    ASSERT_TRUE(waitUntil([&] { return window->items().count() == 20; }));
    // The window should grow once, to four slots: 4 * 40 + 6 = 166. The width of 225 against the
    // empty window's 209 means a scroll bar has appeared for the items below.
    EXPECT_TRUE(waitUntil([&] { return window->clientHeight() == 4 * 40 + 6; })) << window->clientHeight();
    EXPECT_EQ(window->width(), 225);
}

TEST_F(PreviewWindowTest, AWindowThatShrankAsItemsLeftGrowsBackAsTheyReturn) {
    settings.previewSize = "Medium";
    settings.previewMode = "Mixed";
    const QString folder = collection(QStringLiteral("Tide"));
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(QStringLiteral("t%1.gif").arg(i));
    addCardlinkers(folder, names);
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    const int opened = window->height();
    // Ten items open in a window shorter than their content, so the column scrolls.
    ASSERT_LT(window->clientHeight(), window->layout().contentHeight(10));
    for (int i = 2; i < 10; ++i)
        ASSERT_TRUE(QFile::remove(folder + names[i]));
    EXPECT_TRUE(waitUntil([&] { return window->clientHeight() == 2 * 44 + 3; })) << window->clientHeight();
    EXPECT_EQ(window->width(), 209);
    // Re-adding them should restore the height the window opened with and bring the scroll bar
    // back.
    addCardlinkers(folder, names.mid(2));
    EXPECT_TRUE(waitUntil([&] { return window->height() == opened; })) << window->height();
    EXPECT_EQ(window->width(), 225) << "the scroll bar reaches the items below";
}

TEST_F(PreviewWindowTest, AUsersResizeStaysAndATallerWindowShowsTheWholeColumn) {
    const QString folder = collection(QStringLiteral("Resized"));
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(QStringLiteral("r%1.gif").arg(i));
    addCardlinkers(folder, names);
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    const struct {
        int height;
        int width;
    } cases[] = {{700, 209}, {200, 225}, {600, 209}};
    for (const auto& c : cases) {
        // What the window manager does when the user drags the window's edge.
        window->windowHandle()->resize(window->width(), c.height);
        EXPECT_TRUE(waitUntil([&] { return window->height() == c.height && window->width() == c.width; }))
            << c.height << ": " << window->width() << " x " << window->height();
        // The column fits all ten exactly when no scroll bar is shown.
        EXPECT_EQ(window->clientHeight() >= window->layout().contentHeight(10), c.width == 209) << c.height;
    }
    // An item that arrives later is fitted in: the whole column shows within the user's height.
    addCardlinker(folder, QStringLiteral("r10.gif"));
    EXPECT_TRUE(waitUntil([&] { return window->items().count() == 11; }));
    EXPECT_TRUE(waitUntil([&] { return window->clientHeight() == window->layout().contentHeight(11); }))
        << window->clientHeight();
    // Fitting the new item must not take the window above the user's 600.
    EXPECT_LE(window->height(), 600);
    EXPECT_EQ(window->width(), 209);
}

TEST_F(PreviewWindowTest, TheThirdBigMixedThumbnailStartsAtPixel103) {
    settings.previewSize = "Big";
    settings.previewMode = "Mixed";
    const QString folder = collection(QStringLiteral("Big"));
    addCardlinkers(folder, {QStringLiteral("a.gif"), QStringLiteral("b.gif"), QStringLiteral("c.gif")});
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    const QImage shown = surface(*window);
    // The third thumbnail starts at y 103, with a black spacing row at 102 above it. Clicks on
    // those rows show which item the hit test gives each pixel.
    EXPECT_NE(shown.pixel(10, 103), kBlack);
    EXPECT_EQ(shown.pixel(10, 102), kBlack); // the spacing above it
    click(*window, {10, 102});
    EXPECT_TRUE(selectedNames(*window).isEmpty());
    click(*window, {10, 103});
    EXPECT_EQ(selectedNames(*window), QStringList{QStringLiteral("c.gif")});
}

TEST_F(PreviewWindowTest, ClicksSelectWithCtrlAndShiftAndFramesShowTheSelection) {
    const QString folder = collection(QStringLiteral("Clicks"));
    QStringList names;
    for (int i = 0; i < 7; ++i)
        names.append(QStringLiteral("n%1.gif").arg(i));
    addCardlinkers(folder, names);
    QString shown;
    previews->showInBrowser = [&](const QString& path) { shown = path; };
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    const struct {
        int index;
        Qt::KeyboardModifiers modifiers;
        QStringList selected;
    } steps[] = {
        {1, Qt::NoModifier, {"n1.gif"}},
        {1, Qt::NoModifier, {}},
        {1, Qt::NoModifier, {"n1.gif"}},
        {3, Qt::ControlModifier, {"n1.gif", "n3.gif"}},
        {5, Qt::ShiftModifier, {"n1.gif", "n3.gif", "n4.gif", "n5.gif"}},
        {4, Qt::ControlModifier, {"n1.gif", "n3.gif", "n5.gif"}},
    };
    for (const auto& step : steps) {
        click(*window, slotCentre(*window, step.index), step.modifiers);
        EXPECT_EQ(selectedNames(*window), step.selected) << "after clicking " << step.index;
    }
    const QImage framed = surface(*window);
    // The selected item's frame is red; item 4, deselected in the last step, is black.
    EXPECT_EQ(frameColourAround(framed, *window, 3), kRed);
    EXPECT_EQ(frameColourAround(framed, *window, 4), kBlack);

    // A double click hands the item's full path to showInBrowser and clears the selection.
    QTest::mouseDClick(window->column()->viewport(), Qt::LeftButton, Qt::NoModifier, slotCentre(*window, 2));
    EXPECT_EQ(shown, folder + QStringLiteral("n2.gif"));
    EXPECT_TRUE(selectedNames(*window).isEmpty());
}

TEST_F(PreviewWindowTest, ADoubleClickShowsAndLaunchesButWithCtrlOnlyShows) {
    const QString folder = collection(QStringLiteral("Launching"));
    addCardlinkers(folder, {QStringLiteral("a.gif"), QStringLiteral("b.gif")});
    QStringList events;
    // The folder prefix is cut off, so events read as "show b.gif".
    previews->showInBrowser = [&](const QString& path) { events << QStringLiteral("show ") + path.mid(folder.size()); };
    previews->launchShown = [&] { events << QStringLiteral("launch"); };
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    QTest::mouseDClick(window->column()->viewport(), Qt::LeftButton, Qt::NoModifier, slotCentre(*window, 1));
    EXPECT_EQ(events, (QStringList{"show b.gif", "launch"}));
    events.clear();
    QTest::mouseDClick(window->column()->viewport(), Qt::LeftButton, Qt::ControlModifier, slotCentre(*window, 0));
    // With Ctrl the double click shows the item but does not launch it.
    EXPECT_EQ(events, QStringList{"show a.gif"});
}

TEST_F(PreviewWindowTest, TypingMarksTheFirstMatchingNameOnlyWhileSortedByName) {
    const QString folder = collection(QStringLiteral("Typing"));
    addCardlinkers(folder, {QStringLiteral("alpha.gif"), QStringLiteral("Nebula.gif"),
                            QStringLiteral("newton.gif"), QStringLiteral("zebra.gif")});
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    const struct {
        const char* typed;
        SortKey sortKey;
        const char* marked;
    } cases[] = {
        {"ne", SortKey::Name, "Nebula.gif"}, {"zq", SortKey::Name, "zebra.gif"}, {"ne", SortKey::Date, ""}};
    for (const auto& c : cases) {
        // Clears the mark left by the previous case so each case starts unmarked.
        window->PreviewClearMark();
        window->sortBy(c.sortKey);
        QTest::keyClicks(window->column(), QString::fromLatin1(c.typed));
        if (*c.marked == '\0') {
            EXPECT_FALSE(window->typeAheadPending()) << c.typed;
            EXPECT_FALSE(window->selection().showsMark()) << c.typed;
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return window->selection().showsMark(); })) << c.typed;
        const int marked = window->selection().markedIndex();
        EXPECT_EQ(window->items().at(marked).name(), QString::fromLatin1(c.marked)) << c.typed;
        EXPECT_EQ(selectedNames(*window), QStringList{QString::fromLatin1(c.marked)});
        // A mark from typing is drawn with a green frame and also becomes the only selection.
        EXPECT_EQ(frameColourAround(surface(*window), *window, marked), kGreen) << c.typed;
    }
}

TEST_F(PreviewWindowTest, ADragStartsOnlyBeyondFifteenPixelsAndCarriesTheSelection) {
    const QString folder = collection(QStringLiteral("Dragging"));
    addCardlinkers(folder, {QStringLiteral("a.gif"), QStringLiteral("b.gif")});
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    std::vector<PreviewDragPayload> drags;
    // Replaces the platform drag with a capture of its payload, so the test does not block in a
    // real drag loop.
    window->runDrag = [&](std::unique_ptr<QMimeData> mime, const QImage&) {
        drags.push_back(*ReadPreviewDragData(mime.get()));
    };
    const QPoint start = slotCentre(*window, 1);
    press(*window, start);
    // Moving 15 pixels on both axes must not start a drag, while 16 along one axis does. So, as
    // tested, the threshold is more than 15 on either axis, not a distance.
    dragTo(*window, start + QPoint(15, -15));
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(previews->store().copyList().empty());
    dragTo(*window, start + QPoint(16, 0));
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].source, window->id());
    EXPECT_EQ(drags[0].paths, QStringList{folder + QStringLiteral("b.gif")});
    // The drag places the dragged file on the store's copy list.
    EXPECT_EQ(previews->store().copyList().size(), 1);
    EXPECT_TRUE(selectedNames(*window).isEmpty()); // the drag ended
}

TEST_F(PreviewWindowTest, DroppingOnAnotherWindowMovesOrWithCtrlCopies) {
    for (const bool ctrl : {false, true}) {
        const QString from = collection(ctrl ? QStringLiteral("CopyFrom") : QStringLiteral("MoveFrom"));
        const QString to = collection(ctrl ? QStringLiteral("CopyTo") : QStringLiteral("MoveTo"));
        addCardlinkers(from, {QStringLiteral("a.gif"), QStringLiteral("b.gif")});
        addCardlinker(to, QStringLiteral("z.gif"));
        PreviewWindow* source = open(from);
        PreviewWindow* target = open(to);
        ASSERT_TRUE(source && target);
        // What the platform's drag does over the target: enter, then drop.
        source->runDrag = [&](std::unique_ptr<QMimeData> mime, const QImage&) {
            const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
            QWidget* over = target->column()->viewport();
            QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton,
                                  modifiers);
            QApplication::sendEvent(over, &enter);
            EXPECT_TRUE(enter.isAccepted());
            QDropEvent drop(QPointF(20, 20), Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton,
                            modifiers);
            QApplication::sendEvent(over, &drop);
            EXPECT_TRUE(drop.isAccepted());
        };
        const QPoint start = slotCentre(*source, 0);
        // The click selects a.gif first, so the following press and drag carry it.
        click(*source, start);
        press(*source, start);
        dragTo(*source, start + QPoint(0, 30));
        // The target already holds z.gif, so a count of 2 means the dropped file arrived.
        ASSERT_TRUE(waitUntil([&] { return target->items().count() == 2; })) << "ctrl " << ctrl;
        EXPECT_TRUE(QFile::exists(to + QStringLiteral("a.gif")));
        // a.gif stays in the source folder only when it was copied.
        EXPECT_EQ(QFile::exists(from + QStringLiteral("a.gif")), ctrl);
        // The source learns of the move through its folder watch.
        EXPECT_TRUE(waitUntil([&] { return source->items().count() == (ctrl ? 2 : 1); })) << "ctrl " << ctrl;
    }
}

TEST_F(PreviewWindowTest, TheFolderWatchBringsInNewFilesAndLetsVanishedOnesGo) {
    const QString folder = collection(QStringLiteral("Watched"));
    addCardlinkers(folder, {QStringLiteral("a.gif"), QStringLiteral("b.gif")});
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    // One file is added and one removed with no refresh call, so only the folder watch can bring
    // the change in.
    addCardlinker(folder, QStringLiteral("c.gif"));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("a.gif")));
    EXPECT_TRUE(waitUntil([&] {
        return window->items().names() == QStringList{QStringLiteral("b.gif"), QStringLiteral("c.gif")};
    })) << window->items().names().join(u',').toStdString();
    // Once the watch has applied the change, no refresh should still be running and the watch must
    // still be active.
    EXPECT_FALSE(window->refreshing());
    EXPECT_TRUE(window->folderWatch().watching());
}

TEST_F(PreviewWindowTest, AFileSavedByTheEditorIsDrawnAgainThroughTheRerenderPath) {
    const QString folder = collection(QStringLiteral("Edited"));
    const QString path = addCardlinker(folder, QStringLiteral("a.gif"));
    addCardlinker(folder, QStringLiteral("b.gif"));
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    const QImage before = window->items().at(0).thumbnail;
    // The editor replaces the file by a new one beside it: same name, same count.
    ASSERT_TRUE(QFile::remove(path));
    // A 120 x 60 banner makes the new file differ from the first, so a changed thumbnail shows it
    // was drawn again.
    addCardlinker(folder, QStringLiteral("a.gif"), {120, 60});
    previews->RequestRerender(path, true);
    EXPECT_TRUE(waitUntil([&] { return window->items().at(0).thumbnail != before; }));
    EXPECT_EQ(window->items().count(), 2);
    // The row's size must come from the new file on disk, not from the old one.
    EXPECT_EQ(window->items().at(0).row.size, QFileInfo(path).size());
    // The rerender request is consumed once used, so taking it again yields nothing.
    EXPECT_FALSE(previews->takeRerender(folder)) << "the request was used up";
}

TEST_F(PreviewWindowTest, TheWheelScrollsByLinesButNotWithShift) {
    const QString folder = collection(QStringLiteral("Wheel"));
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names.append(QStringLiteral("w%1.gif").arg(i));
    addCardlinkers(folder, names);
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    const struct {
        Qt::KeyboardModifiers modifiers;
        int expected;
    } cases[] = {{Qt::ShiftModifier, 40}, {Qt::NoModifier, 40 + QApplication::wheelScrollLines() * 8}};
    for (const auto& c : cases) {
        window->column()->setScrollPosition(40);
        const QPoint at(20, 20);
        QWheelEvent wheel(at, window->column()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->column()->viewport(), &wheel);
        EXPECT_EQ(window->scrollPosition(), c.expected) << int(c.modifiers);
    }
}

TEST_F(PreviewWindowTest, CancelDuringOpeningClosesTheWindowWithoutSavingItsPlace) {
    const QString folder = collection(QStringLiteral("Cancelled"));
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names.append(QStringLiteral("c%1.gif").arg(i));
    addCardlinkers(folder, names);
    // A stored place that a cancelled opening must leave untouched.
    const PreviewGeometry stored{40, 50, 300, 0};
    ASSERT_TRUE(windowsIni().WritePreviewGeometry(toFsPath(folder), stored));
    QWidget browser;
    appState().browserWindow = &browser;
    // Set to "Yes" so the test can check that cancelling sets it back to "No" and shows the
    // browser.
    settings.StartBrowserHidden = "Yes";

    int itemsWhenCancelled = -1;
    QTimer canceller;
    // An interval of 0 lets the timer run on each pass of the event loop that OpenPreview spins
    // while it loads.
    canceller.setInterval(0);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TshowProgressForm*>(w);
                progress && progress->bar()->value() > 0) {
                for (QWidget* p : QApplication::topLevelWidgets())
                    if (auto* preview = qobject_cast<PreviewWindow*>(p))
                        itemsWhenCancelled = preview->items().count();
                progress->cancelButton()->click();
                canceller.stop();
            }
    });
    canceller.start();
    EXPECT_EQ(previews->OpenPreview(folder), nullptr);
    EXPECT_EQ(previews->lastOpeningOutcome(), OpeningOutcome::Cancelled);
    EXPECT_GT(itemsWhenCancelled, 0);
    // Cancelling partway through: more than none and fewer than all 30 items had loaded.
    EXPECT_LT(itemsWhenCancelled, 30);
    // The cancelled window is freed only by the deferred delete, so it is flushed before the scan
    // of top-level widgets.
    deleteClosedWindows();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<PreviewWindow*>(w));
        if (auto* progress = qobject_cast<TshowProgressForm*>(w)) {
            EXPECT_FALSE(progress->isVisible());
        }
    }
    EXPECT_TRUE(previews->windows().empty());
    EXPECT_TRUE(previews->store().openPreviews().empty());
    EXPECT_FALSE(appState().flags.previewGenerationBusy);
    EXPECT_EQ(windowsIni().ReadPreviewGeometry(toFsPath(folder)), stored);
    EXPECT_TRUE(browser.isVisible()); // nothing else was left on screen
    EXPECT_EQ(settings.StartBrowserHidden, "No");
}

TEST_F(PreviewWindowTest, OpeningAFolderTwiceFlashesItsWindowInstead) {
    const QString folder = collection(QStringLiteral("Twice"));
    addCardlinker(folder, QStringLiteral("a.gif"));
    PreviewWindow* first = open(folder);
    ASSERT_TRUE(first);
    HideCounter counter;
    first->installEventFilter(&counter);
    QString message;
    // Scheduled before OpenPreview because the message box blocks inside it.
    answerNextModal(QStringLiteral("OK"), &message);
    EXPECT_EQ(previews->OpenPreview(folder), nullptr);
    EXPECT_EQ(message, QStringLiteral("This collection already has a preview window!"));
    // The existing window is flashed by hiding it kFlashTimes times and ends up visible.
    EXPECT_EQ(counter.hides, PreviewWindow::kFlashTimes);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(previews->windows().size(), 1u);
}

TEST_F(PreviewWindowTest, TheStoredPlaceIsUsedAndClosingWritesItBack) {
    const QString folder = collection(QStringLiteral("Placed"));
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names.append(QStringLiteral("p%1.gif").arg(i));
    addCardlinkers(folder, names);
    ASSERT_TRUE(windowsIni().WritePreviewGeometry(toFsPath(folder), {40, 50, 100, 0}));
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->pos(), QPoint(40, 50));
    // A stored height of 100 is ignored, and the window takes 346 instead.
    EXPECT_TRUE(waitUntil([&] { return window->height() == 346; })) << "a stored 100 counts as none";
    window->column()->setScrollPosition(60);
    window->close();
    const PreviewGeometry written = windowsIni().ReadPreviewGeometry(toFsPath(folder));
    // Closing writes the place back with the scroll position, 60, as the fourth field.
    EXPECT_EQ(written, (PreviewGeometry{40, 50, 346, 60}));
}

TEST_F(PreviewWindowTest, ClosingIsRefusedDuringAutoSurfAndTheLastWindowBringsTheBrowserBack) {
    const QString folder = collection(QStringLiteral("Closing"));
    addCardlinker(folder, QStringLiteral("a.gif"));
    QWidget browser;
    appState().browserWindow = &browser;
    PreviewWindow* window = open(folder);
    ASSERT_TRUE(window);
    bool surfing = true;
    // While autoSurf reports running, closing is refused with a message.
    previews->autoSurf.running = [&] { return surfing; };
    QString message;
    answerNextModal(QStringLiteral("OK"), &message);
    window->close();
    EXPECT_EQ(message,
              QStringLiteral("You cannot close a preview window while Auto Surf is active. Please shut "
                             "down Auto Surf first!"));
    EXPECT_TRUE(window->isVisible());
    // The browser stays hidden while a preview window remains open.
    EXPECT_FALSE(browser.isVisible());
    surfing = false;
    window->close();
    EXPECT_TRUE(previews->windows().empty());
    // Closing the last preview window shows the browser again.
    EXPECT_TRUE(browser.isVisible());
}

TEST_F(PreviewWindowTest, CommandsOfLaterStagesStayDisabledWhileBuiltOnesFollowTheSelection) {
    const QString travel = collection(QStringLiteral("Travel"));
    const QString sport = collection(QStringLiteral("Sport"));
    addCardlinkers(travel, {QStringLiteral("a.gif"), QStringLiteral("b.gif")});
    PreviewWindow* window = open(travel);
    PreviewWindow* other = open(sport);
    ASSERT_TRUE(window && other);
    // The second window is needed so commands that act across windows, such as Paste, have a
    // target.
    click(*window, slotCentre(*window, 0));
    // Menu states are brought up to date only by updateEditMenu, so it is called after each change
    // of selection or copy list.
    window->updateEditMenu();
    const struct {
        QString entry;
        bool enabled;
    } cases[] = {
        {caption::Copy, true},
        {caption::Delete, true},
        {caption::CopyTo, true},
        {caption::MoveTo, true},
        {caption::SelectAll, true},
        {caption::View, true},
        {QStringLiteral("Collection Info..."), true},
        {caption::Paste, false},
        {caption::Edit, false},
        {caption::GetInfo, false},
        {caption::Find, true},
        {caption::ViewAttachments, false},
        {caption::Launch, false},
        {caption::MailTo, false},
        {caption::RespondTo, false},
        {caption::Package, false},
        {caption::PackageAndMail, false},
        {caption::PasswordProtectInstallers, false},
        {caption::Export, false},
    };
    for (const auto& c : cases) {
        const QAction* entry = window->menus().action(c.entry);
        ASSERT_TRUE(entry) << c.entry.toStdString();
        EXPECT_EQ(entry->isEnabled(), c.enabled) << c.entry.toStdString();
    }
    window->copySelection();
    other->updateEditMenu();
    EXPECT_TRUE(other->menus().action(caption::Paste)->isEnabled());
    window->updateEditMenu();
    // Paste stays disabled in the window whose items were copied, since the paste would go into
    // the same folder.
    EXPECT_FALSE(window->menus().action(caption::Paste)->isEnabled()) << "not into its own folder";
    other->paste();
    // The paste copies the file, so it is also still in the source folder.
    EXPECT_EQ(other->items().names(), QStringList{QStringLiteral("a.gif")});
    EXPECT_TRUE(QFile::exists(travel + QStringLiteral("a.gif")));
}

} // namespace
} // namespace cl::test
