/*
 * A frameless tool-tip window of fixed size that shows a site's name in bold, its address and a
 * read-only description. While it is visible, Auto Surf is paused: showing calls the pause hook
 * and hiding calls the resume hook, each before the base handler runs.
 */
#include "HintPanel.h"

#include "core/state/AppState.h"

namespace cl {

ThintsForm::ThintsForm(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setFixedSize(320, 91);
    setAutoFillBackground(true);
    name_ = new QLabel(this);
    address_ = new QLabel(this);
    name_->setGeometry(6, 4, 308, 16);
    address_->setGeometry(6, 22, 308, 16);
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    description_ = new QPlainTextEdit(this);
    description_->setGeometry(6, 40, 308, 46);
    description_->setReadOnly(true);
    description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ThintsForm::setHint(const QString& siteName, const QString& siteAddress, const QString& description) {
    name_->setText(siteName);
    address_->setText(siteAddress);
    description_->setPlainText(description);
}

void ThintsForm::showEvent(QShowEvent* event) {
    appState().callPauseAutoSurf();
    QWidget::showEvent(event);
}

void ThintsForm::hideEvent(QHideEvent* event) {
    appState().callResumeAutoSurf();
    QWidget::hideEvent(event);
}

} // namespace cl
