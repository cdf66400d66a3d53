#pragma once
// The password of an encrypted package being installed: one masked edit, "OK" and "Cancel"; Enter
// in the edit acts as "OK".

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace cl {

class ZipPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit ZipPasswordDialog(QWidget* parent = nullptr);

    QLineEdit* passwordField() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Runs the dialog modally; nothing on "Cancel".
    static std::optional<QString> ask(QWidget* parent = nullptr);

private:
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace cl
