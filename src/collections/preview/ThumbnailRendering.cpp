/*
 * Turns cardlinker pictures into preview thumbnails. The picture is first placed on a 468 x 60
 * banner canvas, then shrunk in two separable passes (rows, then columns) with weights cached per
 * source size, target size and filter. In Mixed mode a kind icon and a shortened, centred
 * file-name caption are drawn below the picture. Slot sizes come from previewMetrics, and
 * CardlinkerThumbnailRenderer applies the size, mode and smart-fill settings to each loaded GIF.
 */
#include "collections/preview/ThumbnailRendering.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace cl {

namespace {

// The canvas every picture is placed on before scaling; the thumbnail widths and picture heights
// in previewMetrics are fractions of it.
constexpr QSize kBanner{468, 60};

// One output pixel's inputs and their weights.
struct Contribution {
    // Index of the source pixel that the first weight applies to; the remaining weights cover the
    // pixels that follow it.
    int first = 0;
    std::vector<float> weights;
};
using Contributions = std::vector<Contribution>;

// The interval is half-open, so a sample exactly on the boundary counts for only one neighbour.
double boxFilter(double t) { return (t > -0.5 && t <= 0.5) ? 1.0 : 0.0; }
double hermiteFilter(double t) {
    t = std::abs(t);
    // Smooth step from 1 at t = 0 down to 0 at |t| = 1.
    return t < 1.0 ? (2.0 * t - 3.0) * t * t + 1.0 : 0.0;
}

double lanczos3Filter(double t) {
    const auto sinc = [](double x) { return x == 0.0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x); };
    return std::abs(t) < 3.0 ? sinc(t) * sinc(t / 3.0) : 0.0;
}

// The half-width of each filter, in source pixels, before any widening for shrinking.
double supportOf(ScaleFilter filter) {
    switch (filter) {
    case ScaleFilter::Box:
        return 0.5;
    case ScaleFilter::Hermite:
        return 1.0;
    default:
        return 3.0;
    }
}

// A position outside the source is reflected back into it.
int reflect(int j, int length) {
    // For example, with length 10, -2 maps to 2, 10 maps to 9 and 11 maps to 8. The clamp catches
    // anything reflected past the far edge.
    if (j < 0) j = -j;
    if (j >= length) j = 2 * length - j - 1;
    return std::clamp(j, 0, length - 1);
}

Contributions computeContributions(int sourceLength, int targetLength, ScaleFilter filter) {
    const double support = supportOf(filter);
    const auto f = filter == ScaleFilter::Box       ? boxFilter
                   : filter == ScaleFilter::Hermite ? hermiteFilter
                                                    : lanczos3Filter;
    // Worked example: a Big thumbnail scales 468 to 234 with Box, giving scale 0.5, stretch 2 and
    // width 1. For i = 0, the centre is 0, so j runs from -1 to 1. j = -1 gives t = 0.5 and weight
    // 0.5, reflected onto pixel 1; j = 0 gives weight 0.5; j = 1 gives t = -0.5 and weight 0. The
    // result is first = 0 with weights {0.5, 0.5}.
    const double scale = static_cast<double>(targetLength) / sourceLength;
    // Shrinking widens the filter by the reduction; enlarging keeps it.
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;
    const double width = support * stretch;
    Contributions result(static_cast<size_t>(targetLength));
    for (int i = 0; i < targetLength; ++i) {
        const double centre = i / scale;
        const int left = static_cast<int>(std::ceil(centre - width));
        const int right = static_cast<int>(std::floor(centre + width));
        // A full-length buffer lets reflected taps that land on the same pixel add up before the
        // span is cut out.
        std::vector<float> weights(static_cast<size_t>(sourceLength), 0.0f);
        int lowest = sourceLength, highest = -1;
        for (int j = left; j <= right; ++j) {
            const double w = f((centre - j) / stretch) / stretch;
            if (w == 0.0) continue;
            const int n = reflect(j, sourceLength);
            weights[static_cast<size_t>(n)] += static_cast<float>(w);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
        Contribution& c = result[static_cast<size_t>(i)];
        // If every tap had zero weight, the entry is left empty and resamplePass writes black for
        // that pixel.
        if (highest < lowest) continue;
        c.first = lowest;
        c.weights.assign(weights.begin() + lowest, weights.begin() + highest + 1);
        // The sampled filter does not sum to exactly one; normalising keeps flat colours flat.
        float sum = 0;
        for (float w : c.weights) sum += w;
        if (sum > 0)
            for (float& w : c.weights) w /= sum;
    }
    return result;
}

// Thumbnails of one size all share their weights: computed once.
const Contributions& contributionsFor(int sourceLength, int targetLength, ScaleFilter filter) {
    static std::mutex guard;
    static QHash<quint64, Contributions> cache;
    // Lengths and filter are packed into one key: the filter takes the low two bits, the target
    // length starts at bit 2 and the source length at bit 34.
    const quint64 key = (static_cast<quint64>(sourceLength) << 34) | (static_cast<quint64>(targetLength) << 2) |
                        static_cast<quint64>(filter);
    // One static cache shared by every caller, so the lock covers both the lookup and the insert.
    std::lock_guard lock(guard);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, computeContributions(sourceLength, targetLength, filter));
    return it.value();
}

