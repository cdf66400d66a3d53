// Draws the hub's pictures: the built-in background panel, the logo strip, the button sprite sheet
// and the About picture. Everything is drawn here from shapes and text; nothing is loaded.
#include "browser/window/SpriteSheet.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

using cl::Look;
using cl::Sprite;

namespace {

// Shared by the logo strip and the About picture, so both pictures keep the same navy.
const QColor kNavy(0x1B, 0x33, 0x5E);
// The teal closes the logo gradient and tints the About picture's glow rings.
const QColor kTeal(0x1F, 0x8A, 0x8A);
const QColor kSteel(0x5C, 0x6B, 0x80);

// Sizes are given in pixels rather than points, so the text keeps the same pixel height whatever
// screen resolution the tool runs under; the bold flag is used for titles and button captions.
QFont sans(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A repeatable speckle, so that every build draws the same picture.
struct Speckle {
    // The fixed seed makes every run produce the same sequence, and so the same panel, on every
    // build.
    quint32 state = 12345;
    // One linear congruential step per call, returning a value in 0..range-1; range must be
    // positive, since zero would divide by zero. Bits 16 and up are used because the low bits of
    // this step repeat with short periods.
    int next(int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<quint32>(range));
    }
};

// Brushed metal: a cool vertical gradient crossed by faint horizontal streaks.
QImage panel() {
    // The panel is 602 by 292 pixels; the rivet positions below are placed to match this size.
    QImage image(602, 292, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient metal(0, 0, 0, image.height());
    metal.setColorAt(0, QColor(0x8E, 0x9A, 0xAB));
    metal.setColorAt(0.5, QColor(0x6F, 0x7C, 0x8F));
    metal.setColorAt(1, QColor(0x55, 0x61, 0x73));
    p.fillRect(image.rect(), metal);
    Speckle speckle;
    // Each streak takes four or five calls to next() (the dark-pen branch takes an extra one), so
    // changing the order or number of calls changes every streak after it.
    for (int i = 0; i < 900; ++i) {
        const int y = speckle.next(image.height());
        const int x = speckle.next(image.width());
        const int length = 20 + speckle.next(120);
        // A streak is a white line with alpha 10 to 27; in about half the cases the pen is
        // replaced by black with alpha 10 to 23.
        p.setPen(QColor(255, 255, 255, 10 + speckle.next(18)));
        if (speckle.next(2) == 0) p.setPen(QColor(0, 0, 0, 10 + speckle.next(14)));
        p.drawLine(x, y, x + length, y);
    }
    // Rivets in the corners.
    for (const QPoint c : {QPoint(8, 8), QPoint(593, 8), QPoint(8, 283), QPoint(593, 283)}) {
        // Each rivet sits 8 pixels in from its corners (602 - 1 - 8 = 593, 292 - 1 - 8 = 283); the
        // gradient centre is moved one pixel up and left so the highlight falls on the upper left.
        QRadialGradient rivet(c - QPoint(1, 1), 4);
        rivet.setColorAt(0, QColor(0xE8, 0xEC, 0xF2));
        rivet.setColorAt(1, QColor(0x44, 0x4C, 0x58));
        // Antialiasing is switched on only after the streaks, so the streaks stay crisp one-pixel
        // lines while the rivets are smoothed.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(rivet);
        p.drawEllipse(c, 3, 3);
    }
    return image;
}

// The program's emblem: a tilted card with a chain link across its corner.
void drawEmblem(QPainter& p, const QRectF& box) {
    // save and restore keep the caller's transform, pen, brush and render hints intact after the
    // emblem.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.center());
    // The emblem is designed in units where the box is 40 high: the logo box of height 40 gives s
    // = 1, and the About box of height 76 gives s = 1.9.
    const double s = box.height() / 40.0;
    p.scale(s, s);
    // The card is tilted 12 degrees; rotating back by the same amount before the links keeps the
    // chain level.
    p.rotate(-12);
    QLinearGradient card(-16, -11, 16, 11);
    card.setColorAt(0, QColor(0xFF, 0xD8, 0x6B));
    card.setColorAt(1, QColor(0xF0, 0x8A, 0x24));
    p.setPen(QPen(QColor(0x5A, 0x33, 0x10), 1.2));
    p.setBrush(card);
    p.drawRoundedRect(QRectF(-16, -11, 32, 22), 3, 3);
    p.setPen(QPen(QColor(0x5A, 0x33, 0x10, 150), 1.4));
    // Three text lines of shrinking length, all starting at x = -11: they end at x = 4, 1 and -2.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(-11, -4 + 4 * i), QPointF(4 - 3 * i, -4 + 4 * i));
    p.rotate(12);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF4, 0xF7, 0xFB), 3.2));
    // The two links overlap by 6 units across and 2 down, so they look hooked into each other.
    p.drawRoundedRect(QRectF(6, 2, 14, 8), 4, 4);
    p.drawRoundedRect(QRectF(14, 8, 14, 8), 4, 4);
    p.restore();
}

