/*
 * Keeps the face's picture up to date and turns pointer events into hover, press and click signals
 * on hot spots. Every state change goes through change, which repaints the off-screen picture;
 * paintEvent only copies the exposed part of that picture to the screen.
 */
#include "browser/window/BrowserFace.h"

#include <QMouseEvent>
#include <QPainter>

namespace cl {

BrowserFace::BrowserFace(QWidget* parent) : QWidget(parent) {
    // Tracking gives move events without a button held, which hovering needs; the opaque flag
    // skips clearing the background because the picture covers all of it.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

HotSpotConditions BrowserFace::conditions() const {
    return {state_.facts.logoShown, state_.facts.tickerShown, state_.facts.mp3Available, state_.logoOffset};
}

void BrowserFace::redraw(const QRect& area) {
    // A resized widget needs a new, unpainted picture, so then the whole area is painted even when
    // only a part was asked for.
    const bool whole = area.isNull() || picture_.size() != size();
    if (picture_.size() != size()) picture_ = QImage(size(), QImage::Format_RGB32);
    QPainter p(&picture_);
    if (!whole) p.setClipRect(area);
    p.fillRect(whole ? rect() : area, Qt::black);
    PaintFace(p, state_);
    if (whole)
        update();
    else
        update(area);
}

void BrowserFace::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), picture_, event->rect());
}

void BrowserFace::hover(HotSpot spot) {
    if (spot == state_.hot) return;
    setCursor(spot == HotSpot::None ? Qt::ArrowCursor : Qt::PointingHandCursor);
    change([&](FaceState& s) {
        s.hot = spot;
        // Moving to another spot drops the pressed look, so it never shows on a spot other than
        // the one pressed.
        s.pressed = false;
    });
    emit hovered(spot);
}

void BrowserFace::mouseMoveEvent(QMouseEvent* event) {
    hover(HotSpotAt(event->position().toPoint(), conditions()));
    QWidget::mouseMoveEvent(event);
}

void BrowserFace::mousePressEvent(QMouseEvent* event) {
    const HotSpot spot = HotSpotAt(event->position().toPoint(), conditions());
    hover(spot);
    pressedSpot_ = spot;
    // The pressed signal goes out for every button and also off the hot spots, with HotSpot::None.
    if (spot != HotSpot::None) change([](FaceState& s) { s.pressed = true; });
    emit pressed(spot, event->button(), event->globalPosition().toPoint());
}

void BrowserFace::mouseReleaseEvent(QMouseEvent* event) {
    const HotSpot spot = HotSpotAt(event->position().toPoint(), conditions());
    const HotSpot pressedSpot = std::exchange(pressedSpot_, HotSpot::None);
    if (state_.pressed) change([](FaceState& s) { s.pressed = false; });
    // A click is a press and a release on the same area.
    if (spot == pressedSpot && spot != HotSpot::None)
        emit clicked(spot, event->button(), event->globalPosition().toPoint());
}

void BrowserFace::leaveEvent(QEvent* event) {
    hover(HotSpot::None);
    QWidget::leaveEvent(event);
}

} // namespace cl
