#pragma once
// The editor window: the picture panel, the field tabs with the "Password" and "Selector" tabs,
// Save and Save As, the menus and the status bar. Created at start and kept hidden; it takes turns
// with the hub on one place of the screen. The life cycle of the open cardlinker is EditorDocument's.

#include "editor/EditorDocument.h"
#include "editor/EditorFields.h"
#include "editor/EditorHooks.h"
#include "editor/EditorMenuRules.h"
#include "editor/FolderMonitor.h"
#include "editor/PictureIntake.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>

namespace cl {

class PasswordStore;
class SelectorTab;
class TpasswordTab;

struct EditorWindowSetup {
    EditorDocumentSetup document;
    std::unique_ptr<EditorFields> fields;
    PasswordStore& passwords;
    QString lastEdited; // a file or a folder; empty means the collections root
};

enum class EditorCommand {
    Open,
    CreateNew,
    Delete,
    Export,
    Launch,
    MailTo,
    Mail,
    Package,
    PackageAndMail,
    CaptureFromBrowser,
    Save,
    SaveAs,
    Print,
    PrintOne,
    PrintSetup,
    Exit,
    CopyText,
    PasteText,
    CopyGraphics,
    PasteGraphics,
    EditGraphics,
    PasteAndConvert,
    Preferences,
    EditorMode,
    BrowserMode,
    OpenDropInfo,
    Navigate,
    Help,
    About,
};

class TmainForm : public QWidget {
    Q_OBJECT
public:
    explicit TmainForm(EditorWindowSetup setup, QWidget* parent = nullptr);
    ~TmainForm() override;

    EditorHooks hooks;

    // The hub hands over a cardlinker (its current one, or one to edit on a page).
    void takeCardlinker(const QString& path);
    void showPage(const QString& tabCaption, const QString& subTabCaption = {});
    // A sub-tab of the window's own on the "Content" tab: the attachment list.
    void addContentPage(QWidget* page, const QString& caption);

    void OpenCardlinker(const QString& path);
    void SaveCardlinker();
    void SaveCardlinkerAs();
    // "Create New...": the create wizard where the program has one, else a blank new cardlinker.
    void CreateNewCardlinker();
    // A new cardlinker on a blank banner, never through the wizard (a capture fills the fields
    // first and opens the wizard itself); false when the user kept the open one.
    bool StartBlankCardlinker();
    void DeleteSelected();
    void SwitchToBrowser();
    void ViewInBrowser();
    void CopyGraphics();
    void PasteGraphics();
    void DropFiles(const QStringList& paths);
    // A picture handed over by another window becomes a new cardlinker to be saved in `folder`.
    void NewFromPicture(const QString& gifFile, const QString& folder);
    // The same for GIF data; false when the user kept the open cardlinker or the data is no GIF.
    bool NewFromPictureData(const std::string& gif, const QString& folder);
    // Shows no cardlinker, after the question about unsaved changes; false when the user kept them.
    bool CloseCardlinker();
    // A banner composed in the create wizard: a new cardlinker (after the open one was closed; with
    // `keepFields` the typed fields stay, as a capture filled them), or the open cardlinker's new
    // picture. False when the data is no GIF.
    bool NewFromBanner(const std::string& gif, bool keepFields = false);
    bool ReplaceBanner(const std::string& gif);
    void EditGraphics();
    // The change-tracking tick; it runs every 750 ms while the window shows.
    void tick();

    EditorDocument& document() { return *document_; }
    EditorFields& fields() { return *fields_; }
    SelectorTab& selector() { return *selector_; }
    TpasswordTab& passwordTab() { return *passwordTab_; }
    FolderMonitor& folderMonitor() { return monitor_; }
    QTabWidget* tabs() const { return tabs_; }
    QGroupBox* picturePanel() const { return panel_; }
    QLabel* picture() const { return picture_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* saveAsButton() const { return saveAs_; }
    QPushButton* viewInBrowserButton() const { return viewInBrowser_; }
    QStatusBar* statusBar() const { return status_; }
    QAction* action(EditorCommand command) const;
    QMenu* topMenu(const QString& caption) const;
    QMenu* pictureMenu() const { return pictureMenu_; }
    EditorFacts facts() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class View;
    class CloseGuard;

    void buildMenus();
    QAction* addCommand(QMenu* menu, EditorCommand command, const QString& caption, std::function<void()> run,
                        const QKeySequence& shortcut = {});
    void buildPanel();
    void applyEnabling();
    void refreshPicture();
    void afterOpen(OpenResult result, const QString& path);
    void showFolder(const QString& folder);
    void onFolderChanged();
    void reloadCurrent();
    void rememberLastEdited(const QString& path);
    void openLastEdited();
    void launchCurrent();
    void mailToCurrent();
    static const std::vector<std::pair<EditorCommand, QString>>& shareCommands();
    const std::function<void(const QString&)>& shareHook(EditorCommand command) const;
    void shareSelected(EditorCommand command);
    bool startNew(const std::string& gif, const QString& folder, bool keepFields);
    void takePicture(const PictureOffer& offer);
    CardlinkerRecord currentRecord() const;

    std::unique_ptr<EditorFields> fields_;
    std::unique_ptr<View> view_;
    std::unique_ptr<EditorDocument> document_;
    UserDialogs& dialogs_;
    QString collectionsRoot_;
    QString lastEdited_;
    std::string recordKey_;
    QDateTime loadedStamp_;
    bool reloadPending_ = false;
    bool minimised_ = false;

    QGroupBox* panel_ = nullptr;
    QLabel* picture_ = nullptr;
    QPushButton* editGraphics_ = nullptr;
    QPushButton* viewInBrowser_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    TpasswordTab* passwordTab_ = nullptr;
    SelectorTab* selector_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* saveAs_ = nullptr;
    QStatusBar* status_ = nullptr;
    QMenu* pictureMenu_ = nullptr;
    QAction* pictureEditGraphics_ = nullptr;
    std::map<EditorCommand, QAction*> actions_;
    FolderMonitor monitor_;
    QTimer tracking_;
    CloseGuard* closeGuard_ = nullptr;
};

} // namespace cl
