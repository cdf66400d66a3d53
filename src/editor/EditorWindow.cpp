/*
 * Builds the editor window around an EditorDocument and forwards its widgets to it. The View
 * adapter reaches the field tabs and the password tab, and CloseGuard turns window closing into a
 * return to the hub. Commands live in the menus, the picture's context menu and the buttons. Each
 * is registered in actions_ and is enabled again by applyEnabling from the facts of the moment. A
 * 750 ms timer and a FolderMonitor on the selector's folder keep change flags and menus current
 * and reload the open file when it changes on disk. Every path that opens, saves, creates or
 * deletes ends in afterOpen, which refreshes the picture, the caption, the attachment list and the
 * enabling.
 */
#include "editor/EditorWindow.h"

#include "browser/drops/HubDrop.h"
#include "collections/store/DroppedPackage.h"
#include "collections/store/StoreMessages.h"
#include "core/state/AppState.h"
#include "editor/EditorMessages.h"
#include "editor/PictureIntake.h"
#include "editor/SelectorTab.h"
#include "prefs/passwords/PasswordTab.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace cl {

// The field tabs and the password tab as the document sees them.
class TmainForm::View final : public EditorView {
public:
    // A thin adapter: each EditorView call goes straight to the field tabs or the password tab,
    // and enabling switches both at once.
    View(EditorFields& fields, TpasswordTab& password) : fields_(fields), password_(password) {}
    void resetFields() override { fields_.reset(); }
    void showRecord(const CardlinkerRecord& record, const QString& lastModified) override {
        fields_.show(record, lastModified);
    }
    void storeFields(CardlinkerRecord& record) const override { fields_.storeInto(record); }
    void enableFields(bool on) override {
        fields_.setFieldsEnabled(on);
        password_.setEnabled(on);
    }
    void showPasswordOf(const QString& path) override { password_.setCardlinker(path.toStdString()); }
    PasswordEntry passwordFields() const override { return password_.entry(); }

private:
    EditorFields& fields_;
    TpasswordTab& password_;
};

// Closing the window (title bar, window manager) goes back to the hub through the editor's own
// questions. Installed again whenever the window shows, so that it sees the close first.
class TmainForm::CloseGuard final : public QObject {
public:
    explicit CloseGuard(TmainForm& window) : QObject(&window), window_(window) {}
    // Every close is turned into a switch back to the hub, which asks about unsaved changes. Only
    // while the program shuts down is a close let through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::Close || appState().flags.shuttingDown)
            return false;
        event->ignore();
        window_.SwitchToBrowser();
        return true;
    }

private:
    TmainForm& window_;
};

