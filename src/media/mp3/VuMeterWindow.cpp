/*
 * Shows a frameless tool window holding a second LevelMeterBar that mirrors the player window's
 * meter. Two timers do all the work: one copies the level, and one closes the window once the
 * player window is hidden or destroyed.
 */
#include "VuMeterWindow.h"

namespace cl {

VuMeterWindow::VuMeterWindow(LevelMeterBar& source, QWidget& playerWindow, bool left)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), source_(&source), playerWindow_(&playerWindow),
      meter_(new LevelMeterBar(this)), left_(left) {
    // With WA_DeleteOnClose, the presence timer's close() also frees the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(left ? QStringLiteral("Left VU meter") : QStringLiteral("Right VU meter"));
    meter_->setCursor(Qt::ArrowCursor);
    copyTimer_.setInterval(100);
    connect(&copyTimer_, &QTimer::timeout, this, [this] {
        // source_ is a QPointer, so if the source meter is destroyed the copy keeps its last
        // level.
        if (source_) meter_->setLevel(source_->level());
    });
    presenceTimer_.setInterval(1000);
    connect(&presenceTimer_, &QTimer::timeout, this, [this] {
        if (!playerWindow_ || !playerWindow_->isVisible()) close();
    });
    copyTimer_.start();
    presenceTimer_.start();
}

void VuMeterWindow::resizeEvent(QResizeEvent*) {
    meter_->setGeometry(rect());
}

} // namespace cl