QImage logo() {
    QImage image(602, 53, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient strip(0, 0, image.width(), 0);
    strip.setColorAt(0, kNavy);
    strip.setColorAt(0.65, QColor(0x27, 0x5C, 0x8C));
    strip.setColorAt(1, kTeal);
    p.fillRect(image.rect(), strip);
    // A two-pixel shadow along the bottom and a one-pixel highlight along the top give the strip
    // some depth.
    p.fillRect(QRect(0, 51, image.width(), 2), QColor(0, 0, 0, 90));
    p.fillRect(QRect(0, 0, image.width(), 1), QColor(255, 255, 255, 60));
    // The emblem box is 40 high, so it draws at scale 1 and fits inside the 53-pixel strip.
    drawEmblem(p, QRectF(12, 6, 52, 40));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::white);
    p.setFont(sans(28, true));
    p.drawText(QRect(72, 0, 260, 53), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Cardlinker"));
    p.setFont(sans(12));
    p.setPen(QColor(0xD6, 0xE6, 0xF5));
    // Both tagline rows are right-aligned in the same 258-pixel column so they end flush at x =
    // 588.
    p.drawText(QRect(330, 8, 258, 18), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("graphic bookmarks"));
    p.drawText(QRect(330, 26, 258, 18), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("www.bramblewick.example"));
    return image;
}

QImage about() {
    QImage image(400, 250, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, kNavy);
    sky.setColorAt(1, QColor(0x0E, 0x1A, 0x30));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    // Six translucent ellipses stacked from large to small: alpha climbs from 22 to 52 while radii
    // shrink from 120 by 70 to 40 by 25 and the centre drifts left and down, giving a glow that
    // brightens towards its core.
    for (int i = 0; i < 6; ++i) {
        p.setBrush(QColor(0x1F, 0x8A, 0x8A, 22 + 6 * i));
        p.drawEllipse(QPointF(330 - 14 * i, 40 + 6 * i), 120 - 16 * i, 70 - 9 * i);
    }
    // A 76-high box scales the emblem by 1.9.
    drawEmblem(p, QRectF(24, 20, 100, 76));
    p.setPen(Qt::white);
    p.setFont(sans(34, true));
    p.drawText(QRect(140, 24, 250, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cardlinker"));
    p.setFont(sans(13));
    p.setPen(QColor(0xC8, 0xDA, 0xEE));
    p.drawText(QRect(142, 66, 250, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("graphic bookmarks for the desktop"));
    p.drawText(QRect(142, 86, 250, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("made by Bramblewick"));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // A faint rule that separates the title area from the lower part of the picture.
    p.drawLine(20, 118, 380, 118);
    return image;
}

// --- sprites ---

// A button without content shows its symbol faded, so that the available ones stand out.
QColor lookColour(QColor colour, Look look) {
    // Empty buttons get the symbol's grey value at alpha 110, so the symbol looks both colourless
    // and faded.
    if (look == Look::Empty) {
        const int grey = qGray(colour.rgb());
        return QColor(grey, grey, grey, 110);
    }
    // Hot raises the colour's lightness by 35 percent; Available keeps it unchanged.
    return look == Look::Hot ? colour.lighter(135) : colour;
}

// A bevelled button face; the symbol goes on top.
void drawButtonBase(QPainter& p, const QRectF& r, Look look) {
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    // Hot is the brightest face, Empty the darkest, Available in between.
    const QColor top = look == Look::Hot     ? QColor(0xF2, 0xF6, 0xFB)
                       : look == Look::Empty ? QColor(0xA9, 0xB0, 0xBA)
                                             : QColor(0xD5, 0xDC, 0xE6);
    const QColor bottom = look == Look::Hot     ? QColor(0xB5, 0xC9, 0xE0)
                          : look == Look::Empty ? QColor(0x86, 0x8E, 0x99)
                                                : QColor(0x92, 0x9E, 0xAF);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0x2E, 0x36, 0x42), 1));
    p.setBrush(face);
    // Shrinking by half a pixel puts the one-pixel outline on pixel centres, so it stays sharp and
    // within the cell.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    p.drawLine(r.topLeft() + QPointF(3, 1.5), r.topRight() + QPointF(-3, 1.5));
}

void drawKey(QPainter& p, const QRectF& r, const QColor& c) {
    // All key measures are in tenths of the box height; for a 20-pixel box u is 2, the ring radius
    // 4.8 and the pen about 2.1.
    const double u = r.height() / 10;
    p.setPen(QPen(c, 1.6 * u / 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.3, r.center().y()), 2.4 * u, 2.4 * u);
    const double y = r.center().y();
    // The shaft starts at the ring's right edge and runs to one unit short of the right side; the
    // two teeth hang down from it.
    p.drawLine(QPointF(r.left() + r.width() * 0.3 + 2.4 * u, y), QPointF(r.right() - u, y));
    p.drawLine(QPointF(r.right() - 1.5 * u, y), QPointF(r.right() - 1.5 * u, y + 2 * u));
    p.drawLine(QPointF(r.right() - 3.5 * u, y), QPointF(r.right() - 3.5 * u, y + 1.6 * u));
}

void drawClip(QPainter& p, const QRectF& r, const QColor& c) {
    QPainterPath clip;
    // The clip spans the middle half of the box: x is one quarter-width left of centre and the
    // path stays between x and x + 2w.
    const double w = r.width() / 4;
    const double x = r.center().x() - w;
    clip.moveTo(x + 2 * w, r.top() + r.height() * 0.35);
    clip.lineTo(x + 2 * w, r.bottom() - w);
    // Qt measures arc angles counter-clockwise, so a sweep of -180 from 0 degrees curves down
    // round the bottom to the left leg.
    clip.arcTo(QRectF(x, r.bottom() - 2 * w, 2 * w, 2 * w), 0, -180);
    clip.lineTo(x, r.top() + w);
    // This smaller arc, 1.5w wide, turns over the top from the left leg to the inner leg.
    clip.arcTo(QRectF(x, r.top(), 1.5 * w, 1.5 * w), 180, -180);
    clip.lineTo(x + 1.5 * w, r.bottom() - 1.6 * w);
    p.setPen(QPen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

void drawPadlock(QPainter& p, const QRectF& r, const QColor& body, bool crossed) {
    // The body covers 60 percent of the width and the band from 45 to 90 percent of the height.
    const QRectF box(r.left() + r.width() * 0.2, r.top() + r.height() * 0.45, r.width() * 0.6,
                     r.height() * 0.45);
    p.setPen(QPen(body.darker(160), 1.6));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree, so 0 to 180 * 16 is the upper half-ellipse;
    // it is drawn before the body so the body hides its lower part.
    p.drawArc(QRectF(box.left() + box.width() * 0.18, r.top() + r.height() * 0.12, box.width() * 0.64,
                     box.height() * 1.2),
              0, 180 * 16);
    p.setPen(QPen(body.darker(170), 1));
    p.setBrush(body);
    p.drawRoundedRect(box, 1.5, 1.5);
    // Only the inactive state adds the red cross, inset 3 pixels from each corner.
    if (!crossed) return;
    p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 2));
    p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
    p.drawLine(r.topRight() + QPointF(-3, 3), r.bottomLeft() + QPointF(3, -3));
}

void drawNote(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(QPen(c, 1.5));
    p.setBrush(c);
    const double h = r.height();
    // The second head sits higher than the first, so the beam joining the stems slopes upwards.
    const QPointF a(r.left() + r.width() * 0.32, r.bottom() - h * 0.22);
    const QPointF b(r.left() + r.width() * 0.75, r.bottom() - h * 0.32);
    p.drawEllipse(a, h * 0.14, h * 0.1);
    p.drawEllipse(b, h * 0.14, h * 0.1);
    p.drawLine(a + QPointF(h * 0.13, 0), QPointF(a.x() + h * 0.13, r.top() + h * 0.22));
    p.drawLine(b + QPointF(h * 0.13, 0), QPointF(b.x() + h * 0.13, r.top() + h * 0.12));
    p.drawLine(QPointF(a.x() + h * 0.13, r.top() + h * 0.22), QPointF(b.x() + h * 0.13, r.top() + h * 0.12));
}

void drawGlobe(QPainter& p, const QRectF& r, const QColor& c) {
    const QRectF g = r.adjusted(3, 3, -3, -3);
    QRadialGradient sea(g.center() - QPointF(2, 2), g.width() / 1.5);
    sea.setColorAt(0, c.lighter(160));
    sea.setColorAt(1, c);
    p.setPen(QPen(c.darker(170), 1));
    p.setBrush(sea);
    p.drawEllipse(g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.9));
    // The inner ellipse is narrowed by 28 percent of the width on each side to draw a meridian.
    p.drawEllipse(g.adjusted(g.width() * 0.28, 0, -g.width() * 0.28, 0));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
}

void drawLed(QPainter& p, const QRectF& r, const QColor& c) {
    const QRectF led = r.adjusted(4, 4, -4, -4);
    // Like the rivets, the gradient centre is moved up and left to put the shine on the upper
    // left.
    QRadialGradient glow(led.center() - QPointF(2, 2), led.width() / 1.4);
    glow.setColorAt(0, c.lighter(170));
    glow.setColorAt(1, c.darker(130));
    p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1.2));
    p.setBrush(glow);
    p.drawEllipse(led);
}

