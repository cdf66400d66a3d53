#pragma once
// The Save As dialog ("Save Cardlinker Banner"): a collection chosen in a tree rooted at the
// collections folder, the cardlinkers already there, and a file name. It stores the editor's
// cardlinker, a cardlinker dropped on the hub, and, without a file name, chooses the collection a
// package is installed into. The dialog decides where; its caller writes.

#include "create/saveas/SaveAsRules.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeView;

namespace cl {

class CollectionFolderModel;
class UserDialogs;

struct SaveAsHooks {
    // Runs the collection center; gives the collection created there, or empty.
    std::function<QString()> openCollectionCenter;
    // A collection was renamed in the dialog's tree.
    std::function<void(const QString& oldFolder, const QString& newFolder)> collectionRenamed;
    // The left mouse button went down outside the dialog: a collection window under the pointer
    // may make its folder the choice (through selectFolder of the open dialog).
    std::function<void()> pressedOutside;
};

struct SaveAsResult {
    QString ChosenFolder; // the chosen collection, with a trailing separator
    QString name;         // the file name; empty in the chooser modes
    QString target;       // ChosenFolder + name; empty in the chooser modes
};

// What one run of the program remembers between Save As dialogs.
struct SaveAsMemory {
    QString LastSaveFolder; // the folder of the last confirmed save; empty at start
};
SaveAsMemory& saveAsMemory();

class TsaveAsForm : public QDialog {
    Q_OBJECT
public:
    TsaveAsForm(SaveAsRequest request, UserDialogs& dialogs, SaveAsHooks hooks, QWidget* parent = nullptr);
    ~TsaveAsForm() override;

    // Set by a confirmed Save.
    const std::optional<SaveAsResult>& result() const { return result_; }
    bool cancelled() const { return !result_; }

    // Chooses `folder` in the tree, which also moves the file list and the folder label.
    void selectFolder(const QString& folder);
    QString chosenFolder() const;

    QTreeView* tree() const { return tree_; }
    QListWidget* fileList() const { return files_; }
    QLineEdit* nameField() const { return name_; }
    QLabel* folderLabel() const { return folderLabel_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* collectionCenterButton() const { return center_; }

private:
    void buildWindow();
    void connectControls();
    void folderChosen();
    void fileChosen();
    void save();
    void launchCollectionCenter();
    void renameChosen();
    void collectionRenamed(const QString& oldFolder, const QString& newFolder);
    void watchPressesOutside();

    SaveAsRequest request_;
    UserDialogs& dialogs_;
    SaveAsHooks hooks_;
    std::optional<SaveAsResult> result_;
    CollectionFolderModel* folders_ = nullptr;
    QTreeView* tree_ = nullptr;
    QListWidget* files_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* center_ = nullptr;
    QTimer* pressWatch_ = nullptr;
    bool pressedBefore_ = false;
};

// The Save As dialog being shown, or null.
TsaveAsForm* OpenSaveAsDialog();

// Shows the dialog modally below the BrowserWindow's top (46 pixels for a dropped file, 80 for the
// others); nothing when it was cancelled or another Save As dialog is already open.
std::optional<SaveAsResult> RunSaveAsDialog(const SaveAsRequest& request, UserDialogs& dialogs,
                                            SaveAsHooks hooks, QWidget* parent);

} // namespace cl
