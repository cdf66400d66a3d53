/*
 * Shows a mail transfer in progress: a window that stays on top, with the recipient line, a 0–100
 * bar, a one-line status and Cancel. MailProgressView feeds it for the sending code. open() resets
 * the window, then places and shows it, setStatus() flattens and shortens server text, and close()
 * only hides it. Both Cancel and the title bar's close button only emit cancelRequested. The
 * window is closed by the sending code, not by the user.
 */
#include "MailProgressWindow.h"

#include "core/dialogs/Placement.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cl {

namespace {
// Offset handed to placeByBrowser when the window opens.
constexpr int kBelowBrowserTop = 70;
}

MailProgressWindow::MailProgressWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sending Mail"));
    setObjectName(QStringLiteral("MailProgressWindow"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);
    to_ = new QLabel(this);
    layout->addWidget(to_);
    layout->addWidget(new QLabel(QStringLiteral("Percentage Completed:"), this));
    bar_ = new QProgressBar(this);
    // Percent values map directly onto this range; QProgressBar ignores values set outside it.
    bar_->setRange(0, 100);
    layout->addWidget(bar_);
    status_ = new QLabel(this);
    // One line: a long server reply is cut, not wrapped.
    status_->setTextFormat(Qt::PlainText);
    layout->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &MailProgressWindow::cancelRequested);
}

void MailProgressWindow::closeEvent(QCloseEvent* event) {
    // Closing by the title bar cancels like the button; the sending closes the window itself.
    event->ignore();
    emit cancelRequested();
}

void MailProgressView::open(const QString& toLine) {
    window_.toLine()->setText(toLine);
    // The window is reused for each send, so the last status and percentage are cleared first.
    window_.status()->clear();
    window_.bar()->setValue(0);
    // Fit the new recipient line before placing, so placement uses the final size.
    window_.adjustSize();
    placeByBrowser(window_, kBelowBrowserTop);
    window_.show();
    window_.raise();
}

void MailProgressView::setStatus(const QString& text) {
    QLabel* status = window_.status();
    // A copy is changed, not the caller's text: "250 OK\r\n" becomes "250 OK ".
    const QString line = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    // Cut to the label's current width with a trailing ellipsis, keeping the status on one line.
    status->setText(QFontMetrics(status->font()).elidedText(line, Qt::ElideRight, status->width()));
}

void MailProgressView::setPercent(int percent) {
    window_.bar()->setValue(percent);
}

void MailProgressView::close() {
    // Hiding avoids close(), which would run closeEvent and emit cancelRequested.
    window_.hide();
}

} // namespace cl
