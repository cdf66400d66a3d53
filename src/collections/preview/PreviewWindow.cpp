/*
 * Shows one folder's items as a column of thumbnails in a window sized to its content, and turns
 * mouse, keyboard, drag-and-drop and menu input into selection changes and store operations.
 * Selection state lives in selection_ and the items in items_. Each store call that changes the
 * folder runs with watch_ held and inside a lookScope() block. Afterwards afterStoreChange()
 * redraws thumbnails of the wrong size and renews the layout, which refits the window and
 * refreshes the menus. The folder watch requests refresh() on change and folderVanished() on
 * removal; placement is read from the windows ini on the first show and written back on close.
 */
#include "collections/preview/PreviewWindow.h"

#include "collections/store/CollectionInfo.h"
#include "collections/store/DroppedPackage.h"
#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "collections/preview/PreviewDrag.h"
#include "collections/preview/PreviewMessages.h"
#include "collections/preview/PreviewPlacement.h"
#include "collections/preview/PreviewWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScreen>

#include <unistd.h>

#include <algorithm>

namespace cl {

namespace {

// Shown by closeEvent when the window is asked to close while Auto Surf runs and the close was not
// forced by closeWithoutSaving.
const QString kCloseDuringAutoSurf = QStringLiteral(
    "You cannot close a preview window while Auto Surf is active. Please shut down Auto Surf first!");
// Shown by toggleBrowser after it hides the browser, but only while the howToFindBrowser setting
// is yes.
const QString kHowToFindBrowser =
    QStringLiteral("Please note that you will get the browser back by selecting \"Show Browser\" from the "
                   "\"Control\" menu in any visible preview window. You may also do this from the \"Show "
                   "Browser\" menu in the remote control.");

// Falls back to the primary screen when the widget has none, and to a fixed 1024x768 rectangle
// when there is no screen at all.
QRect screenGeometry(const QWidget& widget) {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// QDrag takes ownership of the released mime data and is parented to the source widget. exec
// blocks in its own event loop until the drag ends, offering move or copy with move as the
// default.
void platformDrag(QWidget* source, std::unique_ptr<QMimeData> data, const QImage& picture) {
    auto* drag = new QDrag(source);
    drag->setMimeData(data.release());
    if (!picture.isNull()) drag->setPixmap(QPixmap::fromImage(picture));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

} // namespace

// Members are built in declaration order, so column_ is created here only after items_, selection_
// and layout_ exist, since it keeps references to all three.
PreviewWindow::PreviewWindow(PreviewWindows& manager, const QString& folderPath, FolderKind kind,
                             WindowThumbnails::Look look)
    : QMainWindow(nullptr,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      manager_(manager), items_(folderPath, kind), look_(look), layout_(previewMetrics(look.size, look.mode)),
      watch_(folderPath) {
    // Once closeEvent accepts, Qt deletes the window; this is why startDrag and PreviewFlash check
    // a QPointer after running nested event loops.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FolderDisplayName(items_.folder()));
    column_ = new PreviewColumn(items_, selection_, layout_, *this, this);
    column_->setPlaceholder(renderPlaceholder(kind, look.size, look.mode));
    // The window fits itself to its content: the scroll area may be as short as one slot.
    column_->setMinimumSize(1, 1);
    setCentralWidget(column_);
    setFocusProxy(column_);
    // The menu bar is kept inside the window so that eventFilter receives its Enter events and can
    // report the title info text.
    menuBar()->setNativeMenuBar(false);
    menuBar()->installEventFilter(this);
    menus_ = new PreviewMenus(
        *menuBar(), {kind, isYes(manager_.settings().enableCopyMoveMenus), manager_.mp3PlayerInstalled()},
        this);
    connectMenus();
    // Only the height is free for the user; the width is always set by the code (fitWindow,
    // userResized) to match the layout for the item count.
    setFixedWidth(layout_.metrics().widthWithScroll);
    resize(layout_.metrics().widthWithScroll, kDefaultPreviewHeight);

    clickTimer_.setSingleShot(true);
    clickTimer_.setInterval(kClickTimerMs);
    connect(&clickTimer_, &QTimer::timeout, this, &PreviewWindow::clickTimerFired);
    typeAheadTimer_.setSingleShot(true);
    typeAheadTimer_.setInterval(TypeAhead::kDelayMs);
    connect(&typeAheadTimer_, &QTimer::timeout, this, &PreviewWindow::typeAheadDue);
    // While the manager has a rerender pending for this folder elsewhere, file changes reported by
    // the watch are not acted on.
    watch_.ignoreChanges = [this] { return manager_.rerenderPendingElsewhere(folder()); };
    connect(&watch_, &PreviewFolderWatch::refreshDue, this, [this] { refresh(); });
    connect(&watch_, &PreviewFolderWatch::folderVanished, this, &PreviewWindow::folderVanished);
    // runDrag is a replaceable member; by default it starts a blocking platform drag from the
    // column, and startDrag calls only this.
    runDrag = [this](std::unique_ptr<QMimeData> mime, const QImage& picture) {
        platformDrag(column_, std::move(mime), picture);
    };
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::clientHeight() const {
    return column_->clientHeight();
}

int PreviewWindow::scrollPosition() const {
    return column_->scrollPosition();
}

// For example, a window titled "Photos" gives its kind's text followed by " - Photos".
QString PreviewWindow::titleInfoText() const {
    return kindText(kind()) + QStringLiteral(" - ") + windowTitle();
}

// Every store call that may draw thumbnails is wrapped in a block holding one of these scopes, so
// the scope ends right after the call.
WindowThumbnails::Scope PreviewWindow::lookScope() {
    return WindowThumbnails::Scope(manager_.thumbnails(), look_);
}

// --- menus ---

void PreviewWindow::connectMenus() {
    // The fixed commands come first, then the manager's extension entries, then the menu show/hide
    // hooks that refresh enabled states.
    PreviewMenus& m = *menus_;
    m.connectCommand(caption::Close, [this] { close(); });
    m.connectCommand(caption::Copy, [this] { copySelection(); });
    m.connectCommand(caption::Paste, [this] { paste(); });
    m.connectCommand(caption::Delete, [this] { deleteSelection(); });
    m.connectCommand(caption::SelectAll, [this] { selectAll(); });
    m.connectCommand(caption::View, [this] { view(); });
    // These entries first view the chosen item, which also shows the browser, and run only when a
    // path was chosen.
    for (const auto& [entry, run] : manager_.afterView)
        m.connectCommand(entry, [this, run] {
            if (const QString path = view(); !path.isEmpty()) run(path);
        });
    // Unlike afterView, these get the chosen path without the browser being shown.
    for (const auto& [entry, run] : manager_.onItem)
        m.connectCommand(entry, [this, run] {
            if (const QString path = chosenPath(); !path.isEmpty()) run(path);
        });
    for (const auto& [entry, run] : manager_.onWindow)
        m.connectCommand(entry, [this, run] { run(*this); });
    m.connectCommand(caption::Find, [this] {
        if (manager_.find) manager_.find();
    });
    m.connectCommand(InfoMenuCaption(kind()), [this] { showFolderInfo(); });
    m.connectCommand(caption::ByName, [this] { sortBy(SortKey::Name); });
    m.connectCommand(caption::ByDate, [this] { sortBy(SortKey::Date); });
    m.connectCommand(caption::BySize, [this] { sortBy(SortKey::Size); });
    m.connectCommand(caption::Refresh, [this] { refreshEveryItem(); });
    m.connectCommand(caption::HideBrowser, [this] { toggleBrowser(); });
    m.connectCommand(caption::HidePreviewWindows, [this] { hidePreviewWindows(); });
    // Minimizes every visible top-level window of the program, not only this preview.
    m.connectCommand(caption::Minimize, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !window->isMinimized()) window->showMinimized();
    });
    // Exit only closes the browser window, and only if one exists.
    m.connectCommand(caption::Exit, [] {
        if (appState().browserWindow) appState().browserWindow->close();
    });

    for (QMenu* menu : {m.fileMenu(), m.editMenu(), m.arrangeMenu(), m.controlMenu(), m.popup()}) {
        // An open menu holds Auto Surf's step timer.
        connect(menu, &QMenu::aboutToShow, this, [] { appState().callPauseAutoSurf(); });
        connect(menu, &QMenu::aboutToHide, this, [] { appState().callResumeAutoSurf(); });
    }
    // The collections may have changed since the last time: the lists are read as they open.
    for (QMenu* menu : {m.editMenu(), m.popup()}) {
        // Rebuilding runs before updateEditMenu, so the edit state is applied to the freshly
        // rebuilt entries.
        connect(menu, &QMenu::aboutToShow, this, &PreviewWindow::PreviewRebuildCopyMoveMenus);
        connect(menu, &QMenu::aboutToShow, this, &PreviewWindow::updateEditMenu);
    }
    // The File and Arrange menus share one rule: both depend only on whether generation or Auto
    // Surf is running.
    auto fileAndArrange = [this] {
        menus_->applyFileAndArrange(manager_.generating(), manager_.autoSurfRunning());
    };
    connect(m.fileMenu(), &QMenu::aboutToShow, this, fileAndArrange);
    connect(m.arrangeMenu(), &QMenu::aboutToShow, this, fileAndArrange);
    connect(m.controlMenu(), &QMenu::aboutToShow, this, [this] {
        menus_->applyControlState(
            {manager_.browserVisible(), manager_.isRemoteOpen(), manager_.editorVisible()});
    });
}

// Everything that edits is blocked while generating or while Auto Surf runs, and Paste also needs
// the store's approval for this folder. Because redrawFrames calls this, the menus follow every
// selection change.
void PreviewWindow::updateEditMenu() {
    EditMenuState state;
    state.blocked = manager_.generating() || manager_.autoSurfRunning();
    state.itemCount = items_.count();
    state.selectedCount = items_.selectionCount();
    state.pasteEnabled = !state.blocked && manager_.store().PasteEnabledFor(items_);
    menus_->applyEditState(state);
    if (QAction* protect = menus_->action(caption::PasswordProtectInstallers))
        protect->setChecked(isYes(manager_.settings().passwordProtectPackage));
    menus_->applyFileAndArrange(manager_.generating(), manager_.autoSurfRunning());
}

// --- opening, showing, fitting ---

void PreviewWindow::appendOpenedItem(PreviewItem item) {
    // Placed without renewing the layout: the window is fitted when it first shows.
    items_.append(std::move(item));
}

// noSave_ skips writing the geometry, and forceClose_ lets the close through even while Auto Surf
// runs, so a vanished folder always closes its window.
void PreviewWindow::closeWithoutSaving() {
    noSave_ = true;
    forceClose_ = true;
    close();
}

// On every show the height is clamped to the screen; a clamped height becomes the wanted height so
// that fitWindow does not grow it back.
void PreviewWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) firstShow();
    // QRect::bottom() is top + height - 1, so for a 768-pixel screen at the origin this gives 768,
    // the first row below the screen.
    const int screenHeight = screenGeometry(*this).bottom() + 1;
    const int height = HeightOnScreen(y(), this->height(), screenHeight);
    if (height != this->height()) {
        wantedHeight_ = height;
        setOwnHeight(height);
    }
    fitWindow();
}

// Runs once per window. A window that opens empty gets fitOnce_, so the first items to arrive grow
// it once to a useful height.
void PreviewWindow::firstShow() {
    shownOnce_ = true;
    fitOnce_ = items_.empty();
    const PreviewGeometry stored = manager_.windowsIni().ReadPreviewGeometry(toFsPath(folder()));
    auto* random = QRandomGenerator::global();
    // The stored geometry is offset by two random draws, each in [0, kPlacementJitter), so that
    // windows without a stored place do not stack exactly.
    const PreviewGeometry place =
        FirstShowPlacement(stored, screenGeometry(*this).size(), random->bounded(kPlacementJitter),
                           random->bounded(kPlacementJitter));
    move(place.left, place.top);
    wantedHeight_ = place.height;
    setOwnHeight(place.height);
    // The scroll position waits in pendingScroll_ until fitWindow has laid out the column, since
    // scrolling earlier could be clamped.
    pendingScroll_ = place.scrollPos;
    // The folder is watched only from the first show, so a window that never shows does no
    // refreshes.
    watch_.start();
    PreviewRebuildCopyMoveMenus();
    updateEditMenu();
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resizes that arrive while hidden, before the first show, or during the window's own fitting
    // are never taken as the user's.
    if (!isVisible() || !shownOnce_ || fitting_) return;
    // A height the window did not give itself is the user's (through the window manager).
    if (event->size().height() != expectedHeight_) userResized();
}

// The new height becomes both the wanted height and the expected height, so later fits keep it and
// the next resize is not mistaken for another user resize.
void PreviewWindow::userResized() {
    // The user's height stays, larger than the column or not; the column only gains or loses its
    // scroll bar, so every item stays reachable.
    wantedHeight_ = expectedHeight_ = height();
    fitOnce_ = false;
    const int fittingWidth = layout_.widthFor(items_.count(), clientHeight());
    if (width() != fittingWidth) {
        // fitting_ makes the resizeEvent caused by setFixedWidth return early instead of coming
        // back here.
        fitting_ = true;
        setFixedWidth(fittingWidth);
        fitting_ = false;
    }
    column_->updateContent();
}

// fitting_ guards against re-entry, because setFixedWidth and setClientHeight produce resize
// events while the fit is running.
void PreviewWindow::fitWindow() {
    if (!shownOnce_ || fitting_) return;
    fitting_ = true;
    // Only the first fill of a window that opened empty sets the wanted height, to the chrome plus
    // the layout's first growth height; from then on the user or the stored geometry decides it.
    if (fitOnce_ && !items_.empty()) {
        wantedHeight_ = chromeHeight() + layout_.firstGrowthClientHeight();
        fitOnce_ = false;
    }
    // Shrinks with the column as items leave, grows with it again up to the wanted height.
    const PreviewFit fit = layout_.fit(items_.count(), wantedHeight_ - chromeHeight());
    if (width() != fit.width) setFixedWidth(fit.width);
    if (fit.clientHeight != clientHeight()) setClientHeight(fit.clientHeight);
    fitting_ = false;
    column_->updateContent();
    // std::exchange clears pendingScroll_ as it is read, so the stored position is applied only on
    // the first fit after the first show.
    if (pendingScroll_) column_->setScrollPosition(*std::exchange(pendingScroll_, std::nullopt));
}

// When the menu bar is hidden, or reports no height for this width, its size hint is used, so the
// chrome height is never zero.
int PreviewWindow::chromeHeight() const {
    const int menuHeight = menuBar()->isVisible() ? menuBar()->heightForWidth(width()) : 0;
    return menuHeight > 0 ? menuHeight : menuBar()->sizeHint().height();
}

void PreviewWindow::setClientHeight(int height) {
    setOwnHeight(height + chromeHeight());
}

// expectedHeight_ must be set before resize, because resizeEvent compares against it to tell the
// window's own resizes from the user's.
void PreviewWindow::setOwnHeight(int height) {
    expectedHeight_ = height;
    resize(width(), height);
}

// The selection learns of the changed items first, so that the column and frames are drawn from
// indexes that are still valid.
void PreviewWindow::renewLayout() {
    selection_.itemsChanged();
    column_->updateContent();
    fitWindow();
    redrawFrames();
}

// Also refreshes the edit menu, since selection counts feed its enabled states.
void PreviewWindow::redrawFrames() {
    column_->redrawFrames();
    updateEditMenu();
}

void PreviewWindow::scrollIntoView(int index) {
    // Negative indexes, as for no marked item, leave the scroll position unchanged.
    if (index < 0) return;
    column_->setScrollPosition(
        layout_.scrollIntoView(index, items_.count(), clientHeight(), scrollPosition()));
}

// --- closing ---

void PreviewWindow::closeEvent(QCloseEvent* event) {
    // The refusal leaves the window open and shows the reason; closeWithoutSaving sets forceClose_
    // to bypass it.
    if (!forceClose_ && manager_.autoSurfRunning()) {
        ShowInfoDialog(kCloseDuringAutoSurf);
        event->ignore();
        return;
    }
    // Timers and the watch are stopped first, so no click, type-ahead or refresh callback reaches
    // a window that is closing.
    clickTimer_.stop();
    typeAheadTimer_.stop();
    watch_.hold();
    watch_.cancelRefresh();
    // A window that never showed has no place of its own to remember.
    if (!noSave_ && shownOnce_) saveGeometryToIni();
    hide();
    // The manager is told only after the window is hidden; accepting then lets Qt delete it.
    manager_.windowClosed(*this);
    event->accept();
}

void PreviewWindow::saveGeometryToIni() {
    // Stores x, y, height and scroll position under the folder's path; the width is not stored
    // because the layout derives it.
    manager_.windowsIni().WritePreviewGeometry(toFsPath(folder()), {x(), y(), height(), scrollPosition()});
}

// --- the title and the activation ---

bool PreviewWindow::event(QEvent* event) {
    // Pointer movement over the title bar reports the kind and title, the same text the menu bar's
    // Enter event reports.
    if (event->type() == QEvent::NonClientAreaMouseMove && manager_.showInfoText)
        manager_.showInfoText(titleInfoText());
    return QMainWindow::event(event);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window manager draws the title bar; the menu bar under it is the nearest strip we own.
    if (watched == menuBar() && event->type() == QEvent::Enter && manager_.showInfoText)
        manager_.showInfoText(titleInfoText());
    return QMainWindow::eventFilter(watched, event);
}

void PreviewWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Activation refreshes the edit menu, because paste availability and the manager's state may
    // have changed while another window was active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) updateEditMenu();
}

