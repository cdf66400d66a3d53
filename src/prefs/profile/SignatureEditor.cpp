/*
 * A modal dialog edits the signature text. The constructor loads the text through SignatureFile,
 * and OK writes it back, closing only when the write succeeds. EditSignature sizes and places the
 * dialog relative to the browser, then runs it.
 */
#include "SignatureEditor.h"

#include "core/dialogs/Placement.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace cl {

TsignatureForm::TsignatureForm(const SignatureFile& file, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), file_(file), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Signature"));
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setMinimumSize(420, 260);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TsignatureForm::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // When the read fails, the edit starts empty and the dialog still opens after the message.
    if (const auto stored = file_.read())
        text_->setPlainText(*stored);
    else
        dialogs_.inform(QStringLiteral("Error reading from ") +
                        QString::fromStdString(file_.file().string()));
}

// A failed write keeps the window open, so the text is not lost.
void TsignatureForm::save() {
    if (file_.write(text_->toPlainText())) {
        accept();
        return;
    }
    dialogs_.inform(QStringLiteral("Error writing to ") + QString::fromStdString(file_.file().string()));
}

void EditSignature(const SignatureFile& file, UserDialogs& dialogs, int below) {
    TsignatureForm editor(file, dialogs);
    // Gives the dialog its size from its contents before it is placed.
    editor.adjustSize();
    placeByBrowser(editor, below);
    editor.exec();
}

} // namespace cl
