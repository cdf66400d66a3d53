#pragma once
// "Attachment Name :": a new name for the selected attachments.

#include "editor/dialogs/AttachmentRename.h"

#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace cl {

class RenameAttachmentDialog : public QDialog {
    Q_OBJECT
public:
    explicit RenameAttachmentDialog(const QString& currentName, QWidget* parent = nullptr);

    // The name to give, once accepted.
    QString newName() const;
    QLineEdit* nameField() const { return field_; }
    QToolButton* menuButton() const { return menuButton_; }
    QPushButton* okButton() const { return ok_; }

private:
    AttachmentRename rules_;
    QLineEdit* field_;
    QToolButton* menuButton_;
    QPushButton* ok_;
};

// The new name, or nothing when cancelled.
std::optional<QString> AskAttachmentName(const QString& currentName, QWidget* parent = nullptr);

} // namespace cl