// --- the mouse ---

void PreviewWindow::slotPressed(int slot, Qt::MouseButton button, QPoint at,
                                Qt::KeyboardModifiers modifiers) {
    // The right button is handled first, even for an empty window, where it still opens the popup.
    if (button == Qt::RightButton) return rightPressed(slot, at);
    // The flag is cleared on every left press, so a press on the background between thumbnails
    // leaves the later release ignored.
    if (button == Qt::LeftButton) leftDownOnThumbnail_ = false;
    if (items_.empty() || slot < 0) return;
    // A middle press selects the slot and views it straight away, with no release or timer
    // involved.
    if (button == Qt::MiddleButton) {
        selection_.middlePress(slot);
        redrawFrames();
        view();
        return;
    }
    if (button != Qt::LeftButton) return;
    leftDownOnThumbnail_ = true;
    pressPoint_ = at;
    selection_.leftPress(slot, modifiers);
    redrawFrames();
}

void PreviewWindow::rightPressed(int slot, QPoint at) {
    // An empty window opens the popup anywhere, while a background press in a filled one does
    // nothing.
    if (items_.empty()) return openPopup(at);
    if (slot < 0) return;
    const bool autoSurf = manager_.autoSurfRunning();
    selection_.rightPress(slot, autoSurf);
    // During Auto Surf the press only updates the selection and swallows the matching release, so
    // no popup and no click follow.
    if (autoSurf) {
        ignoreNextRelease_ = true;
        return;
    }
    redrawFrames();
    openPopup(at);
}

