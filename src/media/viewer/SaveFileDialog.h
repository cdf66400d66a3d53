#pragma once
// The shared save-file dialog: a folder tree, the files of the chosen folder, the "Folder:" path,
// the "History:" of recent folders, "File Name :", "Save" and "Cancel". What "Save" does is the
// SaveFileChoice of its mode.

#include "ModalWindowRules.h"
#include "SaveFileRequest.h"

#include <QComboBox>
#include <QDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>

#include <memory>

namespace cl {

class SaveFileDialog : public QDialog {
    Q_OBJECT
public:
    SaveFileDialog(SaveFileChoice& choice, FolderHistory& history, QWidget* parent = nullptr);

    QTreeView* folderTree() const { return tree_; }
    QListView* fileList() const { return files_; }
    QLabel* folderLabel() const { return folderPath_; }
    QComboBox* historyBox() const { return history_; }
    QLineEdit* nameEdit() const { return name_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QString currentFolder() const { return folder_; }

    // Moves the tree and the file list to the folder; false when it does not exist.
    bool goToFolder(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void saveClicked();
    void fileChosen(const QModelIndex& index);
    // The current folder unfolded and in view, as far as the tree has loaded it.
    void revealInTree();

    SaveFileChoice& choice_;
    QFileSystemModel* dirModel_;
    QFileSystemModel* fileModel_;
    QTreeView* tree_;
    QListView* files_;
    QLabel* folderPath_;
    QComboBox* history_;
    QLineEdit* name_;
    QPushButton* save_;
    QPushButton* cancel_;
    QString folder_;
    std::unique_ptr<ModalWindowRules> rules_;
};

// Runs the dialog modally for one request. `settingsFolder` holds "savehistory.ini".
SaveResult RunSaveFileDialog(SaveRequest request, UserDialogs& dialogs,
                             const std::filesystem::path& settingsFolder, QWidget* parent = nullptr);

} // namespace cl
