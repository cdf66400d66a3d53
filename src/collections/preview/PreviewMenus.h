#pragma once
// The menus of a preview window: "File", "Edit", "Arrange" and "Control" in its menu bar, and the
// pop-up menu, which holds the Edit menu's entries. Every command starts disabled; those that the
// window connects can be enabled by the rules of the Edit menu, the others stay off.

#include "collections/preview/CopyMoveTargets.h"
#include "collections/preview/PreviewMenuRules.h"
#include "collections/store/StoreFolders.h"

#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QSet>

#include <functional>
#include <vector>

namespace cl {

class PreviewMenus : public QObject {
    Q_OBJECT
public:
    struct Options {
        FolderKind kind = FolderKind::Collection;
        bool copyMoveMenus = true; // enableCopyMoveMenus is "Yes"
        bool mp3Player = false;    // the MP3 player module is installed
    };

    PreviewMenus(QMenuBar& bar, const Options& options, QObject* parent = nullptr);

    // The entry with this caption (as first built), or none.
    QAction* action(const QString& caption) const;
    // Connects a command; only connected commands are ever enabled.
    void connectCommand(const QString& caption, std::function<void()> run);
    bool isBuilt(const QAction* action) const { return built_.contains(action); }

    QMenu* fileMenu() const { return file_; }
    QMenu* editMenu() const { return edit_; }
    QMenu* arrangeMenu() const { return arrange_; }
    QMenu* controlMenu() const { return control_; }
    QMenu* popup() const { return popup_; }
    QMenu* copyToMenu() const { return copyTo_; }
    QMenu* moveToMenu() const { return moveTo_; }
    QAction* browserEntry() const { return browserEntry_; }
    QAction* remoteEntry() const { return remoteEntry_; }
    QAction* previewsEntry() const { return previewsEntry_; }

    // --- enabling ---
    void applyEditState(const EditMenuState& state);
    void applyFileAndArrange(bool generating, bool autoSurfRunning);
    void applyControlState(const ControlMenuState& state);
    void checkSortKey(const QString& entry);

    // --- "Copy To..." and "Move To..." ---
    bool hasCopyMoveMenus() const { return copyMoveShown_; }
    void rebuildCopyMoveMenus(const std::vector<CollectionTarget>& targets, const QString& ownFolder,
                              const std::function<void(const QString& folder)>& copyTo,
                              const std::function<void(const QString& folder)>& moveTo);
    void disableCopyMoveMenus();
    // Takes the entries and their separator out of every menu.
    void dropCopyMoveMenus();

private:
    QAction* addEntry(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {});
    void buildEdit(const Options& options);
    void buildControl();
    void showCopyMove(bool shown);
    void fillTargets(QMenu* menu, const std::vector<CollectionTarget>& targets, const QString& ownFolder,
                     const std::function<void(const QString& folder)>& choose);

    QMenu* file_ = nullptr;
    QMenu* edit_ = nullptr;
    QMenu* arrange_ = nullptr;
    QMenu* control_ = nullptr;
    QMenu* popup_ = nullptr;
    QMenu* copyTo_ = nullptr;
    QMenu* moveTo_ = nullptr;
    QAction* copyMoveSeparator_ = nullptr;
    QAction* deleteSeparator_ = nullptr;
    QAction* browserEntry_ = nullptr;
    QAction* remoteEntry_ = nullptr;
    QAction* previewsEntry_ = nullptr;
    bool copyMoveShown_ = false;
    QSet<const QAction*> built_;
    std::vector<QMenu*> targetSubmenus_;
};

} // namespace cl