void PreviewWindow::openPopup(QPoint at) {
    updateEditMenu();
    // The press point is in viewport coordinates, so it is mapped to global before the fixed
    // offset is added.
    menus_->popup()->popup(column_->viewport()->mapToGlobal(at) + kPopupOffset);
}

void PreviewWindow::slotReleased(int slot, Qt::MouseButton button, Qt::MouseButtons stillDown,
                                 Qt::KeyboardModifiers modifiers) {
    // Each early return below clears its flag through std::exchange, so a stale flag never carries
    // over to the next press.
    if (button != Qt::LeftButton || items_.empty()) return;
    // Only a press on a thumbnail makes a click; the background between them has no handler.
    if (!std::exchange(leftDownOnThumbnail_, false)) return;
    if (std::exchange(ignoreNextRelease_, false) || (stillDown & Qt::LeftButton)) return;
    const int clicked = selection_.clickedIndex();
    if (clicked < 0) return;
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
    // A plain click in the folder Auto Surf is running on hands that item to Auto Surf instead of
    // changing the selection.
    if (plain && autoSurfHere()) return autoSurfTake(clicked);
    selection_.leftRelease(modifiers);
    // A click is a press and release on the same thumbnail; the timer lets a double click win.
    if (slot == clicked) {
        // The click is only noted here; it takes effect in clickTimerFired after kClickTimerMs,
        // unless slotDoubleClicked stops the timer first.
        selection_.noteClick(modifiers);
        clickTimer_.start();
    }
    redrawFrames();
}