// Filters with negative lobes can push a sum below 0 or above 255, so the rounded value is
// clamped.
uchar clampChannel(float v) { return static_cast<uchar>(std::clamp(std::lround(v), 0L, 255L)); }

// One pass along rows (horizontal) or columns (vertical).
QImage resamplePass(const QImage& source, const Contributions& contributions, bool horizontal) {
    // The horizontal pass changes only the width and the vertical pass only the height; the
    // contribution list's length sets the new size.
    const int outWidth = horizontal ? static_cast<int>(contributions.size()) : source.width();
    const int outHeight = horizontal ? source.height() : static_cast<int>(contributions.size());
    QImage out(outWidth, outHeight, QImage::Format_RGB32);
    for (int y = 0; y < outHeight; ++y) {
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < outWidth; ++x) {
            const Contribution& c = contributions[static_cast<size_t>(horizontal ? x : y)];
            float r = 0, g = 0, b = 0;
            for (size_t k = 0; k < c.weights.size(); ++k) {
                const int at = c.first + static_cast<int>(k);
                const QRgb p = horizontal ? reinterpret_cast<const QRgb*>(source.constScanLine(y))[at]
                                          : reinterpret_cast<const QRgb*>(source.constScanLine(at))[x];
                const float w = c.weights[k];
                r += w * qRed(p);
                g += w * qGreen(p);
                b += w * qBlue(p);
            }
            // Alpha is not carried through: every output pixel is opaque RGB.
            target[x] = qRgb(clampChannel(r), clampChannel(g), clampChannel(b));
        }
    }
    return out;
}

QFont captionFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12); // 9 point on a 96 dpi screen
    return font;
}

QFont arial8() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11); // 8 point on a 96 dpi screen
    return font;
}

// Our own 14 x 11 icons: a globe for web sites, an envelope for e-mail, a note for MP3.
QImage makeKindMark(const QString& kind) {
    QImage mark(14, 11, QImage::Format_RGB32);
    mark.fill(Qt::black);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == QLatin1String("1")) {
        p.setPen(QPen(QColor(0xF5, 0xD0, 0x4C), 1));
        p.setBrush(QColor(0x3A, 0x32, 0x10));
        p.drawRect(QRectF(1.5, 1.5, 11, 8));
        p.drawLine(QPointF(1.5, 1.5), QPointF(7, 6));
        p.drawLine(QPointF(12.5, 1.5), QPointF(7, 6));
    } else if (kind == QLatin1String("2")) {
        p.setPen(QPen(QColor(0xE0, 0x6C, 0xF0), 1.4));
        p.setBrush(QColor(0xE0, 0x6C, 0xF0));
        p.drawEllipse(QRectF(2, 6.5, 4, 3.5));
        p.drawEllipse(QRectF(8, 5.5, 4, 3.5));
        p.drawLine(QPointF(5.6, 8), QPointF(5.6, 1.5));
        p.drawLine(QPointF(11.6, 7), QPointF(11.6, 0.8));
        p.drawLine(QPointF(5.6, 1.5), QPointF(11.6, 0.8));
    } else {
        p.setPen(QPen(QColor(0x5C, 0xC8, 0xFF), 1));
        p.setBrush(QColor(0x10, 0x30, 0x48));
        p.drawEllipse(QRectF(2, 0.5, 10, 10));
        p.drawLine(QPointF(2, 5.5), QPointF(12, 5.5));
        p.drawEllipse(QRectF(4.5, 0.5, 5, 10));
    }
    return mark;
}

