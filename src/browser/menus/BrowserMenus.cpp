/*
 * Builds the BrowserWindow's menu bar from BrowserMenuTable and the cardlinker pop-up from
 * CardlinkerPopupTable, and wires in the Collections, jump and lazy "Copy To" menus. Every command
 * entry is stored in the actions_ multimap, where one command may have both a menu-bar and a
 * pop-up action, and choosing it goes through runCommand. runCommand needs a handler in handlers_
 * and CommandAllowed to pass on the MenuState snapshot from state(). Between openings, entries are
 * enabled by handler presence alone. showingMenu applies the rules and captions when a menu opens,
 * and hidingMenu undoes that. attach supplies the preview windows and record reader that the file
 * commands and several state fields need.
 */
#include "browser/menus/BrowserMenus.h"

#include "browser/menus/CollectionTargets.h"
#include "collections/preview/PreviewWindow.h"
#include "collections/preview/PreviewWindows.h"
#include "core/OptionalModules.h"
#include "core/state/AppState.h"
#include "document/AttachmentContainer.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>

namespace cl {

namespace {

// Each command action carries its MenuCommand as an int under this property; commandOf reads it
// back to tell command entries from preview entries, submenus and separators.
const char* const kCommandProperty = "cardlinkerCommand";

std::optional<MenuCommand> commandOf(const QAction* action) {
    const QVariant value = action->property(kCommandProperty);
    // Actions without the property give nullopt.
    if (!value.isValid()) return std::nullopt;
    return static_cast<MenuCommand>(value.toInt());
}

QString fromFsPath(const std::filesystem::path& path) {
    return QFile::decodeName(path.string().c_str());
}

// True when any attachment name ends in ".mp3", in any case; for example "Song.MP3" counts.
bool holdsMp3(const std::filesystem::path& file) {
    const AttachmentIndex index = ReadAttachmentIndex(file);
    for (size_t i = 0; i < index.size(); ++i)
        if (QString::fromStdString(index.entry(i).name).endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

// watch_ is declared after collectionFolders_ in the class, so it is constructed from an already
// built collectionFolders_.
BrowserMenus::BrowserMenus(QMainWindow& window, Settings& settings, const DataFolders& folders)
    : QObject(&window), window_(window), settings_(settings), dataFolders_(folders),
      collectionFolders_(fromFsPath(folders.CollectionsRoot), NameCollator(QLocale::system())),
      watch_(collectionFolders_) {
    // Read before buildPopup below, which drops the Play MP3 entries when the player is missing.
    mp3PlayerAvailable_ = FindOptionalModules(folders.modulesFolder).mp3PlayerAvailable;
    // Passed to the collection menus so each menu they fill gets the column layout.
    const auto filled = [this](QMenu& menu) { applyColumns(menu); };
    collections_ = new CollectionsMenu(collectionFolders_,
                                       {[this](const QString& path) { chooseCardlinker(path); },
                                        [this](const QString& folder) { openPreviewWindow(folder); }, filled},
                                       &window);
    jump_ = new JumpMenu(collectionFolders_,
                         {[this] { return currentFolder(); },
                          [this](const QString& folder) { jumpToFolder(folder); },
                          [this](const QString& path) {
                              if (hub.showCardlinker) hub.showCardlinker(path);
                          },
                          [this] { openPreviewWindow(currentFolder()); }, filled},
                         &window);
    // The version key combines the collection tree's version with a hash of the current folder, so
    // a change to either gives a different key.
    copyTo_ = new LazyMenu(
        QStringLiteral("Copy To"),
        [this] { return MixVersion(CollectionTreeVersion(collectionFolders_), qHash(currentFolder())); },
        [this](LazyMenu& menu) { fillCopyTo(menu); }, &window);
    // The menu bar needs collections_ and copyTo_, so it is built only after they exist.
    buildMenuBar();
    buildPopup();
    watchMenu(*jump_->menu());
    // The handler only re-checks the entry, but having one makes BrowserMode count as available.
    setCommand(MenuCommand::BrowserMode, [this] { action(MenuCommand::BrowserMode)->setChecked(true); });
    connect(&watch_, &CollectionsWatch::collectionsChanged, this, &BrowserMenus::collectionsChangedOutside);
}

BrowserMenus::~BrowserMenus() {
    // previews_ is a QPointer, so it is null if the preview windows are already gone. Otherwise
    // the callbacks that capture this are cleared so they cannot reach a destroyed object.
    if (!previews_) return;
    previews_->nameOrderChanged = nullptr;
    previews_->cardlinkerDeleted = nullptr;
    previews_->newestAddition = nullptr;
    previews_->showInfoText = nullptr;
    previews_->copyMoveTargets = nullptr;
}

// --- building ---

void BrowserMenus::buildMenuBar() {
    QMenuBar& bar = *window_.menuBar();
    for (const MenuTableEntry& table : BrowserMenuTable()) {
        // The "Collections" table fills the existing collections menu instead of a new one, so
        // table entries follow the collection entries.
        QMenu* menu =
            table.title == QLatin1String("Collections") ? collections_->menu() : new QMenu(table.title, &bar);
        bar.addMenu(menu);
        for (const CommandEntry& entry : table.entries)
            addCommand(*menu, entry);
        watchMenu(*menu);
    }
    // Without inPopup, action returns the menu-bar entry, so only that one gets the lazy submenu.
    action(MenuCommand::CopyTo)->setMenu(copyTo_);
    action(MenuCommand::BrowserMode)->setChecked(true);
    // Dialling in is only offered with a modem connection.
    if (settings_.connectionType != "Modem") ShowConnectEntry(false);
}

void BrowserMenus::ShowConnectEntry(bool shown) {
    QAction* connectCommand = action(MenuCommand::ConnectToInternet);
    // The entry's presence in actions_ marks it as shown; for example, shown=true with the entry
    // already there returns at once.
    if (shown == (connectCommand != nullptr)) return;
    QMenu* menu = topMenu(QStringLiteral("Action"));
    if (shown) {
        menu->addSeparator();
        addCommand(*menu, {MenuCommand::ConnectToInternet, QStringLiteral("Connect to Internet...")});
        // addCommand creates the entry disabled, so armShortcuts enables it if a handler exists.
        armShortcuts();
        return;
    }
    const auto entries = menu->actions();
    const auto at = entries.indexOf(connectCommand);
    // The separator just above is deleted only when the entry is not the first action.
    if (at > 0 && entries[at - 1]->isSeparator()) delete entries[at - 1];
    // Erasing by key drops every mapping of the command from the multimap.
    actions_.erase(MenuCommand::ConnectToInternet);
    delete connectCommand;
}

void BrowserMenus::buildPopup() {
    popup_ = new QMenu(&window_);
    const auto entries = CardlinkerPopupTable();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Without the player there is no "Play MP3", nor the separator above it.
        const bool playEntry = entries[i].command == MenuCommand::PlayMp3 ||
                               (entries[i].command == MenuCommand::Separator && i + 1 < entries.size() &&
                                entries[i + 1].command == MenuCommand::PlayMp3);
        if (playEntry && !mp3PlayerAvailable_) continue;
        addCommand(*popup_, entries[i]);
    }
    watchMenu(*popup_);
    // The reset is deferred to after the current events, so a PopupCardlinkerMenu call for the
    // same click still sees true and hides the menu instead of reopening it.
    connect(popup_, &QMenu::aboutToHide, this, [this] {
        // A right click that closed the menu must not open it again, a later one must.
        QTimer::singleShot(0, this, [this] { popupToggle_ = false; });
    });
}

QAction* BrowserMenus::addCommand(QMenu& menu, const CommandEntry& entry) {
    if (entry.command == MenuCommand::Separator) {
        menu.addSeparator();
        return nullptr;
    }
    QAction* action = menu.addAction(entry.caption);
    // The object name is the caption as first added and is not changed when the caption changes
    // later.
    action->setObjectName(entry.caption); // stays while a caption changes ("Hide Logo", "Show Logo")
    action->setShortcut(entry.shortcut);
    action->setCheckable(entry.checkable);
    action->setProperty(kCommandProperty, static_cast<int>(entry.command));
    // Entries start disabled; armShortcuts and hidingMenu enable those with a handler.
    action->setEnabled(false);
    // The multimap keeps both actions when the same command appears in the bar and the pop-up.
    actions_.emplace(entry.command, action);
    const MenuCommand command = entry.command;
    // Shortcuts and clicks alike go through runCommand, which re-checks the rules.
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    return action;
}

QMenu* BrowserMenus::topMenu(const QString& title) const {
    for (QAction* entry : window_.menuBar()->actions())
        if (entry->text() == title) return entry->menu();
    return nullptr;
}

QAction* BrowserMenus::action(MenuCommand command, bool inPopup) const {
    const auto [first, last] = actions_.equal_range(command);
    for (auto it = first; it != last; ++it)
        if (it->second->parent() == popup_ ? inPopup : !inPopup) return it->second;
    return nullptr;
}

void BrowserMenus::applyColumns(QMenu& menu) {
    columnStyle_.apply(menu, primaryScreenHeight());
    // LazyMenu children are skipped; fillCopyTo lays them out itself after filling.
    for (QMenu* sub : menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<LazyMenu*>(sub)) applyColumns(*sub);
}

// --- commands and their enabling ---

void BrowserMenus::setCommand(MenuCommand command, std::function<void()> run) {
    // An empty function replaces the handler but counts as unavailable.
    handlers_[command] = std::move(run);
    armShortcuts();
}

bool BrowserMenus::available(MenuCommand command) const {
    // CopyTo has no handler; it works once attach has created fileCommands_.
    if (command == MenuCommand::CopyTo) return fileCommands_ != nullptr;
    const auto handler = handlers_.find(command);
    return handler != handlers_.end() && handler->second;
}

void BrowserMenus::runCommand(MenuCommand command) {
    // Choosing any command ends the pop-up toggle, so the next right click opens the menu.
    popupToggle_ = false;
    if (!available(command) || !CommandAllowed(command, state())) return;
    // available has confirmed that the key exists, so at finds it.
    handlers_.at(command)();
}

// Between openings every command that works is enabled, so its shortcut reaches runCommand, which
// applies the rules; an open menu shows exactly what the rules allow.
void BrowserMenus::armShortcuts() {
    // Only handler presence is checked here; the rules wait until a menu opens or a command runs.
    for (const auto& [command, entry] : actions_)
        entry->setEnabled(available(command));
}

void BrowserMenus::watchMenu(QMenu& menu) {
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { showingMenu(menu); });
    connect(&menu, &QMenu::aboutToHide, this, [this, &menu] { hidingMenu(menu); });
}

void BrowserMenus::showingMenu(QMenu& menu) {
    // Auto Surf is paused while a menu is open; hidingMenu resumes it.
    appState().callPauseAutoSurf();
    const MenuState now = state();
    for (QAction* entry : menu.actions()) {
        const auto command = commandOf(entry);
        if (!command) {
            // Non-command entries that are neither separators nor submenus are the preview
            // entries, disabled while progress shows.
            if (!entry->isSeparator() && !entry->menu())
                entry->setEnabled(!now.progressShown); // open previews
            continue;
        }
        // The same test runCommand applies, so the open menu matches what choosing would do.
        entry->setEnabled(available(*command) && CommandAllowed(*command, now));
        switch (*command) {
        case MenuCommand::CloseAllPreviews:
            entry->setText(CloseAllPreviewsCaption(now));
            break;
        case MenuCommand::ShowPreviewWindows:
            entry->setText(ShowPreviewWindowsCaption(now));
            break;
        case MenuCommand::HideLogo:
            entry->setText(settings_.LogoOff == kNo ? QStringLiteral("Hide Logo")
                                                    : QStringLiteral("Show Logo"));
            break;
        case MenuCommand::BrowserMode:
            entry->setChecked(true);
            break;
        case MenuCommand::LaunchAtBootTime:
            entry->setChecked(settings_.launchAtBootTime == kYes);
            break;
        case MenuCommand::AutoClosePopups:
            entry->setChecked(settings_.autoClosePopup == kYes);
            break;
        case MenuCommand::PasswordProtectInstallers:
            entry->setChecked(settings_.passwordProtectPackage == kYes);
            break;
        default:
            break;
        }
    }
}

void BrowserMenus::hidingMenu(QMenu& menu) {
    for (QAction* entry : menu.actions())
        if (const auto command = commandOf(entry)) entry->setEnabled(available(*command));
    appState().callResumeAutoSurf();
}

QString BrowserMenus::currentFolder() const {
    const QString path = hub.currentCardlinker ? hub.currentCardlinker() : QString();
    // Falls back to the last accessed directory when there is no current cardlinker; the result
    // ends with a separator, or is empty.
    const QString folder =
        path.isEmpty() ? QString::fromStdString(settings_.lastAccessedDirectory) : folderOfFile(path);
    return folder.isEmpty() ? QString() : withTrailingSeparator(folder);
}

const BrowserMenus::CurrentRecord& BrowserMenus::currentRecord(const QString& path) {
    const auto stamp = StampOf(path);
    // A cached record is reused while both the path and its file stamp are unchanged.
    if (path == currentRecord_.path && stamp == currentRecord_.stamp) return currentRecord_;
    currentRecord_.path = path;
    currentRecord_.stamp = stamp;
    // Called only from state(), which checks reader_ first.
    currentRecord_.record = reader_->read(toFsPath(path)).record;
    currentRecord_.mp3 = mp3PlayerAvailable_ && holdsMp3(toFsPath(path));
    return currentRecord_;
}

MenuState BrowserMenus::state() {
    MenuState now;
    now.progressShown = appState().flags.progressShown;
    now.autoSurfOpeningPreviews = hub.autoSurfOpeningPreviews && hub.autoSurfOpeningPreviews();
    const QString path = hub.currentCardlinker ? hub.currentCardlinker() : QString();
    // The path must name an existing file, not a folder.
    now.hasCurrent = !path.isEmpty() && QFileInfo(path).isFile();
    const QString folder = currentFolder();
    const StoreFolders store = StoreFolders::below(fromFsPath(dataFolders_.DataRoot));
    // A folder inside the collections that is not the collections root itself.
    now.currentFolderInCollections = !folder.isEmpty() &&
                                     folderKind(folder, store) == FolderKind::Collection &&
                                     !sameFolder(folder, store.collectionsRoot);
    if (now.hasCurrent && reader_) {
        const CurrentRecord& current = currentRecord(path);
        now.siteAddress = QString::fromStdString(current.record.siteAddress);
        now.emailAddress = QString::fromStdString(current.record.emailAddress);
        now.responseAddress = QString::fromStdString(current.record.respondAddress);
        now.kind = QString::fromStdString(current.record.kind);
        now.hasMp3Attachments = current.mp3;
    }
    // An unset hub callback counts as true for these two fields.
    now.multiLaunchReady = !hub.multiLaunchReady || hub.multiLaunchReady();
    now.launchedWindowsOpen = !hub.launchedWindowsOpen || hub.launchedWindowsOpen();
    // Empty before attach, or after the preview windows are destroyed.
    now.previewOpen = previews_ && !previews_->windows().empty();
    now.previewVisible = now.previewOpen && previews_->AnyPreviewVisible();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // mimeData can be null, which counts as no picture.
    now.clipboardHasPicture = clipboard && clipboard->hasImage();
    return now;
}

// --- the preview windows and the store ---

void BrowserMenus::attach(PreviewWindows& previews, CardlinkerReader& reader) {
    previews_ = &previews;
    reader_ = &reader;
    // Created before connectBuiltInCommands, whose Copy handler uses it.
    fileCommands_ = std::make_unique<CurrentFileCommands>(previews);
    // Each setCommand re-arms the shortcuts, so these commands become enabled here.
    connectBuiltInCommands();
    connectStoreNotices();
    connect(&previews, &PreviewWindows::previewsChanged, this, &BrowserMenus::updatePreviewEntries);
    updatePreviewEntries();
}

void BrowserMenus::connectBuiltInCommands() {
    setCommand(MenuCommand::Delete, [this] { deleteCurrent(); });
    setCommand(MenuCommand::Copy, [this] { fileCommands_->Copy(hub.currentCardlinker()); });
    setCommand(MenuCommand::CloseAllPreviews, [this] {
        // While progress shows, the command requests an abort of Auto Surf's opening instead of
        // closing previews.
        if (state().progressShown) {
            appState().flags.abortRequest = true;
            if (hub.abortAutoSurfOpening) hub.abortAutoSurfOpening();
            return;
        }
        previews_->CloseAllPreviews();
    });
    setCommand(MenuCommand::ShowPreviewWindows, [this] {
        // A toggle: with no preview visible, all are shown and that is remembered for the start;
        // otherwise they are hidden and the start setting is turned off.
        if (!previews_->AnyPreviewVisible()) return showAllPreviews();
        settings_.showPreviewWindowsAtStart = kNo;
        previews_->HideAllPreviews();
    });
    setCommand(MenuCommand::PreviewCurrentCollection, [this] {
        const QString folder = currentFolder();
        // Opens only when the folder still exists as a directory.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) previews_->OpenPreview(folder);
    });
}

void BrowserMenus::connectStoreNotices() {
    // These callbacks capture this; the destructor clears each one.
    previews_->nameOrderChanged = [this](const QString& folder, const QStringList& names) {
        RefreshFolderEntries(folder, names);
    };
    previews_->cardlinkerDeleted = [this](const QString& path) { cardlinkerDeleted(path); };
    previews_->newestAddition = [this](const QString& path) { newestAddition(path); };
    previews_->showInfoText = [this](const QString& text) {
        if (hub.showInfoLine) hub.showInfoLine(text);
    };
    previews_->copyMoveTargets = [this] { return CollectionTargetsOf(collectionFolders_); };
}

void BrowserMenus::updatePreviewEntries() {
    // The previous entries, including the separator stored last, are deleted before the list is
    // rebuilt.
    for (QAction* entry : previewEntries_)
        delete entry;
    previewEntries_.clear();
    QMenu* menu = topMenu(QStringLiteral("Previews"));
    // Entries go before the first existing action, so they lead the menu in list order; for an
    // empty menu value(0) gives null and insertAction appends.
    QAction* first = menu->actions().value(0);
    for (const PreviewEntry& preview : previews_->previewEntries()) {
        auto* entry = new QAction(preview.displayName, menu);
        connect(entry, &QAction::triggered, this, [this, id = preview.id] {
            // When preview windows exist, all are shown before the chosen one is restored.
            if (!previews_->windows().empty()) showAllPreviews();
            previews_->PreviewRestore(id);
        });
        menu->insertAction(first, entry);
        previewEntries_.push_back(entry);
    }
    if (previewEntries_.empty()) return;
    // The separator is stored with the entries so the next rebuild deletes it too.
    previewEntries_.push_back(menu->insertSeparator(first));
}

void BrowserMenus::showAllPreviews() {
    settings_.showPreviewWindowsAtStart = kYes;
    previews_->ShowAllPreviews();
}

// --- choosing entries ---

void BrowserMenus::chooseCardlinker(const QString& path) {
    // Ctrl held shows the cardlinker without launching it.
    const bool launch = !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    // Stops when the hub cannot show cardlinkers or refuses this path.
    if (!hub.showCardlinker || !hub.showCardlinker(path)) return;
    if (launch && hub.launchCurrent) hub.launchCurrent();
}

void BrowserMenus::jumpToFolder(const QString& folder) {
    // A folder with files shows its first file; an empty folder becomes the last accessed
    // directory and shows its empty state.
    const QStringList files = collectionFolders_.contents(folder).files;
    if (!files.isEmpty()) {
        if (hub.showCardlinker) hub.showCardlinker(folder + files.first());
        return;
    }
    settings_.lastAccessedDirectory = folder.toStdString();
    if (hub.showEmptyFolder) hub.showEmptyFolder(folder);
}

void BrowserMenus::openPreviewWindow(const QString& folder) {
    // Nothing happens before attach or for an empty folder.
    if (!previews_ || folder.isEmpty()) return;
    showAllPreviews();
    previews_->OpenPreview(folder);
}

void BrowserMenus::fillCopyTo(LazyMenu& menu) {
    const QString current = currentFolder();
    AddCollectionTargets(
        menu, CollectionTargetsOf(collectionFolders_), [&](QAction& entry, const QString& folder) {
            // The current folder is listed but disabled as a target.
            entry.setEnabled(!sameFolder(folder, current));
            connect(&entry, &QAction::triggered, this, [this, folder] { copyCurrentTo(folder); });
        });
    applyColumns(menu);
}

void BrowserMenus::deleteCurrent() {
    const QString path = hub.currentCardlinker();
    const QString folder = folderOfFile(path);
    // The folder's entries are refreshed only when the file was actually deleted.
    if (fileCommands_->Delete(path) != DeleteOutcome::Deleted) return;
    // A preview window of the folder refreshes itself and passes on its own order.
    if (!previews_->windowOf(folder))
        RefreshFolderEntries(folder, collectionFolders_.contents(folder).names());
}

void BrowserMenus::copyCurrentTo(const QString& folder) {
    // These entries call this directly rather than runCommand, so the rules are checked here.
    if (!fileCommands_ || !CommandAllowed(MenuCommand::CopyTo, state())) return;
    fileCommands_->CopyTo(hub.currentCardlinker(), folder);
}

// --- notices ---

void BrowserMenus::cardlinkerDeleted(const QString& path) {
    const QString current = hub.currentCardlinker ? hub.currentCardlinker() : QString();
    // Acts only when the deleted file is the current one; cleanPath makes "a//b.gif" and "a/b.gif"
    // match.
    if (current.isEmpty() || QDir::cleanPath(current) != QDir::cleanPath(path)) return;
    // The first cardlinker of the folder takes its place, or the folder's empty state.
    const QString folder = folderOfFile(path);
    const QStringList files = collectionFolders_.contents(folder).files;
    if (!files.isEmpty() && hub.showCardlinker)
        hub.showCardlinker(folder + files.first());
    else if (files.isEmpty() && hub.showEmptyFolder)
        hub.showEmptyFolder(folder);
}

void BrowserMenus::newestAddition(const QString& path) {
    // While Auto Surf runs, new additions do not replace the current cardlinker.
    if (hub.autoSurfRunning && hub.autoSurfRunning()) return;
    if (hub.showCardlinker) hub.showCardlinker(path);
}

// --- pop-ups ---

void BrowserMenus::PopupJumpMenu(const QPoint& globalPosition) {
    jump_->menu()->popup(globalPosition);
}

void BrowserMenus::PopupCardlinkerMenu(const QPoint& globalPosition) {
    // A visible menu, or one just closed by this click, is hidden instead of reopened.
    if (popup_->isVisible() || popupToggle_) {
        popupToggle_ = false;
        popup_->hide();
        return;
    }
    // Set before opening so the next call toggles the menu off.
    popupToggle_ = true;
    popup_->popup(globalPosition);
}

} // namespace cl