void PreviewWindow::clickTimerFired() {
    selection_.clickTimerFired();
    redrawFrames();
}

// Stopping the timer cancels the pending single click, and ignoreNextRelease_ swallows the release
// that ends the double click.
void PreviewWindow::slotDoubleClicked(int slot, Qt::KeyboardModifiers modifiers) {
    if (items_.empty()) return;
    selection_.doubleClick();
    clickTimer_.stop();
    ignoreNextRelease_ = true;
    if (manager_.autoSurfRunning()) return;
    // Ctrl counts when it was noted by keyPressed or is held in this event's modifiers.
    launch(slot >= 0 ? slot : selection_.clickedIndex(), ctrlHeld_ || (modifiers & Qt::ControlModifier));
}

void PreviewWindow::launch(int index, bool ctrlHeld) {
    // Out-of-range indexes, including the -1 of no clicked item, do nothing.
    if (index < 0 || index >= items_.count()) return;
    const QString path = items_.at(index).path;
    if (manager_.showInBrowser) manager_.showInBrowser(path);
    // The selection is cleared after the item is shown in the browser, so the frames drop their
    // highlight.
    selection_.reset();
    redrawFrames();
    // With Ctrl held the cardlinker is only shown.
    if (!ctrlHeld && manager_.launchShown) manager_.launchShown();
}

bool PreviewWindow::autoSurfHere() const {
    return manager_.autoSurfOn(folder());
}

// Shows the item, marks it as current across the preview windows through the manager, then hands
// its index to Auto Surf.
void PreviewWindow::autoSurfTake(int index) {
    if (manager_.showInBrowser) manager_.showInBrowser(items_.at(index).path);
    manager_.MarkCurrentIn(*this);
    if (manager_.autoSurf.takeItem) manager_.autoSurf.takeItem(folder(), index);
    redrawFrames();
}

// --- dragging ---

void PreviewWindow::pointerMoved(QPoint at, Qt::MouseButtons buttons) {
    // A drag starts only from a left press that began on a thumbnail and only after the pointer
    // has moved the drag distance. It never starts during Auto Surf or a refresh, or while a drag
    // is already running.
    if (!(buttons & Qt::LeftButton) || !leftDownOnThumbnail_ || dragging_ || items_.empty()) return;
    if (selection_.clickedIndex() < 0) return;
    if (manager_.autoSurfRunning() || refreshing_ || !DragDistanceReached(pressPoint_, at)) return;
    startDrag();
}