// Each icon is painted once, on first use, and then reused. Unknown kinds get the web icon.
const QImage& kindMark(const QString& kind) {
    static const QImage web = makeKindMark(QStringLiteral("0"));
    static const QImage mail = makeKindMark(QStringLiteral("1"));
    static const QImage mp3 = makeKindMark(QStringLiteral("2"));
    if (kind == QLatin1String("1")) return mail;
    if (kind == QLatin1String("2")) return mp3;
    return web;
}

QImage blankSlot(PreviewSize size, PreviewMode mode) {
    const PreviewMetrics m = previewMetrics(size, mode);
    // Black fills whatever the picture and caption leave uncovered.
    QImage slot(m.thumbnailWidth, m.slotHeight, QImage::Format_RGB32);
    slot.fill(Qt::black);
    return slot;
}

void drawCentredCaption(QPainter& p, const QString& text, int slotWidth, int pictureHeight) {
    p.setFont(captionFont());
    p.setPen(Qt::white);
    const QFontMetrics metrics(p.font());
    // Centring halves both the slot width and the text width; the baseline sits 2 px below the
    // picture.
    const int x = slotWidth / 2 - metrics.horizontalAdvance(text) / 2;
    p.drawText(QPoint(x, pictureHeight + 2 + metrics.ascent()), text);
}

void drawPicturePart(QImage& slot, const QImage& picture, const QString& kind, PreviewSize size, PreviewMode mode,
                     bool smartFill) {
    const PreviewMetrics m = previewMetrics(size, mode);
    // Big thumbnails, which are exactly half the banner, use Box; the other sizes use Hermite.
    const QImage scaled = filteredRescale(bannerCanvas(picture, smartFill), {m.thumbnailWidth, m.pictureHeight},
                                          size == PreviewSize::Big ? ScaleFilter::Box : ScaleFilter::Hermite);
    QPainter p(&slot);
    p.drawImage(0, 0, scaled);
    // The icon goes at the bottom left, 3 px below the picture, and only in Mixed mode.
    if (mode == PreviewMode::Mixed) p.drawImage(2, m.pictureHeight + 3, kindMark(kind));
}

} // namespace

// The first two values are the banner scaled by a half (Big), five twelfths (Medium) and a third
// (Small). The third value is 15 larger in Mixed mode than in Graphic.
PreviewMetrics previewMetrics(PreviewSize size, PreviewMode mode) {
    const bool mixed = mode == PreviewMode::Mixed;
    switch (size) {
    case PreviewSize::Big: return {234, 30, mixed ? 45 : 30, 5, 248, 264};
    case PreviewSize::Small: return {156, 20, mixed ? 35 : 20, 3, 170, 186};
    case PreviewSize::Medium: break;
    }
    // Medium is the default for any size the switch does not return.
    return {195, 25, mixed ? 40 : 25, 4, 209, 225};
}

// Any value other than "Big" or "Small", including an empty one, gives Medium.
PreviewSize previewSizeFromSetting(std::string_view value) {
    if (value == "Big") return PreviewSize::Big;
    if (value == "Small") return PreviewSize::Small;
    return PreviewSize::Medium;
}

PreviewMode previewModeFromSetting(std::string_view value) {
    // Only "Graphic" selects the graphic-only mode; every other value means Mixed.
    return value == "Graphic" ? PreviewMode::Graphic : PreviewMode::Mixed;
}

QColor SmartFillColour(const QImage& picture) {
    const int w = picture.width(), h = picture.height();
    const auto at = [&](int x, int y) -> QRgb {
        return picture.valid(x, y) ? picture.pixel(x, y) : qRgb(0, 0, 0);
    };
    // Samples are taken 3 px in from each corner. Pixels outside the image, as in a picture only a
    // few pixels wide, read as black.
    const QRgb topLeft = at(3, 3), bottomLeft = at(3, h - 3);
    const QRgb topRight = at(w - 3, 3), bottomRight = at(w - 3, h - 3);
    // The left edge is tried before the right. If neither side's top and bottom samples match, the
    // fill is black.
    if (topLeft == bottomLeft) return QColor::fromRgb(topLeft);
    if (topRight == bottomRight) return QColor::fromRgb(topRight);
    return Qt::black;
}

