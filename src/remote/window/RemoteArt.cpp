/*
 * Paints the remote's artwork in code. RemoteOutline turns a rounded rectangle at kRemoteSize into
 * a window mask region. RemoteButtonPicture fills a 24 by 24 opaque image with a per-button or
 * shared plain background and draws that button's glyph antialiased on it. ChannelButtonPicture
 * draws a numbered 20 by 16 button on a transparent image, and paintRemoteDialogBackground fills
 * dialogs with a vertical gradient. ButtonBackground reads the background back from a spot near
 * the top-right corner.
 */
#include "remote/window/RemoteArt.h"

#include "remote/window/RemotePlacement.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>

namespace cl {

namespace {

// The glyph coordinates below are laid out for this side, with 12 as the centre.
constexpr int kButtonSide = 24;

QColor coloredBackground(RemoteButton button) {
    switch (button) {
    case RemoteButton::StartAutoSurf:
        return QColor(0x2E, 0x9E, 0x4F);
    case RemoteButton::StopAutoSurf:
        return QColor(0xC8, 0x37, 0x2D);
    case RemoteButton::Hide:
        return QColor(0x2F, 0x6F, 0xB8);
    case RemoteButton::Show:
        return QColor(0x1E, 0x9A, 0x9A);
    case RemoteButton::Capture:
        return QColor(0xE0, 0x8A, 0x1E);
    case RemoteButton::ScreenSaver:
        return QColor(0x7B, 0x4F, 0xB5);
    case RemoteButton::Quit:
        // Quit and any value outside the listed cases share the colour after the switch.
        break;
    }
    return QColor(0x8E, 0x1F, 0x2B);
}

void drawGlyph(QPainter& p, RemoteButton button, const QColor& ink) {
    // Every glyph uses a 2-pixel pen with round ends; filled shapes set the brush in their own
    // case.
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (button) {
    case RemoteButton::StartAutoSurf:
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(9, 6), QPointF(18, 12), QPointF(9, 18)}));
        break;
    case RemoteButton::StopAutoSurf:
        p.setBrush(ink);
        p.drawRect(QRectF(7.5, 7.5, 9, 9));
        break;
    case RemoteButton::Hide: // a window going down into the tray
        p.drawRect(QRectF(6, 5, 12, 8));
        p.drawLine(QPointF(12, 15), QPointF(12, 20));
        p.drawLine(QPointF(9, 17.5), QPointF(12, 20));
        p.drawLine(QPointF(15, 17.5), QPointF(12, 20));
        break;
    case RemoteButton::Show: // a window coming up
        p.drawRect(QRectF(6, 11, 12, 8));
        p.drawLine(QPointF(12, 9), QPointF(12, 4));
        p.drawLine(QPointF(9, 6.5), QPointF(12, 4));
        p.drawLine(QPointF(15, 6.5), QPointF(12, 4));
        break;
    case RemoteButton::Capture: // the corners of a frame around a dot
        for (const QPointF& c : {QPointF(6, 6), QPointF(18, 6), QPointF(18, 18), QPointF(6, 18)}) {
            // Each corner gets two 4-pixel strokes pointing inward: (6, 6) draws toward (10, 6)
            // and (6, 10), and (18, 18) toward (14, 18) and (18, 14).
            const double dx = c.x() < 12 ? 4 : -4, dy = c.y() < 12 ? 4 : -4;
            p.drawLine(c, c + QPointF(dx, 0));
            p.drawLine(c, c + QPointF(0, dy));
        }
        p.setBrush(ink);
        p.drawEllipse(QPointF(12, 12), 2, 2);
        break;
    case RemoteButton::ScreenSaver: { // a crescent moon
        QPainterPath moon;
        moon.addEllipse(QPointF(12, 12), 7, 7);
        QPainterPath bite;
        bite.addEllipse(QPointF(15.5, 9.5), 6, 6);
        // Only the filled difference of the two circles is drawn, with no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(moon.subtracted(bite));
        break;
    }
    case RemoteButton::Quit: // the power sign
        // Qt angles are in sixteenths of a degree. The arc starts at 120 degrees and runs 300,
        // ending at 60, which leaves its gap at the top where the vertical stroke stands.
        p.drawArc(QRectF(6, 6, 12, 12), 120 * 16, 300 * 16);
        p.drawLine(QPointF(12, 4), QPointF(12, 11));
        break;
    }
}

} // namespace

QRegion RemoteOutline() {
    QBitmap mask(kRemoteSize);
    // Pixels left at color0 fall outside the region; pixels painted color1 fall inside.
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    QPainterPath body;
    body.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(kRemoteSize)), 30, 30);
    p.drawPath(body);
    // The painter must finish with the bitmap before the bitmap becomes a region.
    p.end();
    return QRegion(mask);
}

QImage RemoteButtonPicture(RemoteButton button, bool colored) {
    // RGB32 has no alpha, so the whole square is opaque background.
    QImage picture(kButtonSide, kButtonSide, QImage::Format_RGB32);
    const QColor background = colored ? coloredBackground(button) : QColor(0xD9, 0xDD, 0xE3);
    picture.fill(background);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    drawGlyph(p, button, colored ? QColor(Qt::white) : QColor(0x2B, 0x31, 0x3A));
    return picture;
}

QColor ButtonBackground(const QImage& picture) {
    // A picture smaller than 3 by 2 has no such pixel and gives an invalid colour.
    if (picture.width() < 3 || picture.height() < 2) return {};
    // For a 24-wide button this is pixel (21, 1). No glyph stroke reaches past x 19 or above y 4
    // there, so it holds the fill colour.
    return picture.pixelColor(picture.width() - 3, 1);
}

QImage ChannelButtonPicture(int number) {
    QImage picture(20, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 16);
    face.setColorAt(0, QColor(0xF2, 0xF4, 0xF7));
    face.setColorAt(1, QColor(0xA8, 0xB0, 0xBC));
    p.setPen(QPen(QColor(0x3A, 0x40, 0x4A), 1));
    p.setBrush(face);
    // The half-pixel offset puts the 1-pixel outline on whole pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 15), 5, 5);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x22, 0x26, 0x2E));
    p.drawText(QRect(0, 0, 20, 16), Qt::AlignCenter, QString::number(number));
    return picture;
}

void paintRemoteDialogBackground(QPainter& painter, const QRect& area) {
    // The gradient runs from the area's top edge to its bottom edge.
    QLinearGradient background(area.topLeft(), area.bottomLeft());
    background.setColorAt(0, QColor(0xE9, 0xEF, 0xF6));
    background.setColorAt(1, QColor(0xB9, 0xC8, 0xDA));
    painter.fillRect(area, background);
}

} // namespace cl
