/*
 * Helpers for the preview-window tests: a fixture that builds a temporary program folder holding
 * real saved cardlinkers and a PreviewWindows object over it, plus functions that answer modal
 * dialogs, wait on conditions and send mouse and key events into a window's column. SetUp resets
 * the shared app state and makes the collection, channel and settings folders before
 * PreviewWindows is built over them. TearDown destroys PreviewWindows, flushes deferred deletes
 * and resets the state again. Cardlinkers with the default banner are copied from one template
 * that is saved on first use. Mouse helpers work in the column viewport's coordinates and wait for
 * pending clicks or pop-ups to settle.
 */
#include "PreviewTestSupport.h"

#include "core/state/AppState.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace cl::test {

// Polls every 10 ms with a single-shot timer, re-arming itself until a visible modal exists. The
// timer only fires while an event loop runs, such as the modal's own exec, so call this before the
// code that opens the dialog. There is no timeout: if no modal ever shows, it keeps re-arming.
void whenModalShows(std::function<void(QWidget*)> action) {
    QTimer::singleShot(10, [action] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            action(modal);
        else
            whenModalShows(action);
    });
}

void answerNextModal(const QString& caption, QString* text) {
    whenModalShows([caption, text](QWidget* modal) {
        // Each non-empty label overwrites `text`, so it ends up holding the last such label's
        // text.
        if (text) {
            for (const QLabel* label : modal->findChildren<QLabel*>())
                if (!label->text().isEmpty()) *text = label->text();
        }
        // Only the first visible button with the caption is clicked. If none matches, the modal is
        // closed instead, so the blocked test can go on.
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == caption && button->isVisible()) return button->click();
        modal->close();
    });
}

bool waitUntil(const std::function<bool()>& condition) {
    // Processes events for up to 10000 ms and returns false on timeout, so callers can wrap it in
    // EXPECT or ASSERT.
    return QTest::qWaitFor(condition, 10000);
}

void deleteClosedWindows() {
    // Objects queued with deleteLater are freed only when their DeferredDelete events are
    // delivered. This delivers them now, without waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PreviewWindowsTest::SetUp() {
    // Resets app state left over from earlier tests before anything reads it.
    appState().reset();
    QDir().mkpath(folders.collectionsRoot);
    QDir().mkpath(folders.channelsRoot);
    // The settings folder must exist before PreviewWindows is built, because it is handed home /
    // "Settings".
    QDir().mkpath(QString::fromStdString((home / "Settings").string()));
    previews = std::make_unique<PreviewWindows>(PreviewSetup{
        settings, folders, passwords, reader, home / "Settings", QString(), QLocale(QLocale::English)});
    // A no-op, so information text from the windows does not reach the screen during tests.
    previews->showInfoText = [](const QString&) {};
}

void PreviewWindowsTest::TearDown() {
    // PreviewWindows goes first, so the windows it closes are queued for deletion and then freed
    // by the flush below.
    previews.reset();
    deleteClosedWindows();
    appState().reset();
}

QString PreviewWindowsTest::collection(const QString& name) {
    // The trailing separator lets callers build file paths as folder + name.
    const QString folder = withTrailingSeparator(folders.collectionsRoot + name);
    QDir().mkpath(folder);
    return folder;
}

void PreviewWindowsTest::saveCardlinker(const QString& path, QSize banner) {
    auto document = CardlinkerDocument::fromGifData(makeGif(banner.width(), banner.height()));
    // Inside this void helper, ASSERT returns from the helper only, not from the calling test.
    ASSERT_TRUE(document);
    document->record.siteName = "Site";
    SaveOptions options;
    options.isNew = true;
    options.nowText = "today";
    EXPECT_EQ(SaveCardlinkerFile(*document, {}, toFsPath(path), options, FieldCipher(testKeys().recordKey)),
              SaveStatus::Saved);
}

QString PreviewWindowsTest::addCardlinker(const QString& folder, const QString& name, QSize banner) {
    const QString path = folder + name;
    // Other banner sizes are saved fresh each time. Only the default 468 x 60 shares the template.
    if (banner != QSize(468, 60)) {
        saveCardlinker(path, banner);
        return path;
    }
    // Copies of one saved file: quicker than saving each.
    if (templateFile_.isEmpty()) {
        templateFile_ = QString::fromStdString((home / "template.gif").string());
        saveCardlinker(templateFile_, banner);
    }
    // QFile::copy does not overwrite, so adding an existing name fails this expectation.
    EXPECT_TRUE(QFile::copy(templateFile_, path)) << path.toStdString();
    return path;
}

