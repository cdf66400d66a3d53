/*
 * Builds the preview window's menus in the menu bar, plus a pop-up menu that shares the Edit
 * menu's entries, and keeps them enabled according to the menu rules. addEntry creates every entry
 * disabled and names it by its caption, which is how action() finds it again. connectCommand adds
 * an entry to built_, and the apply methods enable only entries in that set, except that in the
 * Edit menu the Copy To and Move To submenu entries also count. rebuildCopyMoveMenus refills those
 * two submenus from the collection targets, and showCopyMove takes the group out of both menus or
 * puts it back before the Delete separator.
 */
#include "collections/preview/PreviewMenus.h"

#include "collections/store/CollectionInfo.h"

namespace cl {

PreviewMenus::PreviewMenus(QMenuBar& bar, const Options& options, QObject* parent) : QObject(parent) {
    file_ = bar.addMenu(QStringLiteral("File"));
    addEntry(file_, caption::Close, QKeySequence(Qt::CTRL | Qt::Key_W));

    edit_ = bar.addMenu(QStringLiteral("Edit"));
    buildEdit(options);

    arrange_ = bar.addMenu(QStringLiteral("Arrange"));
    for (const QString& entry : {caption::ByName, caption::ByDate, caption::BySize})
        addEntry(arrange_, entry)->setCheckable(true);
    arrange_->addSeparator();
    addEntry(arrange_, caption::Refresh, QKeySequence(Qt::CTRL | Qt::Key_R));
    // ByName starts checked; checkSortKey unchecks the other two sort keys.
    checkSortKey(caption::ByName);

    control_ = bar.addMenu(QStringLiteral("Control"));
    buildControl();

    // The pop-up menu shows the very entries of the Edit menu, so both are enabled as one.
    popup_ = new QMenu(&bar);
    // Only the actions in edit_ at this moment are added; later, showCopyMove inserts the
    // copy/move group into popup_ itself.
    popup_->addActions(edit_->actions());
}

// The object name equals the caption so that action() can find the entry later; the default empty
// key sequence leaves the entry without a shortcut.
QAction* PreviewMenus::addEntry(QMenu* menu, const QString& caption, const QKeySequence& shortcut) {
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(caption);
    entry->setShortcut(shortcut);
    // Entries stay disabled until connectCommand attaches a command.
    entry->setEnabled(false);
    return entry;
}

void PreviewMenus::buildEdit(const Options& options) {
    if (options.kind == FolderKind::Collection)
        addEntry(edit_, caption::Edit, QKeySequence(Qt::CTRL | Qt::Key_E));
    addEntry(edit_, caption::GetInfo, QKeySequence(Qt::CTRL | Qt::Key_I));
    addEntry(edit_, caption::Find, QKeySequence(Qt::CTRL | Qt::Key_F));
    edit_->addSeparator();
    addEntry(edit_, caption::Copy, QKeySequence(Qt::CTRL | Qt::Key_C));
    addEntry(edit_, caption::Paste, QKeySequence(Qt::CTRL | Qt::Key_V));
    // This separator and deleteSeparator_ are kept so that showCopyMove can remove the copy/move
    // group and reinsert it just before the Delete separator.
    copyMoveSeparator_ = edit_->addSeparator();
    copyTo_ = edit_->addMenu(caption::CopyTo);
    copyTo_->menuAction()->setObjectName(caption::CopyTo);
    moveTo_ = edit_->addMenu(caption::MoveTo);
    moveTo_->menuAction()->setObjectName(caption::MoveTo);
    // The group is in the menu at this point; if the options turn it off, the call at the end
    // resets this flag.
    copyMoveShown_ = true;
    deleteSeparator_ = edit_->addSeparator();
    addEntry(edit_, caption::Delete);
    edit_->addSeparator();
    addEntry(edit_, caption::SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A));
    edit_->addSeparator();
    addEntry(edit_, caption::View);
    addEntry(edit_, caption::ViewAttachments);
    if (options.mp3Player) addEntry(edit_, caption::PlayMp3);
    addEntry(edit_, caption::Launch, QKeySequence(Qt::CTRL | Qt::Key_L));
    addEntry(edit_, caption::MailTo, QKeySequence(Qt::CTRL | Qt::Key_M));
    addEntry(edit_, caption::RespondTo);
    edit_->addSeparator();
    addEntry(edit_, caption::Package);
    addEntry(edit_, caption::PackageAndMail);
    addEntry(edit_, caption::PasswordProtectInstallers)->setCheckable(true);
    addEntry(edit_, caption::Export);
    edit_->addSeparator();
    // The caption of this entry depends on the folder kind, so action() must be given the same
    // kind-specific caption to find it.
    addEntry(edit_, InfoMenuCaption(options.kind));
    // The submenu entries are not made by addEntry, so they are disabled explicitly here.
    copyTo_->menuAction()->setEnabled(false);
    moveTo_->menuAction()->setEnabled(false);
    // This runs while popup_ is still null, which showCopyMove skips; the constructor then copies
    // edit_'s actions without the group.
    if (!options.copyMoveMenus) showCopyMove(false);
}

void PreviewMenus::buildControl() {
    browserEntry_ = addEntry(control_, caption::HideBrowser);
    remoteEntry_ = addEntry(control_, caption::OpenRemote);
    control_->addSeparator();
    previewsEntry_ = addEntry(control_, caption::HidePreviewWindows);
    control_->addSeparator();
    addEntry(control_, caption::Minimize);
    control_->addSeparator();
    addEntry(control_, caption::Exit);
}