void drawTriangle(QPainter& p, const QRectF& r, const QColor& c, bool pointsRight) {
    // The triangle is half the box height tall and 1.05 times that wide; for a 20-pixel box it
    // reaches 5 pixels back from the centre and 5.5 forward.
    const double h = r.height() * 0.5;
    const QPointF m = r.center();
    QPolygonF t;
    if (pointsRight)
        t << QPointF(m.x() - h * 0.5, m.y() - h / 2) << QPointF(m.x() + h * 0.55, m.y())
          << QPointF(m.x() - h * 0.5, m.y() + h / 2);
    else
        t << QPointF(m.x() + h * 0.5, m.y() - h / 2) << QPointF(m.x() - h * 0.55, m.y())
          << QPointF(m.x() + h * 0.5, m.y() + h / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(t);
}

void drawLines(QPainter& p, const QRectF& r, const QColor& c) {
    const QRectF page = r.adjusted(r.width() * 0.25, 3, -r.width() * 0.25, -3);
    p.setPen(QPen(c.darker(160), 1));
    // The page takes the symbol colour's alpha, so an Empty look fades the page as well as the
    // lines.
    p.setBrush(QColor(0xFB, 0xFB, 0xF6, c.alpha()));
    p.drawRect(page);
    p.setPen(QPen(c, 1));
    // Lines every 2.5 pixels from 3 below the page top, stopping while still clear of the bottom
    // edge.
    for (double y = page.top() + 3; y < page.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(page.left() + 2, y), QPointF(page.right() - 2, y));
}

void drawBubble(QPainter& p, const QRectF& r, const QColor& c) {
    // Seven pixels are taken off the bottom to leave room for the tail, which reaches 4 below the
    // bubble.
    const QRectF b = r.adjusted(3, 4, -3, -7);
    QPainterPath bubble;
    bubble.addRoundedRect(b, 3, 3);
    QPolygonF tail;
    tail << QPointF(b.left() + 4, b.bottom() - 1) << QPointF(b.left() + 4, b.bottom() + 4)
         << QPointF(b.left() + 9, b.bottom() - 1);
    bubble.addPolygon(tail);
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    // simplified merges the tail with the bubble so the outline is drawn round the joined shape,
    // without a seam between them.
    p.drawPath(bubble.simplified());
}

void drawChain(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    // Each link is 45 percent of the width; the second is placed against the right side and lower,
    // so the two overlap in the middle.
    const double w = r.width() * 0.45, h = r.height() * 0.3;
    p.drawRoundedRect(QRectF(r.left() + 2, r.center().y() - h, w, h * 1.2), h / 2, h / 2);
    p.drawRoundedRect(QRectF(r.right() - 2 - w, r.center().y() - h * 0.2, w, h * 1.2), h / 2, h / 2);
}

void drawRemote(QPainter& p, const QRectF& r, const QColor& c) {
    const QRectF body = r.adjusted(6, 5, -6, -5);
    p.setPen(QPen(QColor(0x1A, 0x1E, 0x24), 1));
    p.setBrush(QColor(0x3A, 0x42, 0x4E));
    p.drawRoundedRect(body, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(body.center().x(), body.top() + 7), 3, 3);
    // A keypad of two columns by four rows in fixed pixel steps below the round top button.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(body.left() + 4 + col * 7, body.top() + 15 + row * 6, 4, 3));
}

void drawEnvelope(QPainter& p, const QRectF& r, const QColor& c) {
    const QRectF e = r.adjusted(6, 5, -6, -5);
    p.setPen(QPen(c.darker(170), 1));
    p.setBrush(QColor(0xFB, 0xFB, 0xF6, c.alpha()));
    p.drawRect(e);
    p.setPen(QPen(c, 1.2));
    // Both flap lines meet one pixel below the centre.
    p.drawLine(e.topLeft(), QPointF(e.center().x(), e.center().y() + 1));
    p.drawLine(e.topRight(), QPointF(e.center().x(), e.center().y() + 1));
}

void drawText(QPainter& p, const QRectF& r, const QColor& c, const QString& text, int pixelSize) {
    p.setPen(c);
    p.setFont(sans(pixelSize, true));
    p.drawText(r, Qt::AlignCenter, text);
}

// Any sprite not listed, such as the navigation and editor buttons, gets the dark default symbol
// colour.
QColor symbolColour(Sprite sprite) {
    switch (sprite) {
    case Sprite::PasswordButton:
        return QColor(0xB0, 0x7A, 0x10);
    case Sprite::AttachmentsButton:
        return QColor(0x33, 0x44, 0x66);
    case Sprite::InformationButton:
        return QColor(0x1C, 0x5F, 0xB5);
    case Sprite::DescriptionButton:
        return QColor(0x55, 0x66, 0x88);
    case Sprite::CommentsButton:
        return QColor(0xF2, 0xC1, 0x3A);
    case Sprite::LinkPageButton:
        return QColor(0x1F, 0x8A, 0x8A);
    case Sprite::RemoteButton:
        return QColor(0xE0, 0x40, 0x30);
    case Sprite::Mp3Button:
        return QColor(0x6A, 0x2C, 0x9C);
    case Sprite::AutoSurfStop:
        return QColor(0xC0, 0x28, 0x28);
    case Sprite::AutoSurfPlay:
        return QColor(0x1E, 0x8E, 0x3E);
    default:
        return QColor(0x22, 0x2B, 0x38);
    }
}

bool isIndicator(Sprite sprite) {
    // Depends on the order of the Sprite enum: every value from KindWww on is treated as an
    // indicator.
    return static_cast<int>(sprite) >= static_cast<int>(Sprite::KindWww);
}

// Indicators ignore the look, so all three of their cells come out the same; a sprite with no case
// here gets only the dark plate.
void drawIndicator(QPainter& p, Sprite sprite, const QRectF& r) {
    p.setPen(QPen(QColor(0x20, 0x26, 0x30), 1));
    p.setBrush(QColor(0x2A, 0x32, 0x3E));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    switch (sprite) {
    case Sprite::KindWww:
        drawGlobe(p, r, QColor(0x2A, 0x7F, 0xD4));
        break;
    case Sprite::KindMail:
        drawText(p, r, QColor(0xFF, 0xD0, 0x50), QStringLiteral("@"), 15);
        break;
    case Sprite::KindMp3:
        drawNote(p, r.adjusted(2, 2, -2, -2), QColor(0xC0, 0x90, 0xF0));
        break;
    case Sprite::PasswordDefined:
        drawPadlock(p, r, QColor(0x3C, 0xB0, 0x4C), false);
        break;
    case Sprite::PasswordNone:
        drawPadlock(p, r, QColor(0x8A, 0x92, 0x9C), false);
        break;
    case Sprite::PasswordInactive:
        drawPadlock(p, r, QColor(0x8A, 0x92, 0x9C), true);
        break;
    case Sprite::AttachmentsPresent:
        drawClip(p, r.adjusted(3, 2, -3, -2), QColor(0xF0, 0xF4, 0xFA));
        break;
    case Sprite::AttachmentsAbsent:
        drawClip(p, r.adjusted(3, 2, -3, -2), QColor(0x5A, 0x62, 0x6E));
        break;
    case Sprite::Connected:
        drawLed(p, r, QColor(0x30, 0xE0, 0x50));
        break;
    case Sprite::NotConnected:
        drawLed(p, r, QColor(0x70, 0x18, 0x18));
        break;
    case Sprite::RemoteChannel:
        drawLed(p, r.adjusted(-2, -2, 2, 2), QColor(0xF0, 0xA0, 0x20));
        break;
    default:
        break;
    }
}

void drawButtonSymbol(QPainter& p, Sprite sprite, const QRectF& r, Look look) {
    // The base colour comes from symbolColour and is then faded or brightened for the look.
    const QColor c = lookColour(symbolColour(sprite), look);
    switch (sprite) {
    case Sprite::PasswordButton:
        drawKey(p, r.adjusted(4, 3, -3, -3), c);
        break;
    case Sprite::AttachmentsButton:
        drawClip(p, r.adjusted(6, 2, -6, -2), c);
        break;
    case Sprite::InformationButton:
        drawText(p, r, c, QStringLiteral("i"), 15);
        break;
    case Sprite::DescriptionButton:
        drawLines(p, r, c);
        break;
    case Sprite::CommentsButton:
        drawBubble(p, r, c);
        break;
    case Sprite::LinkPageButton:
        drawChain(p, r, c);
        break;
    case Sprite::RemoteButton:
        drawRemote(p, r, c);
        break;
    case Sprite::Mp3Button:
        drawNote(p, r.adjusted(3, 2, -3, -2), c);
        break;
    case Sprite::TickerSwitch:
        // The rectangle is stretched 2 pixels up and down, so this triangle comes out larger than
        // the auto-surf one.
        drawTriangle(p, r.adjusted(0, -2, 0, 2), c, true);
        break;
    case Sprite::RespondButton:
        drawEnvelope(p, r, c);
        break;
    case Sprite::AutoSurfPlay:
        drawTriangle(p, r, c, true);
        break;
    case Sprite::AutoSurfStop:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(r.center().x() - 4, r.center().y() - 4, 8, 8));
        break;
    case Sprite::BackButton:
        drawTriangle(p, r, c, false);
        break;
    case Sprite::ForwardButton:
        drawTriangle(p, r, c, true);
        break;
    case Sprite::JumpButton:
        // A 12-pixel box starting 2 above the cell top gives a small triangle near the upper edge.
        drawTriangle(p, QRectF(r.center().x() - 6, r.top() - 2, 12, 12), c, true);
        break;
    case Sprite::EditorButton:
        drawText(p, r, c, QStringLiteral("Editor"), 11);
        break;
    default:
        break;
    }
}

