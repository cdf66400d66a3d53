/*
 * Puts text on the system clipboard and starts a single-shot timer; when the timer fires, the
 * clipboard is cleared only if it still holds exactly that text, so anything copied there later is
 * left alone.
 */
#include "ClipboardCopy.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cl {

ClipboardCopy::ClipboardCopy(QObject* parent, int clearAfterMs) : QObject(parent) {
    clearTimer_.setSingleShot(true);
    clearTimer_.setInterval(clearAfterMs);
    connect(&clearTimer_, &QTimer::timeout, this, &ClipboardCopy::clearIfStillOurs);
}

void ClipboardCopy::copy(const QString& value) {
    QGuiApplication::clipboard()->setText(value);
    copied_ = value;
    clearTimer_.start();
}

void ClipboardCopy::clearIfStillOurs() {
    // Stopping the timer makes a direct call cancel the pending timeout, so the clipboard is not
    // checked a second time.
    clearTimer_.stop();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!copied_.isEmpty() && clipboard->text() == copied_) clipboard->clear();
    copied_.clear();
}

} // namespace cl