// Only the top-level actions of the four bar menus are searched, in the order File, Edit, Arrange,
// Control; the first object-name match wins, and an unknown caption gives nullptr.
QAction* PreviewMenus::action(const QString& caption) const {
    for (QMenu* menu : {file_, edit_, arrange_, control_})
        for (QAction* entry : menu->actions())
            if (entry->objectName() == caption) return entry;
    return nullptr;
}

// An unknown caption is ignored. Each call adds another triggered connection, so connecting the
// same caption twice runs both commands.
void PreviewMenus::connectCommand(const QString& caption, std::function<void()> run) {
    QAction* entry = action(caption);
    if (!entry) return;
    built_.insert(entry);
    entry->setEnabled(true);
    connect(entry, &QAction::triggered, this, [run = std::move(run)] { run(); });
}

void PreviewMenus::applyEditState(const EditMenuState& state) {
    for (QAction* entry : edit_->actions()) {
        if (entry->isSeparator()) continue;
        // Submenu entries such as Copy To count as built without a command, so for them
        // EditEntryEnabled alone decides.
        const bool builtCommand = built_.contains(entry) || entry->menu() != nullptr;
        entry->setEnabled(builtCommand && EditEntryEnabled(entry->objectName(), state));
    }
}

void PreviewMenus::applyFileAndArrange(bool generating, bool autoSurfRunning) {
    for (QAction* entry : file_->actions())
        entry->setEnabled(built_.contains(entry) && FileMenuEnabled(generating));
    for (QAction* entry : arrange_->actions())
        if (!entry->isSeparator())
            entry->setEnabled(built_.contains(entry) && ArrangeMenuEnabled(generating, autoSurfRunning));
}

void PreviewMenus::applyControlState(const ControlMenuState& state) {
    // ControlMenuFor derives both captions and one shared enabled flag from the state;
    // previewsEntry_ is not touched here.
    const ControlMenuTexts texts = ControlMenuFor(state);
    browserEntry_->setText(texts.browserEntry);
    remoteEntry_->setText(texts.remoteEntry);
    browserEntry_->setEnabled(built_.contains(browserEntry_) && texts.browserAndRemoteEnabled);
    remoteEntry_->setEnabled(built_.contains(remoteEntry_) && texts.browserAndRemoteEnabled);
}

// Only the key equal to `entry` ends up checked; a caption that is not one of the three unchecks
// all of them.
void PreviewMenus::checkSortKey(const QString& entry) {
    for (const QString& key : {caption::ByName, caption::ByDate, caption::BySize})
        if (QAction* sortEntry = action(key)) sortEntry->setChecked(key == entry);
}

void PreviewMenus::rebuildCopyMoveMenus(const std::vector<CollectionTarget>& targets,
                                        const QString& ownFolder,
                                        const std::function<void(const QString& folder)>& copyTo,
                                        const std::function<void(const QString& folder)>& moveTo) {
    // Nested submenus from the previous fill are scheduled for deletion and forgotten before both
    // menus are emptied and refilled.
    for (QMenu* submenu : targetSubmenus_)
        submenu->deleteLater();
    targetSubmenus_.clear();
    copyTo_->clear();
    moveTo_->clear();
    fillTargets(copyTo_, targets, ownFolder, copyTo);
    fillTargets(moveTo_, targets, ownFolder, moveTo);
    // Refilling puts a dropped group back into both the Edit menu and the pop-up.
    if (!copyMoveShown_) showCopyMove(true);
}

void PreviewMenus::fillTargets(QMenu* menu, const std::vector<CollectionTarget>& targets,
                               const QString& ownFolder,
                               const std::function<void(const QString& folder)>& choose) {
    // The window's own folder is listed but disabled. Each entry captures its folder by value, so
    // triggering it calls `choose` with that folder.
    auto addTarget = [&](QMenu* into, const CollectionTarget& target) {
        QAction* entry = into->addAction(target.name);
        entry->setEnabled(!sameFolder(target.folder, ownFolder));
        connect(entry, &QAction::triggered, this, [choose, folder = target.folder] { choose(folder); });
    };
    for (const auto& target : targets) {
        // A target without sub-collections becomes a plain entry. A target with them becomes a
        // submenu whose first entry is the target itself, followed by one entry per
        // sub-collection; for example, Sport with Football gives a submenu Sport holding Sport and
        // Football.
        if (target.subCollections.empty()) {
            addTarget(menu, target);
            continue;
        }
        QMenu* submenu = menu->addMenu(target.name);
        targetSubmenus_.push_back(submenu);
        addTarget(submenu, target);
        for (const auto& sub : target.subCollections)
            addTarget(submenu, sub);
    }
}

// This only greys out the two submenu entries; unlike dropCopyMoveMenus, it leaves them in the
// menus.
void PreviewMenus::disableCopyMoveMenus() {
    copyTo_->menuAction()->setEnabled(false);
    moveTo_->menuAction()->setEnabled(false);
}

void PreviewMenus::dropCopyMoveMenus() {
    if (copyMoveShown_) showCopyMove(false);
}

void PreviewMenus::showCopyMove(bool shown) {
    // Removing the entries first means repeated calls never duplicate the group; when shown, it
    // goes back before the Delete separator in each menu.
    const QList<QAction*> entries = {copyMoveSeparator_, copyTo_->menuAction(), moveTo_->menuAction()};
    for (QMenu* menu : {edit_, popup_}) {
        // popup_ is still null when buildEdit hides the group during construction.
        if (!menu) continue;
        for (QAction* entry : entries)
            menu->removeAction(entry);
        if (shown) menu->insertActions(deleteSeparator_, entries);
    }
    copyMoveShown_ = shown;
}

} // namespace cl