void PreviewWindow::startDrag() {
    // Pressed with Ctrl or Shift, the item is not selected yet: the drag takes it along.
    selection_.takeClickedIntoDrag();
    leftDownOnThumbnail_ = false;
    // A missing file ends the drag before it starts; selectionOnDisk has already refreshed the
    // window and named the files.
    if (!selectionOnDisk()) return;
    dragging_ = true;
    {
        auto scope = lookScope();
        // The store's copy list is filled for the drag, and the payload below takes its paths from
        // that list rather than from the selection.
        manager_.store().Copy(items_, CopyPurpose::Drag);
    }
    PlayInterfaceSound(QStringLiteral("sound4"));
    // The payload carries this window's id_, which DragSourceOf uses to tell drops from this
    // window, another preview, or outside apart.
    PreviewDragPayload payload{id_, {}};
    for (const auto& entry : manager_.store().copyList().entries())
        payload.paths.append(entry.path);
    const QImage picture = items_.at(selection_.clickedIndex()).thumbnail;
    QPointer<PreviewWindow> self(this);
    runDrag(MakePreviewDragData(payload), picture);
    // The drag's event loop may have closed and deleted this window; no member may be touched
    // then.
    if (!self) return;
    // The platform's drag takes the button's release: no click follows.
    dragging_ = false;
    selection_.reset();
    redrawFrames();
}

Qt::DropAction PreviewWindow::dropAction(const QMimeData* mime, Qt::DropActions possible,
                                         Qt::KeyboardModifiers modifiers) const {
    // The action depends on where the drag came from, the actions offered, whether Ctrl is held,
    // and this window's kind.
    return PreviewDropAction({DragSourceOf(mime, id_), possible, bool(modifiers & Qt::ControlModifier)}, kind());
}

Qt::DropAction PreviewWindow::dropped(const QMimeData* mime, Qt::DropActions possible,
                                      Qt::KeyboardModifiers modifiers) {
    const Qt::DropAction action = dropAction(mime, possible, modifiers);
    if (action == Qt::IgnoreAction) return action;
    // The drop is handled once the platform's drag has ended, so that its questions are ordinary
    // modal dialogs; what the dragging program is told is decided now.
    if (DragSourceOf(mime, id_) == DragSource::OtherWindow) {
        // Only the copy or move choice is passed on; the work itself happens after the drag, from
        // the store's own state rather than from the mime data.
        const bool copyOnly = action == Qt::CopyAction;
        QMetaObject::invokeMethod(
            this, [this, copyOnly] { dropFromPreview(copyOnly); }, Qt::QueuedConnection);
        // A channel refuses with its notice.
        return kind() == FolderKind::Collection ? action : Qt::IgnoreAction;
    }
    const QStringList paths = DraggedFiles(mime);
    QMetaObject::invokeMethod(
        this, [this, paths] { dropFromOutside(paths); }, Qt::QueuedConnection);
    // The dragging program is told Copy if at least one path is a package this window takes or a
    // file the store takes, and Ignore otherwise.
    const bool anyTaken = !packagesAmong(paths).isEmpty() ||
                          std::any_of(paths.begin(), paths.end(),
                                      [this](const QString& path) { return manager_.store().TakesDroppedFile(path); });
    return anyTaken ? Qt::CopyAction : Qt::IgnoreAction;
}

QStringList PreviewWindow::packagesAmong(const QStringList& paths) const {
    // Packages are separated out only in a collection window, and only when the manager has a
    // handler for them.
    if (!manager_.packageDropped || kind() != FolderKind::Collection) return {};
    QStringList packages;
    for (const QString& path : paths)
        if (IsDroppedPackage(path)) packages.append(path);
    return packages;
}

void PreviewWindow::dropFromPreview(bool copyOnly) {
    // A vanished folder closes the window, so nothing after this may run.
    if (!folderOnDisk()) return;
    watch_.hold();
    {
        auto scope = lookScope();
        manager_.store().DropFromPreview(items_, copyOnly);
    }
    // Only a move into a collection checks for originals left behind.
    if (!copyOnly && kind() == FolderKind::Collection) reportUnmovedOriginals();
    watch_.release();
    selection_.reset();
    afterStoreChange();
    // The refresh is requested after release, so the watch catches whatever the store changed
    // while it was held.
    watch_.requestRefresh();
}

void PreviewWindow::dropFromOutside(QStringList paths) {
    if (!folderOnDisk()) return;
    // Each package is handed to the manager and removed from the list, so the store never sees it.
    for (const QString& package : packagesAmong(paths)) {
        paths.removeAll(package);
        manager_.packageDropped(package, folder());
    }
    if (paths.isEmpty()) return;
    const bool anyTaken = std::any_of(paths.begin(), paths.end(),
                                      [this](const QString& path) { return manager_.store().TakesDroppedFile(path); });
    watch_.hold();
    TshowProgressForm progress;
    // The progress form, shown without a cancel button, appears only when the store takes at least
    // one file; ProcessMessagesFor lets it paint before the blocking copy.
    if (anyTaken) {
        progress.setLines(QStringLiteral("Copying files..."),
                          QStringLiteral("Number of Cardlinkers: ") + QString::number(paths.size()));
        progress.cancelButton()->hide();
        progress.show();
        progress.startSimulation();
        ProcessMessagesFor(0, 0);
    }
    DropOutcome outcome;
    {
        auto scope = lookScope();
        outcome = manager_.store().DropFromOutside(items_, paths, manager_.browserVisible());
    }
    if (anyTaken) {
        progress.setLines(QStringLiteral("Updating Preview Window..."), QString());
        ProcessMessagesFor(0, 500);
        progress.close();
    }
    watch_.release();
    afterStoreChange();
    watch_.requestRefresh();
    // Notifies the manager with the copies only when at least one file was copied.
    if (outcome.copied > 0 && manager_.cardlinkersDropped) manager_.cardlinkersDropped(outcome.copies);
}

// --- the keyboard ---

