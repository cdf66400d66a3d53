/*
 * Builds a fixed-width, stay-on-top dialog showing the attachment's name in bold plain text and
 * its info text in a plain-text box. A bottom row holds the type icon, the type description, Save,
 * and Cancel or OK. The editable flag decides whether the box is writable, whether Save shows and
 * is the default, and how much width the description gets. ShowAttachmentInfo and
 * EditAttachmentInfo each run one modal instance under ModalWindowRules.
 */
#include "AttachmentInfoDialog.h"

#include "AttachmentKinds.h"
#include "ModalWindowRules.h"
#include "ViewerMessages.h"

#include "collections/preview/ThumbnailRendering.h"
#include "core/dialogs/Placement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

namespace cl {

namespace {

// The room the type description may take beside the buttons.
constexpr int kReadOnlyMargin = 280;
constexpr int kEditMargin = 150;

QString typeText(const QString& name) {
    // Executables get the short fixed text instead of the desktop's description.
    if (KindOfAttachment(name) == AttachmentKind::Executable) return viewertext::kExecutableShort;
    return LookOfFileType(name).description;
}

} // namespace

AttachmentInfoDialog::AttachmentInfoDialog(const QString& name, const QString& infoText, bool editable,
                                           QWidget* parent)
    : QDialog(parent), shownText_(infoText) {
    setWindowTitle(QStringLiteral("Attachment Info"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFixedWidth(kWidth);
    title_ = new QLabel(name, this);
    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    text_ = new QPlainTextEdit(infoText, this);
    text_->setReadOnly(!editable);
    icon_ = new QLabel(this);
    icon_->setFixedSize(32, 32);
    const QIcon typeIcon = LookOfFileType(name).icon;
    if (!typeIcon.isNull()) icon_->setPixmap(typeIcon.pixmap(32, 32));
    // ShortenToWidth gets the dialog width minus a margin: 440 − 150 = 290 when editable, 440 −
    // 280 = 160 when read-only.
    type_ =
        new QLabel(ShortenToWidth(typeText(name), kWidth - (editable ? kEditMargin : kReadOnlyMargin)), this);
    save_ = new QPushButton(QStringLiteral("Save"), this);
    cancel_ = new QPushButton(editable ? QStringLiteral("Cancel") : QStringLiteral("OK"), this);
    save_->setVisible(editable);
    (editable ? save_ : cancel_)->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(title_, 0, 0, 1, 4);
    layout->addWidget(text_, 1, 0, 1, 4);
    layout->addWidget(icon_, 2, 0);
    layout->addWidget(type_, 2, 1);
    layout->addWidget(save_, 2, 2);
    layout->addWidget(cancel_, 2, 3);
    // Column 1, the type description, takes all spare width.
    layout->setColumnStretch(1, 1);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    placeDialog(*this, 50, 50);
}

void ShowAttachmentInfo(const QString& name, const QString& infoText, QWidget* parent) {
    AttachmentInfoDialog dialog(name, infoText, false, parent);
    ModalWindowRules rules(dialog);
    dialog.exec();
}

std::optional<QString> EditAttachmentInfo(const QString& name, const QString& infoText, QWidget* parent) {
    AttachmentInfoDialog dialog(name, infoText, true, parent);
    ModalWindowRules rules(dialog);
    // Cancel, closing the window, or Save with an unchanged text all yield nullopt, so the caller
    // writes nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.changed()) return std::nullopt;
    return dialog.text();
}

} // namespace cl
