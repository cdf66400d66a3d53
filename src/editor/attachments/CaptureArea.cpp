/*
 * Shows a still picture of the screen, full screen and above other windows, and lets the user drag
 * out a rectangle of it. `Choose` builds the window on the stack and runs a local event loop until
 * `finished` is emitted by a release, Escape or close. The press, move and release handlers share
 * `origin_` and `dragging_` to track the drag and the rubber band, and the release stores the
 * chosen part, if any, in `chosen_`.
 */
#include "CaptureArea.h"

#include <algorithm>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace cl {

namespace {

// Both corners belong to the rectangle, whichever way it was dragged.
QRect spanned(const QPoint& a, const QPoint& b) {
    // The bottom-right point is inclusive in QRect, so a press and release at the same point gives
    // a 1×1 rectangle.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

CaptureArea::CaptureArea(QImage screen, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      screen_(std::move(screen)), band_(new QRubberBand(QRubberBand::Rectangle, this)) {
    // The window lives on the stack in `Choose`, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// A null screen returns at once without showing anything; only a non-null choice is put on the
// clipboard.
QImage CaptureArea::Choose(const QImage& screen) {
    if (screen.isNull()) return {};
    CaptureArea area(screen);
    QEventLoop loop;
    connect(&area, &CaptureArea::finished, &loop, &QEventLoop::quit);
    area.showFullScreen();
    area.activateWindow();
    area.setFocus();
    loop.exec();
    if (!area.chosen().isNull()) QGuiApplication::clipboard()->setImage(area.chosen());
    return area.chosen();
}

void CaptureArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture is drawn unscaled at the origin, so widget points map directly to picture
    // pixels.
    painter.drawImage(QPoint(0, 0), screen_);
}

void CaptureArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    origin_ = event->position().toPoint();
    dragging_ = true;
    band_->setGeometry(QRect(origin_, QSize()));
    band_->show();
}

void CaptureArea::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) band_->setGeometry(spanned(origin_, event->position().toPoint()));
}

void CaptureArea::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    const QRect rect = spanned(origin_, event->position().toPoint()).intersected(screen_.rect());
    // Both sides must exceed one pixel: a click at (10,10) spans 1×1 and keeps nothing, while a
    // drag from (10,10) to (12,12) keeps 3×3. The rectangle is first clipped to the picture.
    if (rect.width() > 1 && rect.height() > 1) chosen_ = screen_.copy(rect);
    hide();
    emit finished();
}

void CaptureArea::keyPressEvent(QKeyEvent* event) {
    // Keys other than Escape go to the default handling.
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    hide();
    emit finished();
}

void CaptureArea::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Closing by other means also ends the loop in `Choose`.
    emit finished();
}

} // namespace cl
