/*
 * Paints a world map widget from built-in coastline polygons. DrawWorldMap projects each outline
 * onto a kWorldMapSize image, then adds the note for an unknown place and the address line.
 * WorldMap rebuilds that picture eagerly whenever the picture switch, the address or the location
 * changes, and restarts a blink timer. The timer toggles a red marker that shownImage paints over
 * a copy of the picture. While editing is on, a left click moves the location and emits
 * locationChosen.
 */
#include "editor/fields/WorldMap.h"

#include "core/widgets/TextFit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <initializer_list>
#include <utility>

namespace cl {

namespace {

using Coast = std::initializer_list<std::pair<double, double>>; // longitude, latitude

// Coarse outlines of the continents and large islands, enough to recognise a region.
const std::initializer_list<Coast> kLand = {
    {{-168, 66}, {-162, 70}, {-140, 70}, {-125, 70}, {-95, 72},  {-80, 73},  {-62, 66},  {-55, 52},
     {-66, 45},  {-70, 42},  {-76, 35},  {-81, 31},  {-80, 25},  {-82, 28},  {-85, 30},  {-90, 29},
     {-97, 27},  {-97, 22},  {-95, 18},  {-88, 21},  {-87, 15},  {-83, 10},  {-78, 8},   {-80, 7},
     {-86, 12},  {-92, 15},  {-105, 20}, {-110, 24}, {-112, 30}, {-115, 31}, {-117, 33}, {-124, 40},
     {-124, 48}, {-130, 55}, {-140, 60}, {-152, 59}, {-165, 55}, {-158, 58}, {-165, 62}},
    {{-78, 8},
     {-72, 12},
     {-62, 11},
     {-52, 5},
     {-35, -5},
     {-39, -15},
     {-48, -26},
     {-58, -35},
     {-65, -42},
     {-68, -52},
     {-72, -54},
     {-75, -45},
     {-73, -35},
     {-71, -18},
     {-77, -12},
     {-81, -5},
     {-80, 1},
     {-77, 4}},
    {{-10, 36}, {-9, 43},  {-2, 44},  {-5, 48},  {2, 51},   {8, 54},   {10, 58},  {5, 62},   {15, 69},
     {28, 71},  {40, 67},  {60, 69},  {70, 73},  {80, 73},  {100, 78}, {112, 74}, {140, 72}, {160, 70},
     {180, 68}, {178, 64}, {163, 60}, {156, 51}, {160, 60}, {143, 59}, {135, 54}, {140, 48}, {130, 42},
     {127, 38}, {122, 40}, {121, 31}, {117, 24}, {108, 21}, {106, 10}, {100, 13}, {103, 1},  {98, 8},
     {98, 16},  {94, 16},  {91, 22},  {86, 20},  {80, 15},  {77, 8},   {73, 19},  {67, 25},  {57, 25},
     {56, 27},  {48, 30},  {50, 26},  {56, 24},  {59, 22},  {52, 16},  {43, 12},  {39, 21},  {35, 28},
     {33, 31},  {35, 36},  {27, 37},  {26, 40},  {23, 40},  {22, 36},  {19, 41},  {13, 45},  {16, 40},
     {12, 38},  {8, 44},   {3, 43},   {-1, 37},  {-6, 36}},
    {{-6, 36}, {10, 37},  {11, 33},  {20, 31},  {32, 31},  {34, 28},  {39, 16},  {43, 12},  {51, 12}, {48, 5},
     {40, -3}, {40, -15}, {35, -24}, {32, -29}, {26, -34}, {20, -35}, {17, -29}, {12, -17}, {13, -6}, {9, -1},
     {9, 4},   {4, 6},    {-8, 4},   {-13, 8},  {-17, 15}, {-17, 21}, {-13, 28}, {-10, 31}},
    {{114, -22},
     {122, -18},
     {130, -12},
     {137, -12},
     {142, -11},
     {146, -19},
     {153, -26},
     {150, -37},
     {144, -38},
     {138, -35},
     {131, -31},
     {115, -34}},
    {{-55, 60}, {-43, 60}, {-22, 70}, {-20, 80}, {-35, 83}, {-60, 82}, {-72, 78}, {-55, 70}},
    {{-5, 50}, {1, 51}, {0, 53}, {-2, 56}, {-3, 59}, {-6, 58}, {-5, 55}, {-3, 53}, {-5, 52}},
    {{-10, 52}, {-6, 52}, {-6, 55}, {-8, 55}},
    {{130, 31}, {135, 34}, {140, 35}, {142, 40}, {141, 45}, {145, 44}, {140, 41}, {136, 37}, {132, 35}},
    {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}},
    {{95, 5}, {106, -6}, {100, -1}},
    {{109, 1}, {117, 7}, {119, 1}, {116, -4}, {110, -3}},
    {{131, -1}, {141, -3}, {150, -10}, {141, -9}, {135, -4}},
    {{167, -46}, {172, -40}, {175, -37}, {178, -38}, {174, -42}, {170, -46}},
    {{-180, -72},
     {-120, -73},
     {-60, -64},
     {0, -70},
     {60, -67},
     {120, -66},
     {180, -72},
     {180, -90},
     {-180, -90}},
};

// Plain longitude/latitude scaling: longitude -180 lands on the left edge, latitude 90 on the top
// edge. Longitude 0 and latitude 0 come out at the image centre, and longitude 90 at three
// quarters of the width.
QPointF project(double longitude, double latitude) {
    return {(longitude + 180.0) / 360.0 * kWorldMapSize.width(),
            (90.0 - latitude) / 180.0 * kWorldMapSize.height()};
}

void drawLand(QPainter& painter) {
    painter.setPen(QPen(QColor(24, 70, 24), 1));
    painter.setBrush(QColor(70, 140, 60));
    // Each coast is drawn as one closed polygon; drawPolygon joins the last point back to the
    // first. The last outline runs along the bottom edge down to latitude -90.
    for (const Coast& coast : kLand) {
        QPolygonF outline;
        for (const auto& [longitude, latitude] : coast)
            outline << project(longitude, latitude);
        painter.drawPolygon(outline);
    }
}

void drawNoLocationNote(QPainter& painter) {
    // The box is 242 by 26 pixels with its top-left corner at kNoLocationPlace. Shrinking it by
    // one pixel keeps the one-pixel outline inside those bounds.
    const QRect box(kNoLocationPlace, QSize(242, 26));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 225));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("The location of this server is unknown"));
}

