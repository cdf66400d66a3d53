/*
 * Shows the check's progress in one progress window, made on the first show and reused for later
 * lines, and destroyed by close; the window's cancel reaches the check through onCancel.
 */
#include "updates/ProgressWindowView.h"

namespace cl {

void ProgressWindowView::show(const QString& first, const QString& second) {
    if (!window_) {
        window_ = std::make_unique<TshowProgressForm>();
        // onCancel is read when the cancel happens, so a callback set or cleared after the window
        // was made still takes effect.
        const auto cancel = [this] {
            if (onCancel) onCancel();
        };
        // Cancel, the close button and Escape all end the wait.
        QObject::connect(window_.get(), &TshowProgressForm::cancelled, cancel);
        QObject::connect(window_.get(), &QDialog::rejected, cancel);
        window_->show();
        window_->startSimulation();
    }
    window_->setLines(first, second);
}

void ProgressWindowView::close() {
    if (!window_) return;
    window_->close();
    window_.reset();
}

} // namespace cl
