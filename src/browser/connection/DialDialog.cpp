/*
 * Builds the modal dial window on top of a DialSession and runs it. The window holds no dial
 * logic: the session's changed signal redraws text, status, list and Connect button from the
 * session's state, its hide and close requests hide or accept the window, and list and button
 * presses go straight to the session. OpenDialDialog refuses a second dialog through a file-level
 * flag, pauses Auto Surf for the modal run, and reports success as the session not being
 * cancelled.
 */
#include "browser/connection/DialDialog.h"

#include "browser/connection/InternetConnection.h"
#include "core/dialogs/DialogBackground.h"
#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace cl {

namespace {

constexpr int kBelowMainWindow = 60;
// Set for the whole of OpenDialDialog, so a call made while one dialog is running returns false at
// once.
bool dialDialogOpen = false;

} // namespace

TDialForm::TDialForm(InternetConnection& connection, QWidget* parent)
    : QDialog(parent), session_(connection), text_(new QLabel(this)), entryList_(new QListWidget(this)),
      statusLine_(new QLabel(this)), connectButton_(new QPushButton(QStringLiteral("Connect"), this)),
      closeButton_(new QPushButton(QStringLiteral("Close"), this)) {
    setWindowTitle(QStringLiteral("Connect To Internet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(380, 260);
    text_->setWordWrap(true);
    statusLine_->setFrameShape(QFrame::StyledPanel);
    statusLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    entryList_->setAccessibleName(QStringLiteral("Phonebook entries"));
    connectButton_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(connectButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(90, 16, 16, 12);
    layout->addWidget(text_);
    layout->addWidget(entryList_, 1);
    layout->addWidget(statusLine_);
    layout->addLayout(buttons);

    connect(&session_, &DialSession::changed, this, &TDialForm::showSession);
    connect(&session_, &DialSession::hideRequested, this, &QWidget::hide);
    connect(&session_, &DialSession::closeRequested, this, &QDialog::accept);
    connect(entryList_, &QListWidget::currentRowChanged, &session_, &DialSession::choose);
    connect(connectButton_, &QPushButton::clicked, &session_, &DialSession::pressConnect);
    connect(closeButton_, &QPushButton::clicked, &session_, &DialSession::pressClose);
}

void TDialForm::showSession() {
    text_->setText(session_.text());
    statusLine_->setText(session_.status());
    // The list is rebuilt only when the entry count differs. Signals are blocked so that clearing
    // and refilling it does not send currentRowChanged into choose and overwrite the default
    // entry.
    if (entryList_->count() != session_.entries().size()) {
        const QSignalBlocker quiet(entryList_);
        entryList_->clear();
        entryList_->addItems(session_.entries());
    }
    {
        // Blocked so the mirrored row does not echo back into choose. A chosen value of -1 leaves
        // no row selected.
        const QSignalBlocker quiet(entryList_);
        entryList_->setCurrentRow(session_.chosen());
    }
    // While a dial winds up the entry is fixed, which choose also enforces.
    entryList_->setEnabled(!session_.working());
    connectButton_->setText(session_.connectCaption());
    connectButton_->setEnabled(session_.connectEnabled());
}

void TDialForm::done(int result) {
    // Every way of closing (the buttons, Escape, the window's close) passes through done. The
    // session can therefore cancel a running dial and store the chosen entry before the dialog
    // goes.
    session_.closing();
    QDialog::done(result);
}

void TDialForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A focused list would choose its first entry by itself; the choice is the user's.
    (connectButton_->isEnabled() ? connectButton_ : closeButton_)->setFocus();
}

void TDialForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDialogBackground(painter, rect());
}

bool OpenDialDialog(InternetConnection& connection) {
    if (dialDialogOpen) return false;
    dialDialogOpen = true;
    appState().callPauseAutoSurf();
    bool connected = false;
    {
        TDialForm dialog(connection, appState().browserWindow);
        dialog.session().start();
        placeDialog(dialog, kBelowMainWindow, kBelowMainWindow);
        dialog.exec();
        // Read before the dialog is destroyed. closing() has already marked any close without a
        // connection as cancelled.
        connected = !dialog.session().dialCancelled();
    }
    appState().callResumeAutoSurf();
    dialDialogOpen = false;
    return connected;
}

} // namespace cl
