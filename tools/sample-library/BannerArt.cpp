/*
 * Paints sample banners, buttons and postcards entirely with QPainter. Each picture gets a
 * left-to-right gradient with a white sheen at the top, then drawMotif adds one of eight shape
 * patterns in the accent colour, then white text over a dark offset shadow. Every random choice in
 * a motif comes from a ShapeRandom seeded by the site name or caption, so the same seed, style and
 * size give the same picture on each run. Banners and buttons clip all painting to their outline
 * and stroke a darker border last; postcards have neither clip nor border.
 */
#include "BannerArt.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace cl::sample {

namespace {

constexpr const char* kFontFamily = "Liberation Sans";

// A small generator of our own: the same numbers on every platform, so the art never changes.
class ShapeRandom {
public:
    // Folds each UTF-16 code unit of the seed into the state by xor and multiply, starting from
    // the initial value of state_; an empty seed keeps that initial value.
    explicit ShapeRandom(const QString& seedText) {
        for (const QChar c : seedText)
            state_ = (state_ ^ c.unicode()) * 1099511628211ULL;
    }
    int between(int low, int high) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Advances the state by a 64-bit multiply-add that wraps around, then reduces its top 31
        // bits modulo the span, so the result lies in [low, high] inclusive; for example,
        // between(30, 60) gives one of 31 values.
        return low + static_cast<int>((state_ >> 33) % static_cast<uint64_t>(high - low + 1));
    }

private:
    uint64_t state_ = 14695981039346656037ULL;
};

// Turns a 0xRRGGBB style value into a colour with the given alpha, or 255 when no alpha is given.
QColor colour(uint32_t rgb, int alpha = 255) {
    QColor c = QColor::fromRgb(QRgb(rgb));
    c.setAlpha(alpha);
    return c;
}

QFont bannerFont(int pixelSize, bool bold) {
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Fills the area twice: first the horizontal gradient from style.from to style.to, then a vertical
// white sheen that fades from alpha 50 at the top to nothing at mid-height and below.
void drawBackground(QPainter& p, const QRectF& area, const BannerStyle& style) {
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, colour(style.from));
    gradient.setColorAt(1, colour(style.to));
    p.fillRect(area, gradient);
    QLinearGradient sheen(area.topLeft(), area.bottomLeft());
    sheen.setColorAt(0, QColor(255, 255, 255, 50));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.fillRect(area, sheen);
}

// Draws 5 x 12 px sleepers every 14 px along the bottom, then two 2 px rails at 11 and 5 px above
// the bottom edge.
void drawRails(QPainter& p, const QRectF& area, const BannerStyle& style, ShapeRandom&) {
    const QColor accent = colour(style.accent, 150);
    for (double x = area.left() + 4; x < area.right(); x += 14)
        p.fillRect(QRectF(x, area.bottom() - 14, 5, 12), colour(style.accent, 70));
    p.setPen(QPen(accent, 2));
    p.drawLine(QPointF(area.left(), area.bottom() - 11), QPointF(area.right(), area.bottom() - 11));
    p.drawLine(QPointF(area.left(), area.bottom() - 5), QPointF(area.right(), area.bottom() - 5));
}

// Peaks are spaced 30 to 60 px apart and keep going until 40 px past the right edge, so the ridge
// reaches the corner. Each peak follows a valley point 20 px to its left and sits 8 to 30 px below
// the top. Each peak then gets a white cap 12 px wide and 7 px tall.
void drawMountains(QPainter& p, const QRectF& area, const BannerStyle& style, ShapeRandom& random) {
    QPolygonF ridge{QPointF(area.left(), area.bottom())};
    std::vector<QPointF> peaks;
    for (double x = area.left(); x <= area.right() + 40; x += random.between(30, 60)) {
        const QPointF peak(x, area.top() + random.between(8, 30));
        ridge << QPointF(x - 20, area.bottom() - random.between(4, 12)) << peak;
        peaks.push_back(peak);
    }
    ridge << QPointF(area.right(), area.bottom());
    p.setPen(Qt::NoPen);
    p.setBrush(colour(style.accent, 90));
    p.drawPolygon(ridge);
    p.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF& peak : peaks)
        p.drawPolygon(QPolygonF{peak, peak + QPointF(-6, 7), peak + QPointF(6, 7)});
}

void drawWaves(QPainter& p, const QRectF& area, const BannerStyle& style, ShapeRandom& random) {
    p.setBrush(Qt::NoBrush);
    for (int wave = 0; wave < 3; ++wave) {
        // Draws three sine lines, each 9 px above the last, with a 3 px amplitude. Each has its
        // own 40 to 90 px wavelength and a 17 px phase step, and alpha falls 140, 110, 80.
        const double base = area.bottom() - 8 - wave * 9;
        const double length = random.between(40, 90);
        QPainterPath path(QPointF(area.left(), base));
        for (double x = area.left(); x <= area.right(); x += 3)
            path.lineTo(x, base + 3 * std::sin((x + wave * 17) / length * 2 * std::numbers::pi));
        p.setPen(QPen(colour(style.accent, 140 - wave * 30), 2.5));
        p.drawPath(path);
    }
}

