/*
 * Draws every picture of the info window into freshly made images with QPainter. The world map
 * projects a fixed table of longitude/latitude outlines linearly through onMap, so latitudes 84
 * north to 62 south fill its whole height. MapWithMarker paints a marker or the no-location sign
 * onto a default-size map, at the position MapMarkerFor computed for that size. The overlay
 * pictures start from blank, so their unpainted pixels stay see-through. The functions share no
 * state and can be called in any order.
 */
#include "InfoPictures.h"

#include "collections/preview/ThumbnailRendering.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <initializer_list>
#include <utility>

namespace cl {

namespace {

using LonLat = std::pair<double, double>;

// Coastlines simplified to a few dozen points each (longitude, latitude in degrees).
const std::initializer_list<std::initializer_list<LonLat>> kLandMasses = {
    // North America
    {{-168, 66}, {-160, 71}, {-140, 70}, {-120, 72}, {-95, 72},  {-80, 74},  {-62, 67},  {-56, 52},
     {-66, 45},  {-70, 42},  {-76, 35},  {-81, 30},  {-81, 25},  {-90, 30},  {-97, 27},  {-97, 22},
     {-90, 21},  {-87, 15},  {-83, 10},  {-79, 8},   {-85, 12},  {-92, 15},  {-105, 20}, {-112, 29},
     {-117, 33}, {-124, 40}, {-124, 48}, {-132, 55}, {-145, 60}, {-158, 58}, {-165, 62}},
    // Greenland
    {{-73, 78}, {-60, 82}, {-30, 83}, {-20, 75}, {-40, 65}, {-50, 62}, {-55, 70}},
    // South America
    {{-79, 8},
     {-72, 12},
     {-60, 10},
     {-50, 0},
     {-35, -6},
     {-39, -15},
     {-48, -26},
     {-58, -35},
     {-65, -42},
     {-68, -52},
     {-72, -53},
     {-74, -45},
     {-72, -30},
     {-70, -18},
     {-76, -12},
     {-81, -5},
     {-80, 0}},
    // Europe and Asia
    {{-10, 36}, {-9, 43},  {-2, 44},  {-4, 48},  {5, 53},   {8, 57},   {5, 62},   {14, 69},  {28, 71},
     {40, 67},  {60, 69},  {80, 73},  {105, 78}, {140, 72}, {160, 70}, {180, 68}, {180, 62}, {163, 58},
     {155, 50}, {142, 46}, {135, 35}, {127, 35}, {122, 30}, {120, 22}, {108, 21}, {105, 9},  {100, 13},
     {98, 8},   {92, 21},  {80, 15},  {77, 8},   {72, 20},  {66, 25},  {57, 25},  {50, 30},  {48, 29},
     {57, 22},  {52, 16},  {43, 12},  {40, 16},  {34, 28},  {35, 36},  {28, 36},  {26, 40},  {22, 37},
     {18, 40},  {12, 44},  {15, 38},  {8, 44},   {3, 43},   {-5, 36}},
    // Africa
    {{-17, 21}, {-17, 14}, {-12, 7},  {-8, 4},   {5, 5},    {9, 4},    {10, -2}, {13, -10}, {12, -17},
     {15, -27}, {18, -34}, {26, -34}, {33, -27}, {35, -20}, {40, -15}, {41, -2}, {51, 11},  {43, 12},
     {38, 18},  {34, 28},  {32, 31},  {20, 32},  {10, 37},  {-1, 35},  {-6, 35}, {-10, 30}},
    // Australia, islands
    {{114, -22},
     {122, -18},
     {130, -12},
     {137, -12},
     {142, -11},
     {146, -19},
     {153, -26},
     {150, -37},
     {140, -38},
     {131, -31},
     {115, -34}},
    {{-6, 50}, {1, 51}, {0, 53}, {-3, 56}, {-5, 58}, {-6, 55}},
    {{130, 31},
     {135, 34},
     {141, 36},
     {142, 41},
     {140, 44},
     {145, 44},
     {141, 41},
     {140, 38},
     {136, 36},
     {132, 34}},
    {{95, 5}, {106, -6}, {115, -8}, {120, -9}, {110, -3}, {104, 0}},
    {{109, 2}, {118, 7}, {119, 0}, {116, -4}, {110, -2}},
    {{44, -25}, {48, -25}, {50, -16}, {49, -12}, {44, -17}},
    {{172, -35}, {178, -38}, {174, -41}, {167, -46}, {170, -46}},
};

// The map shows latitudes from 84 north to 62 south.
constexpr double kNorth = 84, kSouth = -62;

// Equirectangular projection with y growing southward. On the 363 x 152 map, (0, 0) lands at x =
// 180 / 360 * 363 = 181.5 and y = 84 / 146 * 152 ≈ 87.5. Nothing is clipped, so a latitude north
// of 84 would give a negative y.
QPointF onMap(LonLat p, QSize size) {
    return {(p.first + 180.0) / 360.0 * size.width(),
            (kNorth - p.second) / (kNorth - kSouth) * size.height()};
}

// A new QImage holds undefined pixels, so without the fill the corners around the drawn shapes
// would show garbage.
QImage blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// Without a picture, the strip is plain black at kBannerStripSize; RGB32 is enough because nothing
// in it is transparent. Otherwise the banner canvas is rescaled rather than the picture itself.
QImage BannerStrip(const QImage& picture, bool smartFill) {
    if (picture.isNull()) {
        QImage black(kBannerStripSize, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return filteredRescale(bannerCanvas(picture, smartFill), kBannerStripSize, ScaleFilter::Lanczos3);
}

// One drawing per kind on a transparent 32 x 32 image. Web is a circle crossed by a narrower
// ellipse and two centre lines. Mail is a rectangle with a V across its top. Mp3 is two filled
// ovals with upright stems joined by a slanted line.
QPixmap KindIcon(CardlinkerKind kind) {
    QImage icon = blank({32, 32});
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case CardlinkerKind::Web:
        p.setPen(QPen(QColor(0x1F, 0x5F, 0xA8), 2));
        p.setBrush(QColor(0xCF, 0xE4, 0xF8));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        // Clears the fill so the inner ellipse draws only as an outline and does not paint over
        // the middle of the filled circle.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(10, 3, 12, 26));
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        break;
    case CardlinkerKind::Mail:
        p.setPen(QPen(QColor(0x8A, 0x66, 0x10), 2));
        p.setBrush(QColor(0xF8, 0xE7, 0xA8));
        p.drawRect(QRectF(3, 8, 26, 17));
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 18), QPointF(29, 8)}));
        break;
    case CardlinkerKind::Mp3:
        p.setPen(QPen(QColor(0x7A, 0x2B, 0x8C), 2.5));
        p.setBrush(QColor(0x7A, 0x2B, 0x8C));
        p.drawEllipse(QRectF(5, 21, 8, 6));
        p.drawEllipse(QRectF(19, 18, 8, 6));
        p.drawLine(QPointF(12.5, 24), QPointF(12.5, 6));
        p.drawLine(QPointF(26.5, 21), QPointF(26.5, 3));
        p.drawLine(QPointF(12.5, 6), QPointF(26.5, 3));
        break;
    }
    return QPixmap::fromImage(icon);
}

