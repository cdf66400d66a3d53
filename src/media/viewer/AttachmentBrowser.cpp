/*
 * Builds the browser window's attachments panel around an AttachmentList in Attach save mode, with
 * a title row and a close button that only hides the panel. FillRows reloads the list from a
 * cardlinker path. ShowPanel and FocusPanel bring the panel forward with keyboard focus in the
 * list, and the hide handler passes activation back to the browser window.
 */
#include "AttachmentBrowser.h"

#include "collections/store/StoreFolders.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

TbrowserAttachForm::TbrowserAttachForm(AttachmentViewer& viewer, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Attachments"));
    setObjectName(QStringLiteral("attachmentsPanel"));
    setStyleSheet(QStringLiteral("#attachmentsPanel { border: 1px solid palette(dark); }"));
    setAttribute(Qt::WA_StyledBackground);
    resize(kSize);
    list_ = new AttachmentList(viewer, SaveMode::Attach, this);
    close_ = new QToolButton(this);
    close_->setText(QStringLiteral("X"));
    close_->setToolTip(QStringLiteral("Close"));
    close_->setAutoRaise(true);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Attachments"), this), 1);
    title->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(title);
    layout->addWidget(list_, 1);
    connect(close_, &QToolButton::clicked, this, &QWidget::hide);
}

void TbrowserAttachForm::FillRows(const QString& cardlinker) {
    // Hides first, so a newly read cardlinker never appears in an already open panel; an empty
    // name leaves the list with no rows.
    hide();
    if (cardlinker.isEmpty())
        list_->clearRows();
    else
        list_->setSourceFile(toFsPath(cardlinker));
}

void TbrowserAttachForm::ShowPanel() {
    show();
    // ShowList selects the playing row or the first one, and may report a damaged index once.
    list_->ShowList();
    raise();
    activateWindow();
    list_->list()->setFocus();
}

void TbrowserAttachForm::FocusPanel() {
    // A hidden panel stays hidden; this only brings an open one forward.
    if (!isVisible()) return;
    raise();
    activateWindow();
    list_->list()->setFocus();
}

void TbrowserAttachForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Every hide, including by Esc or the close button, returns activation to the browser window
    // when that window is visible.
    if (QWidget* browser = appState().browserWindow; browser && browser->isVisible())
        browser->activateWindow();
}

void TbrowserAttachForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace cl