void PreviewWindow::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    // An empty window ignores every key, including Ctrl, so ctrlHeld_ is not noted there.
    if (items_.empty()) return;
    const PreviewKey pressed = classifyPreviewKey(key, modifiers);
    switch (pressed.action) {
    case PreviewKeyAction::NoteCtrl:
        ctrlHeld_ = true;
        break;
    case PreviewKeyAction::Delete:
        deleteSelection();
        break;
    case PreviewKeyAction::Launch:
        // Enter launches only when exactly one item is selected and Auto Surf is not running.
        if (items_.selectionCount() == 1 && !manager_.autoSurfRunning())
            launch(items_.selectedIndexes().front(), ctrlHeld_);
        break;
    case PreviewKeyAction::Navigate:
        // Navigation and unrelated keys cancel a pending type-ahead, so typed letters do not jump
        // after the user has moved.
        typeAheadTimer_.stop();
        navigate(pressed);
        break;
    case PreviewKeyAction::TypeAhead:
        // Each accepted letter restarts the single-shot timer, so the search runs
        // TypeAhead::kDelayMs after the last letter.
        if (typeAhead_.type(key, items_.sortKey())) typeAheadTimer_.start();
        break;
    case PreviewKeyAction::Other:
        typeAheadTimer_.stop();
        break;
    }
}

void PreviewWindow::navigate(const PreviewKey& key) {
    // The target comes from the current index, the item count and the number of items per page for
    // the present client height.
    const int target = NavigationTarget(key.navigation, selection_.current(), items_.count(),
                                        layout_.pageItems(clientHeight()));
    selection_.moveTo(target, key.extend);
    column_->setScrollPosition(layout_.scrollToShow(target, items_.count(), clientHeight(), scrollPosition()));
    redrawFrames();
}

void PreviewWindow::typeAheadDue() {
    // take() empties the typed buffer, so the next letters start a new search whether or not a
    // name matched.
    const auto found = FindTypedName(items_.names(), typeAhead_.take());
    if (!found) return;
    selection_.markFound(*found);
    // In the Auto Surf folder the found item is taken by Auto Surf; while Auto Surf runs elsewhere
    // it is only marked, without scrolling.
    if (autoSurfHere())
        autoSurfTake(*found);
    else if (!manager_.autoSurfRunning())
        scrollIntoView(*found);
    redrawFrames();
}

// --- marking ---

void PreviewWindow::markPath(const QString& path, bool findMark) {
    // A mark found now cancels any pending one.
    if (selection_.markPath(path, findMark)) {
        pendingMark_.reset();
        scrollIntoView(selection_.markedIndex());
    } else {
        // The file may not be shown yet: the next refresh marks it.
        pendingMark_ = std::make_pair(path, findMark);
    }
    redrawFrames();
}

void PreviewWindow::PreviewMarkCurrent() {
    // Marks the manager's current item without the find mark.
    markPath(manager_.currentCardlinker ? manager_.currentCardlinker() : QString(), false);
}

void PreviewWindow::PreviewMarkFile(const QString& fileName) {
    markPath(folder() + fileNameOf(fileName), true);
}

void PreviewWindow::PreviewClearMark() {
    pendingMark_.reset();
    selection_.clearMark();
    redrawFrames();
}

// --- messages ---

void PreviewWindow::AddSelectionToPackage(QStringList& packageList) const {
    // Appends to the caller's list in selectedIndexes order, leaving what the list already holds.
    for (int index : items_.selectedIndexes())
        packageList.append(items_.at(index).path);
}

QStringList PreviewWindow::selectedPaths() const {
    QStringList paths;
    AddSelectionToPackage(paths);
    return paths;
}

void PreviewWindow::PreviewCopyHere() {
    // Like paste but with the store's copy-here step; unlike dropFromPreview, no refresh is
    // requested afterwards.
    if (!folderOnDisk()) return;
    watch_.hold();
    {
        auto scope = lookScope();
        manager_.store().PasteHere(items_);
    }
    watch_.release();
    selection_.reset();
    afterStoreChange();
}

void PreviewWindow::PreviewMoveHere() {
    // The move counterpart of PreviewCopyHere, with the same hold, reset and layout renewal.
    if (!folderOnDisk()) return;
    watch_.hold();
    {
        auto scope = lookScope();
        manager_.store().MoveHere(items_);
    }
    watch_.release();
    selection_.reset();
    afterStoreChange();
}

bool PreviewWindow::PreviewFolderRenamed(const FolderRename& rename) {
    // Returns false when the rename does not concern this window's folder. Otherwise the items,
    // the open-preview registry (only for a registered id_), the watch, the title and the menus
    // all move to the new path.
    const auto renamed = RenamedFolder(folder(), manager_.folders().collectionsRoot, rename);
    if (!renamed) return false;
    items_.moveToFolder(*renamed);
    if (id_ != 0) manager_.store().openPreviews().setFolder(id_, *renamed);
    watch_.setFolder(*renamed);
    if (manager_.nameOrderChanged) manager_.nameOrderChanged(folder(), items_.displayNames());
    // A rename without a new display name falls back to the name derived from the new path.
    setWindowTitle(rename.newDisplayName.isEmpty() ? FolderDisplayName(*renamed) : rename.newDisplayName);
    PreviewRebuildCopyMoveMenus();
    emit manager_.previewsChanged();
    return true;
}

void PreviewWindow::PreviewPauseMonitor() {
    // Repeated pauses are ignored, so one resume undoes them. stoppedEditorWatch_ records whether
    // this window stopped the editor watch, and resume restarts only what this window stopped.
    if (monitorPaused_) return;
    monitorPaused_ = true;
    watch_.hold();
    stoppedEditorWatch_ = manager_.pauseEditorWatch && manager_.pauseEditorWatch();
}

void PreviewWindow::PreviewResumeMonitor() {
    if (!monitorPaused_) return;
    monitorPaused_ = false;
    watch_.release();
    if (std::exchange(stoppedEditorWatch_, false) && manager_.resumeEditorWatch) manager_.resumeEditorWatch();
}