// Drawn twice as big and reduced, so that the letters come out smooth.
void drawAddressLine(QPainter& painter, const QString& address) {
    if (address.isEmpty()) return;
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(18);
    // The image is 20 pixels wider than the width the address was shortened to. It is rendered at
    // twice that size in 18 point and halved, so the text ends up at about the 9 point size used
    // for shortening.
    const QSize lineSize(kAddressLineWidth + 20, 18);
    QImage big(lineSize * 2, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter bigPainter(&big);
        bigPainter.setRenderHint(QPainter::TextAntialiasing);
        bigPainter.setFont(font);
        bigPainter.setPen(Qt::yellow);
        bigPainter.drawText(big.rect(), Qt::AlignLeft | Qt::AlignVCenter, address);
    }
    const QImage line = big.scaled(lineSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The line sits 6 pixels from the left and 2 pixels above the map's bottom edge.
    painter.drawImage(QPoint(6, kWorldMapSize.height() - lineSize.height() - 2), line);
}

void drawMarker(QPainter& painter, QPoint topLeft) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::red);
    // The marker is a 9 by 9 circle whose top-left corner is the stored location.
    painter.drawEllipse(QRect(topLeft, QSize(9, 9)));
}

} // namespace

QImage DrawWorldMap(const QString& addressLine, bool noLocation) {
    QImage map(kWorldMapSize, QImage::Format_RGB32);
    map.fill(QColor(30, 60, 120));
    QPainter painter(&map);
    // Only the coastlines are drawn antialiased; the note box and the address line are painted
    // with antialiasing off.
    painter.setRenderHint(QPainter::Antialiasing);
    drawLand(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (noLocation) drawNoLocationNote(painter);
    drawAddressLine(painter, addressLine);
    return map;
}

WorldMap::WorldMap(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWorldMapSize);
    connect(&blinkTimer_, &QTimer::timeout, this, &WorldMap::blink);
}

void WorldMap::setPictureShown(bool shown) {
    pictureShown_ = shown;
    redraw();
}

void WorldMap::setAddressLine(const QString& address) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(9);
    // The address is cut to kAddressLineWidth as measured in bold 9 point Arial, the size the line
    // finally appears at.
    addressLine_ = ShortenToWidth(address, kAddressLineWidth, font);
    redraw();
}

void WorldMap::setLocation(QPoint location) {
    location_ = location;
    redraw();
}

QImage WorldMap::shownImage() const {
    // With the picture hidden, map_ is null and the widget shows a blank filled with the window
    // colour, with no marker.
    QImage shown = map_.isNull() ? QImage(kWorldMapSize, QImage::Format_RGB32) : map_;
    if (map_.isNull()) shown.fill(palette().window().color());
    if (blinkOn_ && !map_.isNull()) {
        // The marker is painted on a copy, so map_ itself always stays without a marker.
        QPainter painter(&shown);
        drawMarker(painter, location_);
    }
    return shown;
}

void WorldMap::redraw() {
    // Every setter comes through here. Each one rebuilds the whole picture and restarts the
    // blinking, so the marker starts hidden again after any change.
    map_ = pictureShown_ ? DrawWorldMap(addressLine_, IsNoLocation(location_.x(), location_.y())) : QImage();
    restartBlinking();
    update();
}

void WorldMap::restartBlinking() {
    blinkTimer_.stop();
    blinkOn_ = false;
    // kNoLocation has x -20, so MarkerShown fails for it and an unknown place gets no timer. The
    // same is true for any position at or left of the map's left edge.
    if (!pictureShown_ || !MarkerShown(location_.x())) return;
    blinkTimer_.start(kBlinkFirst);
}

void WorldMap::blink() {
    blinkOn_ = !blinkOn_;
    // The first tick comes kBlinkFirst after a restart; from then on the timer keeps the longer
    // kBlinkInterval.
    blinkTimer_.setInterval(kBlinkInterval);
    update();
}

void WorldMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, shownImage());
}

void WorldMap::mousePressEvent(QMouseEvent* event) {
    // Clicks do nothing unless editing is on, the picture is shown and the button is the left one.
    if (!editing_ || !pictureShown_ || event->button() != Qt::LeftButton) return;
    // A click at (100, 50) stores (96, 46). The 9 pixel marker drawn from there is centred near
    // the click.
    setLocation(LocationForClick(event->position().toPoint()));
    emit locationChosen(location_);
}

} // namespace cl