void drawCircles(QPainter& p, const QRectF& area, const BannerStyle& style, ShapeRandom& random) {
    p.setPen(Qt::NoPen);
    // Draws one circle per 40 px of width plus three: a 468 px banner gets 11 + 3 = 14, and a 120
    // px button gets 3 + 3 = 6.
    const int count = static_cast<int>(area.width() / 40) + 3;
    for (int i = 0; i < count; ++i) {
        const int radius = random.between(5, 24);
        const QPointF centre(area.left() + random.between(0, static_cast<int>(area.width())),
                             area.top() + random.between(0, static_cast<int>(area.height())));
        p.setBrush(colour(style.accent, random.between(40, 100)));
        p.drawEllipse(centre, radius, radius);
    }
}

void drawStars(QPainter& p, const QRectF& area, const BannerStyle& style, ShapeRandom& random) {
    p.setPen(Qt::NoPen);
    // Draws one dot per 6 px of width (78 on a banner), sized 1, 2 or 3 divided by 1.5.
    for (int i = 0; i < static_cast<int>(area.width() / 6); ++i) {
        p.setBrush(colour(style.accent, random.between(90, 230)));
        const double size = random.between(1, 3) / 1.5;
        p.drawEllipse(QPointF(area.left() + random.between(0, static_cast<int>(area.width())),
                              area.top() + random.between(0, static_cast<int>(area.height()))),
                      size, size);
    }
    // Adds three five-pointed stars that step 45 px left and 12 px down from near the top-right
    // corner. Their ten vertices alternate 7 and 3 px from the centre, starting straight up.
    for (int i = 0; i < 3; ++i) {
        const QPointF centre(area.right() - 30 - i * 45, area.top() + 14 + i * 12);
        QPolygonF star;
        for (int k = 0; k < 10; ++k) {
            const double angle = k * std::numbers::pi / 5 - std::numbers::pi / 2;
            const double radius = (k % 2 == 0) ? 7 : 3;
            star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        p.setBrush(colour(style.accent, 220));
        p.drawPolygon(star);
    }
}

void drawNotes(QPainter& p, const QRectF& area, const BannerStyle& style, ShapeRandom& random) {
    p.setPen(QPen(colour(style.accent, 70), 1));
    for (int line = 0; line < 5; ++line) {
        // The five staff lines are 8 px apart, so the staff spans 14 to 46 px below the top.
        const double y = area.top() + 14 + line * 8;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    for (double x = area.right() - 150; x < area.right() - 10; x += random.between(22, 34)) {
        // Steps of 4 px are half a line spacing, so heads land on lines or spaces: 0 to 8 steps
        // cover 14 to 46 px, top line to bottom line.
        const QPointF head(x, area.top() + 14 + random.between(0, 8) * 4);
        p.setPen(Qt::NoPen);
        p.setBrush(colour(style.accent, 210));
        p.drawEllipse(head, 4.5, 3.5);
        p.setPen(QPen(colour(style.accent, 210), 1.5));
        p.drawLine(head + QPointF(4, 0), head + QPointF(4, -20));
    }
}

// Draws a 56 x 36 letter near the top right, outlined in the gradient's start colour, with its
// flap as a V down to 4 px below its centre. The slanted stripes start 10 px left of the area so
// that the left edge is covered too.
void drawEnvelope(QPainter& p, const QRectF& area, const BannerStyle& style, ShapeRandom&) {
    const QRectF letter(area.right() - 80, area.top() + 12, 56, 36);
    p.setPen(QPen(colour(style.from), 1.5));
    p.setBrush(colour(style.accent, 235));
    p.drawRect(letter);
    p.drawPolyline(QPolygonF{letter.topLeft(), letter.center() + QPointF(0, 4), letter.topRight()});
    // The striped edge of an air-mail letter.
    p.setPen(Qt::NoPen);
    for (double x = area.left() - 10; x < area.right(); x += 16) {
        p.setBrush(colour(style.accent, 60));
        p.drawPolygon(QPolygonF{QPointF(x, area.bottom()), QPointF(x + 6, area.bottom()),
                                QPointF(x + 10, area.bottom() - 4), QPointF(x + 4, area.bottom() - 4)});
    }
}

// Draws a faint 12 px grid, then a polyline over the last 150 px with a point every 14 px (11
// points), each 10 to 44 px above the bottom.
void drawGrid(QPainter& p, const QRectF& area, const BannerStyle& style, ShapeRandom& random) {
    p.setPen(QPen(colour(style.accent, 45), 1));
    for (double x = area.left(); x < area.right(); x += 12)
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (double y = area.top(); y < area.bottom(); y += 12)
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    QPolygonF curve;
    for (double x = area.right() - 150; x <= area.right() - 10; x += 14)
        curve << QPointF(x, area.bottom() - 10 - random.between(0, 34));
    p.setPen(QPen(colour(style.accent, 220), 2));
    p.drawPolyline(curve);
}

// A fresh ShapeRandom on each call makes the shapes depend only on the seed text. save and restore
// keep the pens and brushes a motif sets from reaching the text drawn afterwards.
void drawMotif(QPainter& p, const QRectF& area, const BannerStyle& style, const QString& seed) {
    ShapeRandom random(seed);
    p.save();
    switch (style.motif) {
    case Motif::Rails:
        drawRails(p, area, style, random);
        break;
    case Motif::Mountains:
        drawMountains(p, area, style, random);
        break;
    case Motif::Waves:
        drawWaves(p, area, style, random);
        break;
    case Motif::Circles:
        drawCircles(p, area, style, random);
        break;
    case Motif::Stars:
        drawStars(p, area, style, random);
        break;
    case Motif::Notes:
        drawNotes(p, area, style, random);
        break;
    case Motif::Envelope:
        drawEnvelope(p, area, style, random);
        break;
    case Motif::Grid:
        drawGrid(p, area, style, random);
        break;
    }
    p.restore();
}

// Text with a soft shadow, so that it reads on any part of the gradient.
void drawShadowedText(QPainter& p, const QRectF& box, int flags, const QString& text) {
    // The shadow goes first, one pixel down and right, so the white text is painted over it.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(box.translated(1, 1), flags, text);
    p.setPen(Qt::white);
    p.drawText(box, flags, text);
}

// The largest size up to `maximum` at which `text` fits `width` on one line.
QFont fittingFont(const QString& text, double width, int maximum, int minimum, bool bold) {
    // Tries each size from maximum down to minimum + 1 and returns minimum even if that still
    // overflows. For example, a 468 px banner's name box is 327.6 px wide, tried from 26 px down
    // to 13 px, else 12 px.
    for (int size = maximum; size > minimum; --size) {
        const QFont font = bannerFont(size, bold);
        if (QFontMetrics(font).horizontalAdvance(text) <= width) return font;
    }
    return bannerFont(minimum, bold);
}

void drawBannerText(QPainter& p, const QRectF& area, const QString& name, const QString& tagline) {
    // Name and tagline share the left 70% of the width, 6 and 34 px from the top, which keeps the
    // right side free for the motif.
    const QRectF nameBox(area.left() + 14, area.top() + 6, area.width() * 0.7, 28);
    p.setFont(fittingFont(name, nameBox.width(), 26, 12, true));
    drawShadowedText(p, nameBox, Qt::AlignLeft | Qt::AlignVCenter, name);
    const QRectF taglineBox(area.left() + 15, area.top() + 34, area.width() * 0.7, 18);
    p.setFont(fittingFont(tagline, taglineBox.width(), 13, 8, false));
    drawShadowedText(p, taglineBox, Qt::AlignLeft | Qt::AlignVCenter, tagline);
}

void drawButtonText(QPainter& p, const QRectF& area, const QString& name) {
    p.setFont(bannerFont(14, true));
    // Buttons do not shrink the font: a fixed 14 px bold font wraps within a 6 px side and 4 px
    // top and bottom margin.
    drawShadowedText(p, area.adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, name);
}

// The half-pixel inset keeps the 1 px border stroked along the outline inside the image; a
// button's corners are rounded with 12 px radii.
QPainterPath outlineOf(const QRectF& area, bool button) {
    QPainterPath outline;
    if (button)
        outline.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    else
        outline.addRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    return outline;
}

} // namespace

QImage drawBanner(const SampleCardlinker& sample) {
    const bool button = sample.banner.shape == BannerShape::Button;
    // Only a button has transparent corners; a banner stays opaque and needs no transparent colour.
    QImage image(button ? QSize(120, 60) : QSize(468, 60),
                 button ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // This matters for buttons: the clip below leaves their corners unpainted, so the corners stay
    // transparent.
    image.fill(Qt::transparent);
    const QRectF area(0, 0, image.width(), image.height());
    const QString name = QString::fromUtf8(sample.siteName);
    const QPainterPath outline = outlineOf(area, button);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Background, motif and text are clipped to the outline. Clipping is switched off before the
    // border so that the stroke is not cut along the outline.
    painter.setClipPath(outline);
    drawBackground(painter, area, sample.banner);
    drawMotif(painter, area, sample.banner, name);
    if (button)
        drawButtonText(painter, area, name);
    else
        drawBannerText(painter, area, name, QString::fromUtf8(sample.banner.tagline));
    painter.setClipping(false);
    painter.setPen(QPen(colour(sample.banner.from).darker(160), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    return image;
}

// Always 200 x 120, opaque, with no clip or border. The caption is the seed, so two captions in
// one style get different shapes.
QImage drawPostcard(const BannerStyle& style, const QString& caption) {
    QImage image(200, 120, QImage::Format_RGB32);
    const QRectF area(0, 0, image.width(), image.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter, area, style);
    drawMotif(painter, area, style, caption);
    painter.setFont(bannerFont(15, true));
    drawShadowedText(painter, area.adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return image;
}

} // namespace cl::sample