// Sea first, then the grid, then land, so the land covers grid lines where they overlap. Meridians
// run every 30 degrees from -150 to 150 (11 lines; the ±180 edges lie on the image border).
// Parallels run every 20 degrees from -60 to 80 (8 lines). All of them go through onMap, so they
// stay aligned with the coastlines at any size.
QImage WorldMap(QSize size) {
    QImage map(size, QImage::Format_RGB32);
    map.fill(QColor(0x2C, 0x5C, 0x8C)); // sea
    QPainter p(&map);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x55, 0x88, 0xB8), 0.5));
    for (int lon = -150; lon < 180; lon += 30)
        p.drawLine(onMap({lon, kNorth}, size), onMap({lon, kSouth}, size));
    for (int lat = -60; lat <= 80; lat += 20)
        p.drawLine(onMap({-180, lat}, size), onMap({180, lat}, size));
    p.setPen(QPen(QColor(0x3E, 0x6B, 0x2E), 1));
    p.setBrush(QColor(0x8C, 0xB8, 0x5A)); // land
    for (const auto& coast : kLandMasses) {
        QPolygonF outline;
        for (const LonLat& point : coast)
            outline << onMap(point, size);
        p.drawPolygon(outline);
    }
    return map;
}

// The 8-pixel circle starts half a pixel in, so the antialiased 1-pixel pen stays inside the 9 x 9
// image. The two looks differ in both outline and fill colour.
QImage MarkerPicture(bool firstLook) {
    QImage marker = blank({9, 9});
    QPainter p(&marker);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(firstLook ? QColor(Qt::white) : QColor(0x80, 0, 0), 1));
    p.setBrush(firstLook ? QColor(0xE8, 0x20, 0x20) : QColor(0xFF, 0xE0, 0x40));
    p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
    return marker;
}

// A 120 x 16 dark plate at alpha 150 of 255 with the text centred in white. The size is set in
// pixels, so the text does not change with screen resolution.
QImage NoLocationPicture() {
    QImage sign = blank({120, 16});
    QPainter p(&sign);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(QRectF(0, 0, 120, 16), 4, 4);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QRect(0, 0, 120, 16), Qt::AlignCenter, QStringLiteral("Location not known"));
    return sign;
}

// Always uses the default-size map, because marker positions are computed for kWorldMapSize.
// marker.at is the picture's top-left corner, not its centre: at (75, 30) the marker covers x
// 75..83. A known marker that does not blink is not drawn at all.
QImage MapWithMarker(const MapMarker& marker, bool firstLook) {
    QImage map = WorldMap();
    QPainter p(&map);
    if (!marker.known)
        p.drawImage(marker.at, NoLocationPicture());
    else if (marker.blinks)
        p.drawImage(marker.at, MarkerPicture(firstLook));
    return map;
}

// The band is as wide as the default map and shades from the map's sea colour to its land colour.
// The title is inset 8 pixels and centred vertically.
QPixmap GeographicHeading() {
    QImage heading = blank({363, 22});
    QPainter p(&heading);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 363, 0);
    shade.setColorAt(0, QColor(0x2C, 0x5C, 0x8C));
    shade.setColorAt(1, QColor(0x8C, 0xB8, 0x5A));
    p.fillRect(heading.rect(), shade);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(heading.rect().adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Geographic Location"));
    return QPixmap::fromImage(heading);
}

} // namespace cl
