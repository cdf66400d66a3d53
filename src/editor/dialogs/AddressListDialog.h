#pragma once
// The Cc and Bcc lists of an e-mail cardlinker: free text, addresses separated as the user likes.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace cl {

class AddressListDialog : public QDialog {
    Q_OBJECT
public:
    AddressListDialog(const QString& caption, const QString& list, QWidget* parent = nullptr);
    QString list() const { return area_->toPlainText(); }
    QPlainTextEdit* area() const { return area_; }
    QPushButton* okButton() const { return ok_; }

private:
    QPlainTextEdit* area_;
    QPushButton* ok_;
};

// False when cancelled; `list` is then untouched.
bool EditAddressList(const QString& caption, QString& list, QWidget* parent = nullptr);

} // namespace cl