QImage bannerCanvas(const QImage& picture, bool smartFill) {
    QImage canvas(kBanner, QImage::Format_RGB32);
    canvas.fill(Qt::white); // the blank picture behind transparent parts
    QPainter p(&canvas);
    // A picture exactly banner-sized covers the canvas, so the white fill shows only through its
    // transparent parts.
    if (picture.size() == kBanner) {
        p.drawImage(0, 0, picture);
    } else {
        canvas.fill(smartFill ? SmartFillColour(picture) : QColor(Qt::black));
        // Any other size is centred. For example, a 120 x 60 picture lands at (174, 0). A picture
        // larger than the banner is cropped on all sides.
        p.drawImage(kBanner.width() / 2 - picture.width() / 2, kBanner.height() / 2 - picture.height() / 2, picture);
    }
    return canvas;
}

QImage filteredRescale(const QImage& source, QSize target, ScaleFilter filter) {
    // A null picture or an empty target gives a null image.
    if (source.isNull() || target.isEmpty()) return {};
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    // The vertical pass runs on the already narrowed rows, so it touches fewer pixels than it
    // would at full width.
    const QImage rows = resamplePass(rgb, contributionsFor(rgb.width(), target.width(), filter), true);
    return resamplePass(rows, contributionsFor(rgb.height(), target.height(), filter), false);
}

QImage renderThumbnail(const QImage& picture, const QString& kind, const QString& fileName, PreviewSize size,
                       PreviewMode mode, bool smartFill) {
    QImage slot = blankSlot(size, mode);
    drawPicturePart(slot, picture, kind, size, mode, smartFill);
    if (mode == PreviewMode::Mixed) {
        const PreviewMetrics m = previewMetrics(size, mode);
        QPainter p(&slot);
        // The last four characters are cut from the file name before it is fitted to 70 px less
        // than the thumbnail width.
        drawCentredCaption(p, ShortenToWidth(fileName.chopped(std::min<qsizetype>(4, fileName.size())),
                                             m.thumbnailWidth - 70),
                           m.thumbnailWidth, m.pictureHeight);
    }
    return slot;
}

QImage renderPlaceholder(FolderKind kind, PreviewSize size, PreviewMode mode) {
    QImage slot = blankSlot(size, mode);
    if (mode == PreviewMode::Mixed) {
        const PreviewMetrics m = previewMetrics(size, mode);
        QPainter p(&slot);
        // In Graphic mode the placeholder is plain black with no caption.
        drawCentredCaption(p, QStringLiteral("Empty %1").arg(kindText(kind)), m.thumbnailWidth, m.pictureHeight);
    }
    return slot;
}

// Only the picture and the icon are repainted; the caption already in the thumbnail stays as it
// is.
void redrawThumbnailPicture(QImage& thumbnail, const QImage& picture, const QString& kind, PreviewSize size,
                            PreviewMode mode, bool smartFill) {
    drawPicturePart(thumbnail, picture, kind, size, mode, smartFill);
}

QString ShortenToWidth(const QString& text, int limit) {
    const QFontMetrics metrics(arial8());
    // The test uses the 11 px font. Once the text is too wide, characters are dropped until it is
    // strictly narrower than the limit, and then "..." is appended.
    if (metrics.horizontalAdvance(text) <= limit) return text;
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) >= limit) cut.chop(1);
    return cut + QStringLiteral("...");
}

CardlinkerThumbnailRenderer::CardlinkerThumbnailRenderer(const Settings& settings)
    : size_(previewSizeFromSetting(settings.previewSize)), mode_(previewModeFromSetting(settings.previewMode)),
      smartFill_(settings.useSmartFill == kYes) {}

QImage CardlinkerThumbnailRenderer::render(const QString& path, const CardlinkerFacts& facts) {
    // The file is read as GIF whatever its name. If it cannot be read, the result is a null image.
    const QImage picture(path, "GIF");
    if (picture.isNull()) return {};
    // The caption uses the part of the path after the last '/'.
    return renderThumbnail(picture, facts.kind, path.section(QLatin1Char('/'), -1), size_, mode_, smartFill_);
}

} // namespace cl