void PreviewWindow::PreviewFlash() {
    // Each of the kFlashTimes cycles hides and shows the window while events are processed; the
    // QPointer ends the loop if the window was deleted during one of them.
    QPointer<PreviewWindow> self(this);
    raise();
    activateWindow();
    for (int i = 0; i < kFlashTimes && self; ++i) {
        hide();
        ProcessMessagesFor(0, 50);
        if (!self) return;
        show();
        ProcessMessagesFor(0, 200);
    }
}

void PreviewWindow::PreviewHide() {
    if (isVisible()) hide();
}

void PreviewWindow::PreviewShow() {
    if (!isVisible()) show();
}

void PreviewWindow::PreviewRestore() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void PreviewWindow::PreviewSortByName() {
    // The sort is forced, but only when the key is not already Name.
    if (items_.sortKey() != SortKey::Name) sortBy(SortKey::Name, true);
}

void PreviewWindow::PreviewRebuildCopyMoveMenus() {
    // With the setting off, the entries are disabled rather than rebuilt.
    if (!isYes(manager_.settings().enableCopyMoveMenus)) return menus_->disableCopyMoveMenus();
    // The targets are collection folders from the manager; choosing one copies or moves the
    // selection there.
    menus_->rebuildCopyMoveMenus(
        manager_.collectionTargets(), folder(), [this](const QString& target) { copyTo(target); },
        [this](const QString& target) { moveTo(target); });
    updateEditMenu();
}

void PreviewWindow::PreviewDropCopyMoveMenus() {
    // Acts only when the setting tests as No.
    if (isNo(manager_.settings().enableCopyMoveMenus)) menus_->dropCopyMoveMenus();
}

void PreviewWindow::PreviewFollowSaveAs() {
    // Only a visible collection window follows Save As, and only when the manager has a handler.
    if (kind() != FolderKind::Collection || !isVisible() || !manager_.followSaveAs) return;
    const QPoint pointer = QCursor::pos();
    // The window directly above this one must not hold the pointer: this one has to be topmost.
    if (!frameGeometry().contains(pointer) || QApplication::topLevelAt(pointer) != this) return;
    manager_.followSaveAs(folder());
}

// --- commands ---

void PreviewWindow::copySelection() {
    // Only fills the store's copy list, which startDrag also reads; the folder does not change, so
    // no watch hold or layout renewal is needed.
    if (!selectionOnDisk()) return;
    auto scope = lookScope();
    manager_.store().Copy(items_, CopyPurpose::Command);
    updateEditMenu();
}

void PreviewWindow::paste() {
    // The watch is held so that the store's writes do not trigger a refresh halfway through the
    // paste.
    if (!folderOnDisk()) return;
    watch_.hold();
    {
        auto scope = lookScope();
        manager_.store().PasteIntoFolder(items_);
    }
    watch_.release();
    selection_.reset();
    afterStoreChange();
}

void PreviewWindow::copyTo(const QString& targetFolder) {
    copyOrMoveTo(targetFolder, false);
}

void PreviewWindow::moveTo(const QString& targetFolder) {
    copyOrMoveTo(targetFolder, true);
}

void PreviewWindow::copyOrMoveTo(const QString& targetFolder, bool move) {
    if (!selectionOnDisk()) return;
    // A vanished target is reported by its kind and name, and the menus are rebuilt so that the
    // dead entry goes.
    if (!QFileInfo(targetFolder).isDir()) {
        ShowInfoDialog(message::folderGone(manager_.store().kindOf(targetFolder), FolderDisplayName(targetFolder)));
        PreviewRebuildCopyMoveMenus();
        return;
    }
    // Questions may be asked on the way: nothing may refresh or close this window meanwhile, so the
    // watch stays off until the last of them.
    watch_.hold();
    {
        auto scope = lookScope();
        if (move)
            manager_.store().MoveTo(items_, targetFolder);
        else
            manager_.store().CopyTo(items_, targetFolder);
    }
    if (move) reportUnmovedOriginals();
    watch_.release();
    // The moved originals went while the watch was off.
    if (move) watch_.requestRefresh();
    redrawFrames();
}

// Besides the selection count and the blocking states, the folder must allow writing and
// searching, which POSIX needs to remove entries from a directory.
void PreviewWindow::deleteSelection() {
    // The Delete key reaches here without the Edit menu's rules.
    if (items_.selectionCount() == 0 || manager_.generating() || manager_.autoSurfRunning()) return;
    if (!selectionOnDisk()) return;
    if (::access(QFile::encodeName(folder()).constData(), W_OK | X_OK) != 0) {
        ShowInfoDialog(message::cannotDeleteFrom(kind()));
        return;
    }
    watch_.hold();
    // Delete draws no thumbnails, so no look scope is opened.
    manager_.store().Delete(items_);
    watch_.release();
    selection_.reset();
    afterStoreChange();
}

void PreviewWindow::selectAll() {
    selection_.selectAll();
    redrawFrames();
}

// A single selected item wins; otherwise the clicked item is used. An index out of range yields an
// empty path, which view and the item commands treat as nothing chosen.
QString PreviewWindow::chosenPath() const {
    const auto selected = items_.selectedIndexes();
    const int index = selected.size() == 1 ? selected.front() : selection_.clickedIndex();
    return index >= 0 && index < items_.count() ? items_.at(index).path : QString();
}

// Shows the browser before pointing it at the item, and returns the path so that afterView entries
// can act on it.
QString PreviewWindow::view() {
    const QString path = chosenPath();
    if (path.isEmpty()) return {};
    manager_.showBrowser(true);
    if (manager_.showInBrowser) manager_.showInBrowser(path);
    return path;
}

void PreviewWindow::showFolderInfo() {
    manager_.store().ShowCollectionInfo(items_);
}

