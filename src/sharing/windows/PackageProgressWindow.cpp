/*
 * Shows package progress in a TshowProgressForm. open replaces any form still shown and clears
 * both the local cancel flag and the application's abort request. Every report and every cancel
 * poll then pumps pending events, so the form repaints and a click on Cancel reaches the handler
 * that sets cancelled_.
 */
#include "PackageProgressWindow.h"

#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"

namespace cl {

PackageProgressWindow::~PackageProgressWindow() {
    close();
}

void PackageProgressWindow::open(const QString& label) {
    close();
    cancelled_ = false;
    appState().flags.abortRequest = false;
    window_ = std::make_unique<TshowProgressForm>(parent_);
    // The heading stays empty; the label says what is being made.
    window_->setLines(QString(), label);
    window_->setProgress(0);
    QObject::connect(window_.get(), &TshowProgressForm::cancelled, [this] { cancelled_ = true; });
    window_->show();
    ProcessMessagesFor(0, 0);
}

void PackageProgressWindow::setPercent(int percent) {
    if (!window_) return;
    window_->setProgress(percent);
    ProcessMessagesFor(0, 0);
}

bool PackageProgressWindow::cancelRequested() {
    // With no open form there are no events to pump, and the last value of the flag is returned.
    if (window_) ProcessMessagesFor(0, 0);
    return cancelled_;
}

void PackageProgressWindow::close() {
    if (!window_) return;
    window_->close();
    window_.reset();
    appState().flags.abortRequest = false;
}

} // namespace cl
