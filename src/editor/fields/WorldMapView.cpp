/*
 * Shows the Location tab's map. DrawLocationMap lays the no-location picture and the shortened
 * address line over the WorldMap picture. WorldMapView keeps that image and rebuilds it lazily, on
 * the first paint after any setter has marked it stale. The marker stays hidden until the first
 * blink tick, then alternates between the two looks of MarkerPicture. While editing is on, a left
 * click moves it and emits locationChosen.
 */
#include "editor/fields/WorldMapView.h"

#include "core/widgets/TextFit.h"
#include "media/info/InfoPictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace cl {

namespace {

QFont addressFont(int pointSize) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(pointSize);
    return font;
}

// Drawn twice as big and reduced, so that the letters come out smooth.
void drawAddressLine(QPainter& painter, const QString& address) {
    if (address.isEmpty()) return;
    const QSize lineSize(kAddressLineWidth + 20, 18);
    QImage big(lineSize * 2, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter bigPainter(&big);
        bigPainter.setRenderHint(QPainter::TextAntialiasing);
        bigPainter.setFont(addressFont(18));
        bigPainter.setPen(Qt::yellow);
        bigPainter.drawText(big.rect(), Qt::AlignLeft | Qt::AlignVCenter, address);
    }
    const QImage line = big.scaled(lineSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The 230 by 18 line is placed 6 pixels from the left, 2 pixels above the bottom edge.
    painter.drawImage(QPoint(6, kWorldMapSize.height() - lineSize.height() - 2), line);
}

} // namespace

QImage DrawLocationMap(const QString& addressLine, bool noLocation) {
    QImage map = WorldMap(kWorldMapSize);
    QPainter painter(&map);
    if (noLocation) painter.drawImage(kNoLocationPlace, NoLocationPicture());
    drawAddressLine(painter, addressLine);
    return map;
}

WorldMapView::WorldMapView(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWorldMapSize);
    connect(&blinkTimer_, &QTimer::timeout, this, &WorldMapView::blink);
}

void WorldMapView::setPictureShown(bool shown) {
    pictureShown_ = shown;
    redraw();
}

void WorldMapView::setAddressLine(const QString& address) {
    // The address is shortened against bold 9 point, which is the size the 18 point drawing
    // reaches once it is halved.
    addressLine_ = ShortenToWidth(address, kAddressLineWidth, addressFont(9));
    redraw();
}

void WorldMapView::setLocation(QPoint location) {
    location_ = location;
    redraw();
}

QImage WorldMapView::shownImage() const {
    // Loading a cardlinker calls several setters in a row, and those cost one rebuild here instead
    // of one each. The members are mutable so that this const method can refresh them.
    if (mapStale_) {
        map_ = pictureShown_ ? DrawLocationMap(addressLine_, IsNoLocation(location_.x(), location_.y())) : QImage();
        mapStale_ = false;
    }
    if (map_.isNull()) {
        QImage empty(kWorldMapSize, QImage::Format_RGB32);
        empty.fill(palette().window().color());
        return empty;
    }
    QImage shown = map_;
    // After a change the marker is absent for kBlinkFirst (5 ms). From then on it is always drawn,
    // switching look every 700 ms.
    if (blinkedOnce_) {
        QPainter painter(&shown);
        painter.drawImage(location_, MarkerPicture(firstLook_));
    }
    return shown;
}

void WorldMapView::redraw() {
    mapStale_ = true;
    restartBlinking();
    update();
}

void WorldMapView::restartBlinking() {
    blinkTimer_.stop();
    firstLook_ = false;
    blinkedOnce_ = false;
    // kNoLocation has x -20, so a cardlinker without a known place starts no timer and never shows
    // a marker.
    if (!pictureShown_ || !MarkerShown(location_.x())) return;
    blinkTimer_.start(kBlinkFirst);
}

void WorldMapView::blink() {
    firstLook_ = !firstLook_;
    blinkedOnce_ = true;
    blinkTimer_.setInterval(kBlinkInterval);
    update();
}

void WorldMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, shownImage());
}

void WorldMapView::mousePressEvent(QMouseEvent* event) {
    if (!editing_ || !pictureShown_ || event->button() != Qt::LeftButton) return;
    // The stored point is the marker's top-left corner, kMarkerOffset up and left of the click.
    setLocation(LocationForClick(event->position().toPoint()));
    emit locationChosen(location_);
}

} // namespace cl
