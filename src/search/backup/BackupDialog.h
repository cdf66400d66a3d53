#pragma once
// The backup dialog: the collections and sub-collections with check boxes, select or deselect all,
// the password option. "Backup" closes it only when something is checked.

#include "BackupSet.h"

#include "collections/store/UserDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

namespace cl {

class BackupDialog : public QDialog {
    Q_OBJECT
public:
    BackupDialog(std::vector<BackupEntry> entries, bool passwordProtect, UserDialogs& dialogs,
                 QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QCheckBox* passwordBox() const { return password_; }
    QPushButton* button(const QString& caption) const;

    // The entries with the user's checks.
    std::vector<BackupEntry> entries() const;
    bool passwordProtect() const { return password_->isChecked(); }

private:
    void checkAll(bool on);
    void backup();

    std::vector<BackupEntry> entries_;
    UserDialogs& dialogs_;
    QListWidget* list_;
    QCheckBox* password_;
    QList<QPushButton*> buttons_;
};

} // namespace cl