// The wait cursor covers only the store's sort; the override and restore calls are paired.
void PreviewWindow::sortBy(SortKey key, bool forced) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sorted = manager_.store().SortPreview(items_, key, forced);
    QApplication::restoreOverrideCursor();
    // A checkable entry checks itself when chosen: the marks always show the key in force.
    const QString entries[] = {caption::ByName, caption::ByDate, caption::BySize};
    menus_->checkSortKey(entries[static_cast<int>(items_.sortKey())]);
    // When the store did not sort, the selection and the mark stay as they are.
    if (!sorted) return;
    selection_.reset();
    selection_.clearMark();
    renewLayout();
}

void PreviewWindow::toggleBrowser() {
    Settings& settings = manager_.settings();
    // Hiding the browser also makes the next start show preview windows, so something stays
    // visible.
    if (manager_.browserVisible()) {
        manager_.showBrowser(false);
        settings.StartBrowserHidden = kYes;
        settings.showPreviewWindowsAtStart = kYes;
        if (isYes(settings.howToFindBrowser)) {
            OfferHintSuppression(QStringLiteral("howToFindBrowser"));
            ShowInfoDialog(kHowToFindBrowser);
        }
    } else {
        manager_.showBrowser(true);
        settings.StartBrowserHidden = kNo;
    }
}

void PreviewWindow::hidePreviewWindows() {
    QAction* entry = menus_->previewsEntry();
    // The entry's own text holds the state: showing all windows switches it back to Hide.
    if (entry->text() == caption::ShowPreviewWindows) {
        manager_.ShowAllPreviews();
        entry->setText(caption::HidePreviewWindows);
        return;
    }
    manager_.HideAllPreviews();
    // Hiding all previews may leave nothing visible, so the manager may show the browser again.
    manager_.showBrowserWhenAlone();
    // Only the remote control can bring hidden windows back then.
    if (!manager_.browserVisible() && manager_.isRemoteOpen()) entry->setText(caption::ShowPreviewWindows);
}

// --- keeping in step with the folder ---

void PreviewWindow::afterStoreChange() {
    // Thumbnails are rerendered before the layout is renewed, so the column draws them at this
    // window's size.
    rerenderForeignThumbnails();
    renewLayout();
}

void PreviewWindow::rerenderForeignThumbnails() {
    // A thumbnail pasted from a window opened with another size is drawn again in this one's.
    const QSize own(layout_.metrics().thumbnailWidth, layout_.metrics().slotHeight);
    // Paths are collected first because RefreshPreview changes items_, which must not happen while
    // its items are being iterated.
    QStringList foreign;
    for (const auto& item : items_.items())
        if (item.thumbnail.size() != own) foreign.append(item.path);
    auto scope = lookScope();
    for (const auto& path : foreign)
        manager_.store().RefreshPreview(items_, RerenderRequest{path, true});
}

void PreviewWindow::refresh(Reread which) {
    // Any queued refresh is dropped, since this one covers it; when the watch is held, one is
    // queued again for later.
    watch_.cancelRefresh();
    // The window is busy with its folder (and may be asking a question): later.
    if (watch_.held()) return watch_.requestRefresh();
    if (!QFileInfo(folder()).isDir()) return folderVanished();
    // Holding the watch stops the refresh from triggering itself, and refreshing_ keeps
    // pointerMoved from starting a drag meanwhile.
    watch_.hold();
    refreshing_ = true;
    if (autoSurfHere() && manager_.autoSurf.folderChanged) manager_.autoSurf.folderChanged(folder());
    RefreshOutcome outcome;
    {
        auto scope = lookScope();
        // Rerender requests the manager collected for this folder are taken over and handled in
        // the same pass.
        outcome = manager_.store().RefreshPreview(items_, manager_.takeRerender(folder()), which);
    }
    if (outcome.changed()) afterStoreChange();
    // A mark whose file was not shown yet is tried again now that the items are re-read.
    if (pendingMark_) markPath(pendingMark_->first, pendingMark_->second);
    watch_.release();
    refreshing_ = false;
}

// After everything is re-read, the current key is forced again so that the order matches it.
void PreviewWindow::refreshEveryItem() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    refresh(Reread::All);
    QApplication::restoreOverrideCursor();
    sortBy(items_.sortKey(), true);
}

// If the folder exists again, the watch restarts and a refresh picks up its contents; otherwise
// the window closes without saving its place.
void PreviewWindow::folderVanished() {
    // Deleted and made again under the same name: the window carries on with the new folder.
    if (QFileInfo(folder()).isDir()) {
        watch_.start();
        watch_.requestRefresh();
        return;
    }
    closeWithoutSaving();
}

bool PreviewWindow::folderOnDisk() {
    // Callers must return at once on false, because the window is then closing.
    if (QFileInfo(folder()).isDir()) return true;
    // Nothing else closes the window while it says why.
    watch_.hold();
    watch_.cancelRefresh();
    ShowInfoDialog(message::folderGone(kind(), windowTitle()));
    closeWithoutSaving();
    return false;
}

bool PreviewWindow::selectionOnDisk() {
    // Files of selected items that are missing are collected by name; the window is refreshed
    // before the message, so it already shows what is left.
    if (!folderOnDisk()) return false;
    QStringList gone;
    for (int index : items_.selectedIndexes())
        if (!QFileInfo(items_.at(index).path).isFile()) gone.append(items_.at(index).name());
    if (gone.isEmpty()) return true;
    refresh();
    ShowInfoDialog(message::filesGone(gone));
    return false;
}

// Checks the store's pasted list; each path still on disk is named, and the folder shown is the
// one of the last such path.
void PreviewWindow::reportUnmovedOriginals() {
    // The originals of a move that were copied are deleted; any still there could not be.
    QStringList kept;
    QString from;
    for (const auto& path : manager_.store().pastedList())
        if (QFileInfo::exists(path)) {
            kept.append(fileNameOf(path));
            from = FolderDisplayName(folderOfFile(path));
        }
    if (!kept.isEmpty()) ShowInfoDialog(message::notRemovedAfterMove(kept, from));
}

} // namespace cl
