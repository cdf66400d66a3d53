#pragma once
// One preview window: the cardlinkers of a collection or channel as a column of thumbnails, with
// selection, marking, type-ahead, drag and drop, its menus and the messages other windows send it.
// The decisions live in PreviewLayout, PreviewSelection, PreviewKeys and PreviewMenuRules; the file
// operations in the CollectionStore. This class wires them to the column, the timers and the menus.

#include "collections/preview/PreviewColumn.h"
#include "collections/preview/PreviewFolderWatch.h"
#include "collections/preview/PreviewKeys.h"
#include "collections/preview/PreviewMenus.h"
#include "collections/preview/PreviewRename.h"
#include "collections/preview/PreviewServices.h"
#include "collections/store/CollectionStore.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace cl {

class PreviewWindows;

class PreviewWindow : public QMainWindow, private PreviewColumnEvents {
    Q_OBJECT
public:
    static constexpr int kClickTimerMs = 50;
    static constexpr int kFlashTimes = 3;
    static constexpr QPoint kPopupOffset{10, 5};

    PreviewWindow(PreviewWindows& manager, const QString& folderPath, FolderKind kind,
                  WindowThumbnails::Look look);
    ~PreviewWindow() override;

    PreviewId id() const { return id_; }
    const QString& folder() const { return items_.folder(); }
    FolderKind kind() const { return items_.kind(); }
    PreviewItems& items() { return items_; }
    const PreviewItems& items() const { return items_; }
    const PreviewSelection& selection() const { return selection_; }
    const PreviewLayout& layout() const { return layout_; }
    const WindowThumbnails::Look& look() const { return look_; }
    PreviewColumn* column() const { return column_; }
    PreviewMenus& menus() { return *menus_; }
    PreviewFolderWatch& folderWatch() { return watch_; }
    int clientHeight() const;
    int scrollPosition() const;
    bool refreshing() const { return refreshing_; }
    bool typeAheadPending() const { return typeAheadTimer_.isActive(); }
    bool shownOnce() const { return shownOnce_; }
    // "Collection - " or "Channel - " and the title: the BrowserWindow's info text.
    QString titleInfoText() const;

    // --- opening ---
    void appendOpenedItem(PreviewItem item);
    void registerAs(PreviewId id) { id_ = id; }
    // A cancelled or aborted opening, or a folder that vanished: closed without saving the geometry.
    void closeWithoutSaving();

    // --- the messages other windows send ---
    void AddSelectionToPackage(QStringList& packageList) const;
    void PreviewCopyHere();
    void PreviewMoveHere();
    bool PreviewFolderRenamed(const FolderRename& rename);
    void PreviewPauseMonitor();
    void PreviewResumeMonitor();
    void PreviewDisable() { setEnabled(false); }
    void PreviewEnable() { setEnabled(true); }
    void PreviewMarkCurrent();
    void PreviewClearMark();
    void PreviewFlash();
    void PreviewHide();
    void PreviewShow();
    void PreviewSortByName();
    void PreviewRebuildCopyMoveMenus();
    void PreviewDropCopyMoveMenus();
    void PreviewFollowSaveAs();
    void PreviewRestore();
    bool PreviewReportVisible() const { return isVisible(); }
    void PreviewMarkFile(const QString& fileName);
    void PreviewRefresh() { watch_.requestRefresh(); }
    // The Refresh command: every item read again from its file, then sorted anew.
    void refreshEveryItem();

    // --- commands of the menus ---
    void copySelection();
    void paste();
    void copyTo(const QString& targetFolder);
    void moveTo(const QString& targetFolder);
    void deleteSelection();
    void selectAll();
    // Shows the chosen item in the BrowserWindow; its path, or empty when none is chosen.
    QString view();
    QString chosenPath() const;
    void showFolderInfo();
    void sortBy(SortKey key, bool forced = false);
    void toggleBrowser();
    void hidePreviewWindows();
    // Shows the cardlinker in the BrowserWindow, deselects all and launches it unless Ctrl is held.
    void launch(int index, bool ctrlHeld);
    // Re-reads the Edit menu's enabling rules (also kept current for the shortcuts).
    void updateEditMenu();

    // Runs the platform's drag; tests put their own.
    std::function<void(std::unique_ptr<QMimeData> mime, const QImage& picture)> runDrag;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // PreviewColumnEvents
    void slotPressed(int slot, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers) override;
    void slotReleased(int slot, Qt::MouseButton button, Qt::MouseButtons stillDown,
                      Qt::KeyboardModifiers modifiers) override;
    void slotDoubleClicked(int slot, Qt::KeyboardModifiers modifiers) override;
    void pointerMoved(QPoint at, Qt::MouseButtons buttons) override;
    void keyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    void keyReleased() override { ctrlHeld_ = false; }
    Qt::DropAction dropAction(const QMimeData* mime, Qt::DropActions possible,
                              Qt::KeyboardModifiers modifiers) const override;
    Qt::DropAction dropped(const QMimeData* mime, Qt::DropActions possible,
                           Qt::KeyboardModifiers modifiers) override;

    void connectMenus();
    void firstShow();
    void fitWindow();
    void userResized();
    int chromeHeight() const;
    void setClientHeight(int height);
    void setOwnHeight(int height);
    void renewLayout();
    void afterStoreChange();
    void rerenderForeignThumbnails();
    void scrollIntoView(int index);
    void navigate(const PreviewKey& key);
    void redrawFrames();
    void refresh(Reread which = Reread::Changed);
    void folderVanished();
    // False, after saying so, when the folder or a selected file is gone; a gone folder closes the
    // window.
    bool selectionOnDisk();
    bool folderOnDisk();
    // Moved cardlinkers whose originals could not be deleted are told.
    void reportUnmovedOriginals();
    void clickTimerFired();
    void typeAheadDue();
    void markPath(const QString& path, bool findMark);
    void autoSurfTake(int index);
    void rightPressed(int slot, QPoint at);
    void openPopup(QPoint at);
    void startDrag();
    void copyOrMoveTo(const QString& targetFolder, bool move);
    void dropFromPreview(bool copyOnly);
    void dropFromOutside(const QStringList& paths);
    void saveGeometryToIni();
    bool autoSurfHere() const;
    WindowThumbnails::Scope lookScope();

    PreviewWindows& manager_;
    PreviewItems items_;
    PreviewSelection selection_{items_};
    TypeAhead typeAhead_;
    WindowThumbnails::Look look_;
    PreviewLayout layout_;
    PreviewColumn* column_ = nullptr;
    PreviewMenus* menus_ = nullptr;
    PreviewFolderWatch watch_;
    QTimer clickTimer_;
    QTimer typeAheadTimer_;
    PreviewId id_ = 0;

    bool shownOnce_ = false;
    bool fitOnce_ = false; // opened empty: the first items that arrive set the height
    bool fitting_ = false;
    int wantedHeight_ = 0;   // the height the user gave the window (or its stored one)
    int expectedHeight_ = 0; // the height the window last set itself, or the user's
    std::optional<int> pendingScroll_;
    bool noSave_ = false;
    bool forceClose_ = false;
    bool refreshing_ = false;
    bool ctrlHeld_ = false;
    bool ignoreNextRelease_ = false;
    bool dragging_ = false;
    bool leftDownOnThumbnail_ = false;
    QPoint pressPoint_;
    bool monitorPaused_ = false;
    bool stoppedEditorWatch_ = false;
    std::optional<std::pair<QString, bool>> pendingMark_; // path, find mark
};

} // namespace cl
