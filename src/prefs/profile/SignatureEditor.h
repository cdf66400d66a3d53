#pragma once
// The signature text in a large edit window; "OK" writes it back to "signature.txt".

#include "collections/store/UserDialogs.h"
#include "SignatureFile.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace cl {

class TsignatureForm : public QDialog {
    Q_OBJECT
public:
    TsignatureForm(const SignatureFile& file, UserDialogs& dialogs, QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return text_; }
    QPushButton* okButton() const { return ok_; }

private:
    void save();

    SignatureFile file_;
    UserDialogs& dialogs_;
    QPlainTextEdit* text_;
    QPushButton* ok_;
};

// Where the editor opens: this many pixels below the browser window's top.
inline constexpr int kSignatureBelowBrowser = 8;

// Opens the editor modally `below` pixels under the browser window's top.
void EditSignature(const SignatureFile& file, UserDialogs& dialogs, int below);

} // namespace cl