void PreviewWindowsTest::addCardlinkers(const QString& folder, const QStringList& names) {
    for (const auto& name : names)
        addCardlinker(folder, name);
}

PreviewWindow* PreviewWindowsTest::open(const QString& folder) {
    PreviewWindow* window = previews->OpenPreview(folder);
    EXPECT_TRUE(window) << folder.toStdString();
    if (window) {
        // Waiting for exposure lets later grabs and clicks act on a shown window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
}

WindowsIni PreviewWindowsTest::windowsIni() const {
    return WindowsIni(home / "Settings", toFsPath(folders.dataRoot));
}

QPoint PreviewWindowsTest::slotCentre(const PreviewWindow& window, int index) {
    // The slot rectangle depends on the item count and the scroll position, so the point is in
    // viewport coordinates for the current scroll.
    return window.layout().slotRect(index, window.items().count(), window.scrollPosition()).center();
}

void PreviewWindowsTest::click(PreviewWindow& window, QPoint at, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(window.column()->viewport(), Qt::LeftButton, modifiers, at);
    // The selection changes only once the pending click is resolved, so waiting here lets callers
    // check it right after the call.
    waitUntil([&] { return !window.selection().clickPending(); });
}

void PreviewWindowsTest::press(PreviewWindow& window, QPoint at) {
    // Leaves the button held down for dragTo; no release is sent.
    QTest::mousePress(window.column()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void PreviewWindowsTest::dragTo(PreviewWindow& window, QPoint at) {
    QWidget* viewport = window.column()->viewport();
    // A synthetic move with the left button still in `buttons`, sent straight to the viewport, as
    // in a drag in progress.
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

QImage PreviewWindowsTest::surface(const PreviewWindow& window) {
    // RGB32 makes pixels comparable with plain qRgb values.
    return window.column()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList PreviewWindowsTest::selectedNames(const PreviewWindow& window) {
    QStringList names;
    for (int index : window.items().selectedIndexes())
        names.append(window.items().at(index).name());
    return names;
}

void PreviewWindowsTest::focus(PreviewWindow& window) {
    window.raise();
    window.activateWindow();
    // These ASSERTs end only this helper, not the caller's test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), window.column());
}

void PreviewWindowsTest::typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Keys go to the focused QWindow, as real key presses do, not to a chosen widget.
    QWindow* focused = QGuiApplication::focusWindow();
    ASSERT_TRUE(focused);
    QTest::keyClick(focused, key, modifiers);
}

QPoint PreviewWindowsTest::inWindow(const PreviewWindow& window, QPoint onColumn) {
    return window.column()->viewport()->mapTo(&window, onColumn);
}

void PreviewWindowsTest::chooseFromPopup(PreviewWindow& window, int index, const QStringList& captions) {
    const QPoint at = inWindow(window, slotCentre(window, index));
    // The right press and release go to the window handle, so the point must be in the window's
    // coordinates, hence inWindow.
    QTest::mousePress(window.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(window.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    for (const QString& caption : captions) {
        QMenu* menu = nullptr;
        // For each caption, waits for the active pop-up to be a visible menu. After a submenu
        // entry, that pop-up is the submenu.
        ASSERT_TRUE(waitUntil([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        })) << caption.toStdString();
        QAction* entry = nullptr;
        // No break, so the last action with a matching caption wins.
        for (QAction* action : menu->actions())
            if (action->text() == caption) entry = action;
        ASSERT_TRUE(entry) << caption.toStdString();
        ASSERT_TRUE(entry->isEnabled()) << caption.toStdString();
        const QPoint centre = menu->actionGeometry(entry).center();
        // The move comes before the click so the menu hovers the entry as a real pointer would.
        QTest::mouseMove(menu, centre);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, centre);
        // A submenu entry opens another pop-up. Waiting for it to become active keeps the next
        // caption from being looked up in the parent menu.
        if (entry->menu()) {
            ASSERT_TRUE(waitUntil([&] { return QApplication::activePopupWidget() == entry->menu(); }))
                << caption.toStdString();
        }
    }
}

} // namespace cl::test