QImage sprites() {
    // The sheet starts transparent so the area outside each rounded button and plate stays clear.
    QImage sheet(cl::kSpriteSheetSize, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Sprite::Count bounds the loop, so every enum value before it gets its three cells, placed by
    // spriteRect.
    for (int i = 0; i < static_cast<int>(Sprite::Count); ++i) {
        const auto sprite = static_cast<Sprite>(i);
        for (const Look look : {Look::Empty, Look::Available, Look::Hot}) {
            const QRectF r = cl::spriteRect(sprite, look);
            if (isIndicator(sprite)) {
                drawIndicator(p, sprite, r);
                continue;
            }
            drawButtonBase(p, r, look);
            drawButtonSymbol(p, sprite, r, look);
        }
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    // The argument count is checked before the application object is made; a wrong count returns
    // 1.
    if (argc != 2) return 1;
    // Text drawing with QFont needs a QGuiApplication to exist before any picture is painted.
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    // The saves run in order and && stops at the first failure, so the pictures after a failed one
    // are not written.
    const bool written = panel().save(folder + QStringLiteral("panel.png")) &&
                         logo().save(folder + QStringLiteral("logo.png")) &&
                         sprites().save(folder + QStringLiteral("sprites.png")) &&
                         about().save(folder + QStringLiteral("about.png"));
    // A failed save returns 2, kept apart from the usage error's 1.
    return written ? 0 : 2;
}