namespace {

// Interval of the tracking timer whose tick updates the change flags, deferred reloads and the
// enabling.
constexpr int kTrackingMs = 750;

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

// dialogs_, collectionsRoot_ and recordKey_ are copied from setup.document in the initialiser list
// because the body later moves that setup into the EditorDocument.
TmainForm::TmainForm(EditorWindowSetup setup, QWidget* parent)
    : QWidget(parent, Qt::Window), fields_(std::move(setup.fields)), dialogs_(setup.document.dialogs),
      collectionsRoot_(setup.document.collectionsRoot), lastEdited_(setup.lastEdited),
      recordKey_(setup.document.recordKey) {
    setWindowTitle(editor_message::WindowCaption);
    setAcceptDrops(true);
    passwordTab_ = new TpasswordTab(setup.passwords, dialogs_);
    selector_ = new SelectorTab(collectionsRoot_);
    view_ = std::make_unique<View>(*fields_, *passwordTab_);

    EditorDocumentSetup& d = setup.document;
    // Wraps the caller's ownChangeComing. When the file lies in the watched folder, the monitor is
    // told first so the editor's own write or delete is not taken for an outside change; then the
    // caller's function runs.
    d.ownChangeComing = [this, outer = d.ownChangeComing](const QString& path) {
        if (QFileInfo(QFileInfo(path).absolutePath()) == QFileInfo(monitor_.folder()))
            monitor_.ownChangeComing();
        if (outer) outer(path);
    };
    d.saved = [this, outer = d.saved](const QString& path) {
        // Stamping the saved file's time keeps onFolderChanged from seeing the save as an outside
        // edit and reloading.
        loadedStamp_ = QFileInfo(path).lastModified();
        if (QFileInfo(QFileInfo(path).absolutePath()) == QFileInfo(selector_->folder()))
            selector_->refreshFiles();
        if (hooks.fileSaved) hooks.fileSaved(path);
        if (outer) outer(path);
    };
    // Built only after both wrappers are in place, so every save and delete of the document goes
    // through them.
    document_ = std::make_unique<EditorDocument>(std::move(d), *view_);

    buildPanel();
    buildMenus();
    closeGuard_ = new CloseGuard(*this);

    connect(fields_.get(), &EditorFields::statusHint, status_,
            [this](const QString& text) { status_->showMessage(text); });
    connect(fields_.get(), &EditorFields::launchAddress, this, [this](const QString& address) {
        if (hooks.launch) {
            CardlinkerRecord record;
            record.siteAddress = address.toStdString();
            hooks.launch({}, record);
        }
    });
    connect(fields_.get(), &EditorFields::printRequested, this, [this](PrintCommand command) {
        if (hooks.print) hooks.print(command);
    });
    connect(fields_.get(), &EditorFields::preferencesRequested, this, [this](const QString& page) {
        if (hooks.openPreferences) hooks.openPreferences(page);
    });
    passwordTab_->openPasswordSettings = [this] {
        if (hooks.openPreferences) hooks.openPreferences(QStringLiteral("Password"));
    };
    connect(selector_, &SelectorTab::fileChosen, this, [this](const QString& path) { OpenCardlinker(path); });
    connect(selector_, &SelectorTab::folderChosen, this,
            [this](const QString& folder) { showFolder(folder); });
    connect(selector_, &SelectorTab::deleteRequested, this, [this] { DeleteSelected(); });
    connect(selector_->createNewButton(), &QPushButton::clicked, this, [this] { CreateNewCardlinker(); });
    connect(selector_->openPreviewButton(), &QPushButton::clicked, this, [this] {
        if (hooks.openPreview && !selector_->atRoot())
            hooks.openPreview(selector_->folder() + QLatin1Char('/'));
    });
    connect(selector_->collectionCenterButton(), &QPushButton::clicked, this, [this] {
        if (!hooks.openCollectionCenter) return;
        hooks.openCollectionCenter();
        // Collections may have come, gone or changed names meanwhile.
        const QString folder = selector_->folder();
        selector_->refreshTree();
        showFolder(QFileInfo(folder).isDir() ? folder : collectionsRoot_);
    });
    connect(&monitor_, &FolderMonitor::folderChanged, this, [this] { onFolderChanged(); });
    tracking_.setInterval(kTrackingMs);
    connect(&tracking_, &QTimer::timeout, this, [this] { tick(); });

    resize(720, 580); // room for every tab caption
    // Closing once puts the fields in their empty, disabled state and takes the first baseline
    // before any folder is shown.
    document_->Close();
    selector_->showFolder(collectionsRoot_);
    refreshPicture();
    applyEnabling();
}

TmainForm::~TmainForm() {
    // The document talks to the views while it goes; they go after it.
    document_.reset();
}

void TmainForm::buildPanel() {
    panel_ = new QGroupBox(QStringLiteral("Cardlinker"), this);
    picture_ = new QLabel(panel_);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(468, 60);
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The window filters the label's events itself: a left click launches and the context menu
    // opens pictureMenu_ (see eventFilter).
    picture_->installEventFilter(this);
    editGraphics_ = new QPushButton(QStringLiteral("Edit Graphics"), panel_);
    editGraphics_->setToolTip(QStringLiteral("Click to edit the graphics of this Cardlinker"));
    connect(editGraphics_, &QPushButton::clicked, this, [this] { EditGraphics(); });
    viewInBrowser_ = new QPushButton(QStringLiteral("View in Browser"), panel_);
    connect(viewInBrowser_, &QPushButton::clicked, this, [this] { ViewInBrowser(); });
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->addWidget(picture_, 0, Qt::AlignHCenter);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addStretch();
    pictureButtons->addWidget(editGraphics_);
    pictureButtons->addWidget(viewInBrowser_);
    pictureButtons->addStretch();
    panelLayout->addLayout(pictureButtons);

    tabs_ = new QTabWidget(this);
    // Tab order is fixed here. showPage finds tabs by these captions, and afterOpen jumps to index
    // 0, which is "Address Info".
    tabs_->addTab(fields_->page(FieldPage::AddressInfo), QStringLiteral("Address Info"));
    tabs_->addTab(fields_->page(FieldPage::Content), QStringLiteral("Content"));
    tabs_->addTab(passwordTab_, QStringLiteral("Password"));
    tabs_->addTab(fields_->page(FieldPage::LinkPage), QStringLiteral("Link Page"));
    tabs_->addTab(selector_, QStringLiteral("Selector"));
    tabs_->addTab(fields_->page(FieldPage::Location), QStringLiteral("Location"));
    tabs_->addTab(fields_->page(FieldPage::Classification), QStringLiteral("Classification"));

    save_ = new QPushButton(QStringLiteral("Save"), this);
    saveAs_ = new QPushButton(QStringLiteral("Save As"), this);
    connect(save_, &QPushButton::clicked, this, [this] { SaveCardlinker(); });
    connect(saveAs_, &QPushButton::clicked, this, [this] { SaveCardlinkerAs(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(saveAs_);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(tabs_, 1);
    middle->addLayout(buttons);

    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    layout->addLayout(middle, 1);
    layout->addWidget(status_);
}

QAction* TmainForm::addCommand(QMenu* menu, EditorCommand command, const QString& caption,
                               std::function<void()> run, const QKeySequence& shortcut) {
    QAction* item = menu->addAction(caption);
    // Adding the action to the window as well lets its shortcut fire wherever the focus is in the
    // window.
    if (!shortcut.isEmpty()) {
        item->setShortcut(shortcut);
        addAction(item); // the shortcut works wherever the focus is in the window
    }
    // A command without a function belongs to a feature that is not part of the program yet.
    item->setProperty("available", bool(run));
    // The "available" property remembers whether a function exists, so applyEnabling never turns
    // on an entry that has nothing to run.
    item->setEnabled(bool(run));
    if (run) connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    actions_[command] = item;
    return item;
}

void TmainForm::buildMenus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    // The wrapper holds a reference to the hook member and reads it when triggered, so hooks
    // assigned after construction still work. The wrapper itself is never empty, so these entries
    // always count as available; applyEnabling checks the hook for some of them.
    const auto hook = [](const auto& function, auto... args) -> std::function<void()> {
        return [&function, args...] {
            if (function) function(args...);
        };
    };
    const auto print = [this](PrintCommand command) {
        return [this, command] {
            if (hooks.print) hooks.print(command);
        };
    };

    QMenu* file = bar->addMenu(QStringLiteral("File"));
    addCommand(
        file, EditorCommand::Open, QStringLiteral("Open..."), [this] { tabs_->setCurrentWidget(selector_); },
        QKeySequence::Open);
    addCommand(
        file, EditorCommand::CreateNew, QStringLiteral("Create New..."), [this] { CreateNewCardlinker(); },
        QKeySequence::New);
    addCommand(file, EditorCommand::Delete, QStringLiteral("Delete"), [this] { DeleteSelected(); });
    addCommand(file, EditorCommand::Export, QStringLiteral("Export..."), [this] {
        if (hooks.exportFile) hooks.exportFile(selector_->selectedFile());
    });
    file->addSeparator();
    addCommand(file, EditorCommand::Launch, QStringLiteral("Launch"), [this] { launchCurrent(); });
    addCommand(file, EditorCommand::MailTo, QStringLiteral("Mail To"), [this] { mailToCurrent(); });
    for (const auto& share : shareCommands()) {
        const EditorCommand command = share.first;
        addCommand(file, command, share.second, [this, command] { shareSelected(command); });
    }
    addCommand(file, EditorCommand::CaptureFromBrowser, QStringLiteral("Capture from Browser"),
               hook(hooks.captureFromBrowser));
    file->addSeparator();
    addCommand(
        file, EditorCommand::Save, QStringLiteral("Save"), [this] { SaveCardlinker(); }, QKeySequence::Save);
    addCommand(
        file, EditorCommand::SaveAs, QStringLiteral("Save As..."), [this] { SaveCardlinkerAs(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    addCommand(file, EditorCommand::Print, QStringLiteral("Print..."), print(PrintCommand::Print),
               QKeySequence::Print);
    addCommand(file, EditorCommand::PrintOne, QStringLiteral("Print One"), print(PrintCommand::PrintOne));
    addCommand(file, EditorCommand::PrintSetup, QStringLiteral("Print Setup..."),
               print(PrintCommand::PrintSetup));
    file->addSeparator();
    // The program exits only when the window really went away. A refused or failed save keeps both
    // the editor and the program running.
    addCommand(file, EditorCommand::Exit, QStringLiteral("Exit"), [this] {
        SwitchToBrowser();
        if (!isVisible() && hooks.exitProgram) hooks.exitProgram();
    });
    // Opening the File menu recomputes the enabling, so entries reflect the state at the moment,
    // not the state at the last tick.
    connect(file, &QMenu::aboutToShow, this, [this] { applyEnabling(); });

    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    addCommand(edit, EditorCommand::CopyText, QStringLiteral("Copy Text"), [this] { fields_->copyText(); });
    addCommand(edit, EditorCommand::PasteText, QStringLiteral("Paste Text"),
               [this] { fields_->pasteText(); });
    addCommand(edit, EditorCommand::CopyGraphics, QStringLiteral("Copy Cardlinker Graphics"),
               [this] { CopyGraphics(); });
    addCommand(edit, EditorCommand::PasteGraphics, QStringLiteral("Paste Cardlinker Graphics"),
               [this] { PasteGraphics(); });
    addCommand(edit, EditorCommand::EditGraphics, QStringLiteral("Edit Graphics..."), [this] { EditGraphics(); });
    addCommand(edit, EditorCommand::PasteAndConvert, QStringLiteral("Paste and Convert..."),
               hook(hooks.pasteAndConvert));
    edit->addSeparator();
    addCommand(edit, EditorCommand::Preferences, QStringLiteral("Preferences..."), [this] {
        if (hooks.openPreferences) hooks.openPreferences({});
    });

    QMenu* mode = bar->addMenu(QStringLiteral("Mode"));
    // An empty but existing function: the entry counts as available and only shows the current
    // mode checked.
    QAction* editorMode = addCommand(mode, EditorCommand::EditorMode, QStringLiteral("Editor"), [] {});
    editorMode->setCheckable(true);
    editorMode->setChecked(true);
    addCommand(mode, EditorCommand::BrowserMode, QStringLiteral("Browser"), [this] { SwitchToBrowser(); });

    QMenu* action = bar->addMenu(QStringLiteral("Action"));
    addCommand(action, EditorCommand::OpenDropInfo, QStringLiteral("Open Drop Info..."),
               hook(hooks.openDropInfo));
    addCommand(action, EditorCommand::Navigate, QStringLiteral("Navigate..."), hook(hooks.navigate));

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    addCommand(help, EditorCommand::Help, QStringLiteral("Help"), hook(hooks.help),
               QKeySequence::HelpContents);
    addCommand(help, EditorCommand::About, QStringLiteral("About Cardlinker..."), hook(hooks.about));

    pictureMenu_ = new QMenu(this);
    pictureMenu_->addAction(QStringLiteral("View in Browser"), this, [this] { ViewInBrowser(); });
    pictureEditGraphics_ =
        pictureMenu_->addAction(QStringLiteral("Edit Graphics..."), this, [this] { EditGraphics(); });
    pictureMenu_->addAction(QStringLiteral("Launch"), this, [this] { launchCurrent(); });
    pictureMenu_->addAction(QStringLiteral("Mail To"), this, [this] { mailToCurrent(); });
    for (const auto& share : shareCommands()) {
        const EditorCommand command = share.first;
        QAction* entry = pictureMenu_->addAction(share.second, this, [this, command] { shareSelected(command); });
        // As available as the same entry of the "File" menu.
        connect(pictureMenu_, &QMenu::aboutToShow, entry, [this, entry, command] {
            applyEnabling();
            entry->setEnabled(this->action(command)->isEnabled());
        });
    }
    pictureMenu_->addAction(QStringLiteral("Delete"), this, [this] { DeleteSelected(); });
}

QAction* TmainForm::action(EditorCommand command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* TmainForm::topMenu(const QString& caption) const {
    // Finds a top-level menu by its exact caption; nullptr when no menu has it.
    const auto* bar = qobject_cast<QMenuBar*>(layout()->menuBar());
    for (QAction* entry : bar->actions())
        if (entry->text() == caption) return entry->menu();
    return nullptr;
}

CardlinkerRecord TmainForm::currentRecord() const {
    CardlinkerRecord record = document_->document() ? document_->document()->record : CardlinkerRecord{};
    // Typed fields are folded in only while a cardlinker is loaded; otherwise the result is an
    // empty record.
    if (document_->loaded()) fields_->storeInto(record);
    return record;
}

EditorFacts TmainForm::facts() const {
    EditorFacts f;
    // Busy when the busy hook says so, when a progress window is shown or when a preview is being
    // built.
    f.busy = (hooks.busy && hooks.busy()) || appState().flags.progressShown ||
             appState().flags.previewGenerationBusy;
    f.pictureShown = document_->pictureShown();
    f.loaded = document_->loaded();
    f.fileSelected = !selector_->selectedFile().isEmpty();
    f.changed = document_->changed();
    f.passwordChanged = document_->passwordChanged();
    f.isNew = document_->isNew();
    f.selectorShowing = tabs_->currentWidget() == selector_;
    f.folderIsRoot = selector_->atRoot();
    const CardlinkerRecord record = currentRecord();
    f.siteAddress = QString::fromStdString(record.siteAddress);
    f.emailAddress = QString::fromStdString(record.emailAddress);
    return f;
}

void TmainForm::applyEnabling() {
    const EditorEnabling e = DecideEditorEnabling(facts());
    const auto set = [this](EditorCommand command, bool on) {
        if (QAction* item = action(command)) item->setEnabled(on && item->property("available").toBool());
    };
    // Every registered command first takes the File-menu state, which is off while busy. The lines
    // below then override the commands with their own rules, and any command not named again keeps
    // that first state.
    for (const auto& [command, item] : actions_)
        set(command, e.fileMenu);
    set(EditorCommand::Open, e.open);
    set(EditorCommand::Print, e.print);
    set(EditorCommand::PrintOne, e.print);
    set(EditorCommand::Delete, e.deleteFile);
    set(EditorCommand::Export, e.exportFile && hooks.exportFile);
    set(EditorCommand::Mail, bool(hooks.mail));
    set(EditorCommand::Package, e.package && hooks.package);
    set(EditorCommand::PackageAndMail, e.package && hooks.packageAndMail);
    set(EditorCommand::Save, e.save);
    set(EditorCommand::SaveAs, e.saveAs);
    set(EditorCommand::Launch, e.launch);
    set(EditorCommand::MailTo, e.mailTo);
    set(EditorCommand::CopyGraphics, document_->pictureShown());
    // Drop Info and Navigate depend only on whether their hooks exist.
    for (EditorCommand command : {EditorCommand::OpenDropInfo, EditorCommand::Navigate})
        set(command, bool(command == EditorCommand::OpenDropInfo ? hooks.openDropInfo : hooks.navigate));
    set(EditorCommand::Help, e.helpMenu && hooks.help);
    set(EditorCommand::About, e.helpMenu && hooks.about);
    set(EditorCommand::EditorMode, e.modeMenu);
    set(EditorCommand::BrowserMode, e.modeMenu);
    set(EditorCommand::Exit, e.fileMenu);
    save_->setEnabled(e.save);
    saveAs_->setEnabled(e.saveAs);
    viewInBrowser_->setEnabled(e.viewInBrowser && hooks.showInBrowser);
    const bool editGraphics = document_->pictureShown() && bool(hooks.editGraphics);
    editGraphics_->setEnabled(editGraphics);
    if (pictureEditGraphics_) pictureEditGraphics_->setEnabled(editGraphics);
    set(EditorCommand::EditGraphics, editGraphics);
    selector_->openPreviewButton()->setEnabled(e.openPreview && hooks.openPreview);
    selector_->deleteButton()->setEnabled(e.deleteFile);
}

void TmainForm::refreshPicture() {
    const CardlinkerDocument* doc = document_->document();
    QPixmap pixmap;
    if (doc) {
        // The picture is serialised to GIF data and decoded again for display. Without a document
        // the pixmap stays null, and the label keeps the 468 × 60 banner size as its minimum.
        const std::string gif = doc->picture.serialize();
        pixmap.loadFromData(reinterpret_cast<const uchar*>(gif.data()), uint(gif.size()), "GIF");
    }
    picture_->setPixmap(pixmap);
    picture_->setMinimumSize(pixmap.isNull() ? QSize(468, 60) : pixmap.size());
    panel_->setTitle(document_->panelCaption());
    fields_->setPictureShown(document_->pictureShown());
}

void TmainForm::afterOpen(OpenResult result, const QString& path) {
    refreshPicture();
    if (result == OpenResult::Opened) {
        // The file time when opened, against which onFolderChanged tells outside edits apart.
        loadedStamp_ = QFileInfo(path).lastModified();
        status_->showMessage(QStringLiteral("Selected to work with : ") + fileNameOf(path));
        // A converted picture keeps its file path but is shown with the untitled caption, and the
        // first tab comes to the front.
        if (document_->isNew() || document_->document()->status != CardlinkerStatus::Cardlinker) {
            // A converted picture: shown as a new cardlinker until it is saved.
            panel_->setTitle(editor_message::WindowCaption + QStringLiteral(" - ") +
                             editor_message::UntitledName);
            tabs_->setCurrentIndex(0);
        }
        rememberLastEdited(path);
    }
    if (hooks.showAttachmentsOf)
        hooks.showAttachmentsOf(document_->loaded() ? document_->currentPath() : QString());
    applyEnabling();
}

void TmainForm::OpenCardlinker(const QString& path) {
    // Paths outside the collections are not opened; the collections root is shown instead, which
    // may itself raise the save question.
    if (!document_->underCollections(path)) {
        showFolder(collectionsRoot_);
        return;
    }
    selector_->selectFile(path);
    // The watch moves only when the file lies in another folder and the window is visible. It then
    // follows the selector's folder after selectFile.
    if (QFileInfo(QFileInfo(path).absolutePath()) != QFileInfo(monitor_.folder()) && isVisible())
        monitor_.watch(selector_->folder());
    const OpenResult result = document_->OpenCardlinker(path);
    // Nothing changed, so there is nothing to refresh.
    if (result == OpenResult::AlreadyOpen) return;
    afterOpen(result, path);
    // A refused conversion goes back to the cardlinker shown before.
    if (result == OpenResult::ConversionRefused && !document_->lastCollectionCardlinker().isEmpty() &&
        QFileInfo::exists(document_->lastCollectionCardlinker())) {
        const QString previous = document_->lastCollectionCardlinker();
        selector_->selectFile(previous);
        // The document was closed by the refusal, so this open asks no question about changes
        // before reading the earlier file.
        afterOpen(document_->OpenCardlinker(previous), previous);
    }
}

void TmainForm::reloadCurrent() {
    const QString path = document_->currentPath();
    if (path.isEmpty()) return;
    if (!QFileInfo::exists(path)) {
        document_->Close();
        // A file deleted from outside leaves the editor empty, shown through the same path as any
        // failed open.
        afterOpen(OpenResult::Missing, path);
        return;
    }
    // reload and fromSave: the file is read again even though it is the current path, and no
    // question is asked.
    afterOpen(document_->OpenCardlinker(path, {true, true}), path);
}

void TmainForm::showFolder(const QString& folder) {
    document_->CheckForChanges();
    // A refused or failed save keeps the current cardlinker and puts the list selection back on
    // it.
    if (!document_->PromptSaveChanges()) {
        selector_->selectFile(document_->currentPath());
        return;
    }
    document_->Close();
    selector_->showFolder(folder);
    if (isVisible()) monitor_.watch(selector_->folder());
    const QStringList files = EditorDocument::FolderFiles(selector_->folder());
    if (!files.isEmpty()) {
        // A folder with files opens its first file in list order; an empty folder leaves the
        // editor empty.
        OpenCardlinker(selector_->folder() + QLatin1Char('/') + files.first());
    } else {
        afterOpen(OpenResult::Missing, {});
    }
    selector_->files()->setFocus();
}

void TmainForm::onFolderChanged() {
    if (!isVisible()) return;
    // The monitor is paused while the list refreshes and resumed only if it was running before.
    const bool wasOn = monitor_.pause();
    selector_->refreshFiles();
    const QString path = document_->currentPath();
    const QFileInfo file(path);
    // The open file counts as touched when it is gone or its time differs from the one stamped at
    // open or save.
    const bool touched = !path.isEmpty() && (!file.exists() || file.lastModified() != loadedStamp_);
    if (touched) {
        document_->CheckForChanges();
        if (document_->changed() || document_->passwordChanged())
            reloadPending_ = true; // the tick reloads once the changes are saved or dropped
        else
            reloadCurrent();
    }
    // The refresh may have cleared the list's selection, so the current file is selected again.
    selector_->selectFile(document_->currentPath());
    if (wasOn) monitor_.resume();
}

void TmainForm::tick() {
    if (!isVisible()) return;
    document_->CheckForChanges();
    // Performs the reload deferred by onFolderChanged once the edits are saved or dropped, so
    // unsaved work is never overwritten.
    if (reloadPending_ && !document_->changed() && !document_->passwordChanged()) {
        reloadPending_ = false;
        reloadCurrent();
    }
    applyEnabling();
}

void TmainForm::SaveCardlinker() {
    // Saved attachments are stored ones now: the list reads them from the file's index.
    if (document_->SaveCardlinker() == SaveOutcome::Saved && hooks.showAttachmentsOf)
        hooks.showAttachmentsOf(document_->currentPath());
    refreshPicture();
    applyEnabling();
}

void TmainForm::SaveCardlinkerAs() {
    if (document_->SaveCardlinkerAs() == SaveOutcome::Saved) {
        // The saved file may be in another folder or a new one, so the tree, the selection and the
        // watch follow it before afterOpen refreshes the rest.
        selector_->refreshTree();
        selector_->selectFile(document_->currentPath());
        if (isVisible()) monitor_.watch(selector_->folder());
        afterOpen(OpenResult::Opened, document_->currentPath());
    }
    applyEnabling();
}

void TmainForm::CreateNewCardlinker() {
    // When the wizard hook exists it takes over completely, and no blank banner is started.
    if (hooks.createWithWizard) return hooks.createWithWizard();
    StartBlankCardlinker();
}

bool TmainForm::StartBlankCardlinker() {
    // False when the user kept the current cardlinker or the blank banner could not be built; the
    // window is then left as it was.
    if (!document_->CreateNewCardlinker(selector_->folder())) return false;
    afterOpen(OpenResult::Opened, {});
    status_->clearMessage();
    fields_->focusFirstField();
    return true;
}

void TmainForm::DeleteSelected() {
    const QString file = selector_->selectedFile();
    if (file.isEmpty()) return;
    if (!document_->DeleteCardlinkerFile(file)) return;
    selector_->refreshFiles();
    // After a delete the document has either opened the neighbour or closed, and the selection and
    // afterOpen follow whichever happened.
    selector_->selectFile(document_->currentPath());
    afterOpen(document_->loaded() ? OpenResult::Opened : OpenResult::Missing, document_->currentPath());
}

void TmainForm::SwitchToBrowser() {
    if (!document_->PromptSaveChanges()) return; // a failed save keeps the editor open
    // The timer and the watch stop, so a hidden editor neither reloads nor asks questions, and any
    // deferred reload is dropped.
    tracking_.stop();
    monitor_.watch({});
    reloadPending_ = false;
    if (hooks.showBrowser)
        hooks.showBrowser();
    else
        hide();
}

void TmainForm::ViewInBrowser() {
    const QString path = document_->currentPath();
    if (path.isEmpty() || document_->isNew()) return;
    SwitchToBrowser();
    // The path is handed on only when the editor actually left the screen, i.e. the save question
    // did not keep it open.
    if (!isVisible() && hooks.showInBrowser) hooks.showInBrowser(path);
}

void TmainForm::launchCurrent() {
    // Passes the record with the typed fields, so a launch uses the address as it stands in the
    // controls, saved or not.
    if (hooks.launch && document_->loaded()) hooks.launch(document_->currentPath(), currentRecord());
}

void TmainForm::mailToCurrent() {
    const CardlinkerRecord record = currentRecord();
    if (hooks.mailTo) hooks.mailTo(QString::fromStdString(record.emailAddress).trimmed(), record);
}

const std::vector<std::pair<EditorCommand, QString>>& TmainForm::shareCommands() {
    static const std::vector<std::pair<EditorCommand, QString>> commands{
        {EditorCommand::Mail, QStringLiteral("Mail...")},
        {EditorCommand::Package, QStringLiteral("Package...")},
        {EditorCommand::PackageAndMail, QStringLiteral("Package and Mail...")}};
    return commands;
}

const std::function<void(const QString&)>& TmainForm::shareHook(EditorCommand command) const {
    // Any command other than Mail and Package maps to the package-and-mail hook.
    return command == EditorCommand::Mail      ? hooks.mail
           : command == EditorCommand::Package ? hooks.package
                                               : hooks.packageAndMail;
}

void TmainForm::shareSelected(EditorCommand command) {
    if (const auto& hook = shareHook(command)) hook(selector_->selectedFile());
}

void TmainForm::CopyGraphics() {
    if (const CardlinkerDocument* doc = document_->document())
        QApplication::clipboard()->setMimeData(GraphicsMimeData(doc->picture.serialize()));
}

void TmainForm::takePicture(const PictureOffer& offer) {
    switch (offer.kind) {
    case PictureOffer::Kind::TooLarge:
        return dialogs_.inform(message::PictureTooLarge(offer.size));
    case PictureOffer::Kind::Empty:
        return dialogs_.inform(editor_message::NoPictureOnClipboard);
    case PictureOffer::Kind::Unsupported:
    // A cardlinker offered as a picture gets the same notice as an unsupported format.
    case PictureOffer::Kind::Cardlinker:
        return dialogs_.inform(message::UnsupportedFormat);
    case PictureOffer::Kind::Picture:
        break;
    }
    if (document_->loaded()) {
        // The open cardlinker gets the new picture and keeps its fields.
        if (auto parsed = CardlinkerDocument::fromGifData(offer.gif))
            document_->replacePicture(parsed->picture);
    } else if (document_->ConvertToNew(offer.gif, selector_->folder())) {
        fields_->focusFirstField();
    }
    refreshPicture();
    applyEnabling();
}

void TmainForm::PasteGraphics() {
    takePicture(OfferClipboard(QApplication::clipboard()->mimeData()));
}

void TmainForm::DropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // Only the first of several dropped files is used, after a notice.
    if (paths.size() > 1) dialogs_.inform(message::OneFileAtATime);
    const QString path = paths.first();
    if (hooks.packageDropped && IsDroppedPackage(path)) return hooks.packageDropped(path, selector_->folder());
    // The dropped file is read with the record key, so a cardlinker can be told apart from a plain
    // picture.
    const PictureOffer offer = OfferDroppedFile(path, FieldCipher(recordKey_));
    // A cardlinker outside the collections is not opened; it falls through to takePicture and its
    // unsupported notice.
    if (offer.kind == PictureOffer::Kind::Cardlinker && document_->underCollections(path))
        return OpenCardlinker(path);
    if (offer.kind != PictureOffer::Kind::Picture) return takePicture(offer);
    // A dropped picture always starts a new cardlinker.
    if (!document_->PromptSaveChanges()) return;
    // Closing first makes takePicture take the conversion branch, because nothing is loaded any
    // more.
    document_->Close();
    takePicture(offer);
}

void TmainForm::NewFromPicture(const QString& gifFile, const QString& folder) {
    QFile file(gifFile);
    // A file that cannot be opened gets the same notice as an unsupported picture.
    if (!file.open(QIODevice::ReadOnly)) return dialogs_.inform(message::UnsupportedFormat);
    const QByteArray bytes = file.readAll();
    NewFromPictureData(std::string(bytes.constData(), size_t(bytes.size())), folder);
}

bool TmainForm::NewFromPictureData(const std::string& gif, const QString& folder) {
    // The save question comes first; only when it lets the editor move on does the picture become
    // a new cardlinker with fresh fields.
    return document_->PromptSaveChanges() && startNew(gif, folder, false);
}

bool TmainForm::CloseCardlinker() {
    if (!document_->PromptSaveChanges()) return false;
    document_->Close();
    afterOpen(OpenResult::Missing, {});
    status_->clearMessage();
    return true;
}

bool TmainForm::NewFromBanner(const std::string& gif, bool keepFields) {
    // No save question is asked here. With keepFields the typed fields move over into the new
    // cardlinker; without it the document is closed first.
    return startNew(gif, selector_->folder(), keepFields);
}

bool TmainForm::startNew(const std::string& gif, const QString& folder, bool keepFields) {
    if (!keepFields) document_->Close();
    if (!document_->ConvertToNew(gif, folder)) {
        dialogs_.inform(message::UnsupportedFormat);
        // A failed conversion leaves the editor refreshed as after an unreadable file, empty when
        // the document was closed first.
        afterOpen(OpenResult::Unreadable, {});
        return false;
    }
    afterOpen(OpenResult::Opened, {});
    status_->clearMessage();
    fields_->focusFirstField();
    return true;
}

bool TmainForm::ReplaceBanner(const std::string& gif) {
    auto parsed = CardlinkerDocument::fromGifData(gif);
    // False when the data is no GIF or no cardlinker is open. The fields stay and only the picture
    // changes.
    if (!parsed || !document_->loaded()) return false;
    document_->replacePicture(parsed->picture);
    refreshPicture();
    applyEnabling();
    return true;
}

void TmainForm::EditGraphics() {
    if (hooks.editGraphics && document_->pictureShown()) hooks.editGraphics();
}

void TmainForm::takeCardlinker(const QString& path) {
    rememberLastEdited(path);
    // A hidden window only remembers the path; showEvent opens it once the window is shown.
    if (isVisible()) openLastEdited();
}

void TmainForm::showPage(const QString& tabCaption, const QString& subTabCaption) {
    // Every tab with the caption is selected in turn, so the last one wins. Sub-tabs are then
    // looked up in every tab widget inside the current page.
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == tabCaption) tabs_->setCurrentIndex(i);
    if (subTabCaption.isEmpty()) return;
    for (auto* inner : tabs_->currentWidget()->findChildren<QTabWidget*>())
        for (int i = 0; i < inner->count(); ++i)
            if (inner->tabText(i) == subTabCaption) inner->setCurrentIndex(i);
}

void TmainForm::addContentPage(QWidget* page, const QString& caption) {
    fields_->addContentSubTab(page, caption);
}

void TmainForm::rememberLastEdited(const QString& path) {
    // Empty paths and paths outside the collections never become the last edited one.
    if (path.isEmpty() || !document_->underCollections(path)) return;
    lastEdited_ = path;
    if (hooks.lastEditedChanged) hooks.lastEditedChanged(path);
}

void TmainForm::openLastEdited() {
    selector_->refreshTree();
    selector_->setListsEnabled(true);
    // The watch is stopped while opening and set again afterwards on whatever folder the selector
    // ends up showing.
    monitor_.watch({});
    const QFileInfo last(lastEdited_);
    if (last.isFile() && document_->underCollections(lastEdited_)) {
        OpenCardlinker(lastEdited_);
    } else if (last.isDir() && document_->underCollections(lastEdited_ + QStringLiteral("/x"))) {
        showFolder(lastEdited_);
    } else {
        selector_->showFolder(collectionsRoot_);
        // Neither a file nor a folder inside the collections: the root is shown with an empty
        // editor.
        afterOpen(OpenResult::Outside, {});
    }
    monitor_.watch(selector_->folder());
    showPage(QStringLiteral("Address Info"));
    if (document_->loaded()) fields_->focusFirstField();
}

void TmainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Removing and installing again makes CloseGuard the newest filter, and Qt runs the newest
    // filter first.
    removeEventFilter(closeGuard_);
    installEventFilter(closeGuard_);
    tracking_.start();
    selector_->setListsEnabled(true);
    selector_->collectionCenterButton()->setEnabled(bool(hooks.openCollectionCenter));
    // Queued, so that a cardlinker the hub hands over as it switches is the one that opens.
    QTimer::singleShot(0, this, [this] {
        // Reopens only when the last edited path differs from the open file; otherwise only the
        // watch is resumed.
        if (isVisible() && QFileInfo(document_->currentPath()) != QFileInfo(lastEdited_))
            openLastEdited();
        else if (isVisible())
            monitor_.watch(selector_->folder());
    });
}

void TmainForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window keeps its timer and folder watch; only a real hide stops them.
    if (isMinimized()) return;
    tracking_.stop();
    monitor_.watch({});
    selector_->setListsEnabled(false);
}

void TmainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // minimised_ makes each hook fire once per transition, however many state-change events
    // arrive.
    if (isMinimized() && !minimised_) {
        minimised_ = true;
        if (hooks.minimised) hooks.minimised();
    } else if (!isMinimized() && minimised_) {
        minimised_ = false;
        if (hooks.restored) hooks.restored();
    }
}

void TmainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL drag is accepted here; the drop keeps only local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TmainForm::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    // Answered after the drop has ended, so that the source program is not kept waiting.
    QTimer::singleShot(0, this, [this, paths] { DropFiles(paths); });
}

bool TmainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_) {
        // A left click launches only a cardlinker that is loaded and already saved.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && document_->loaded() &&
            !document_->isNew()) {
            launchCurrent();
            return true;
        }
        // The context menu appears only while a picture is shown; other events go to the default
        // handling.
        if (event->type() == QEvent::ContextMenu && document_->pictureShown()) {
            pictureMenu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cl
