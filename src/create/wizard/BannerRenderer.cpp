/*
 * Draws a banner on a work canvas kWorkScale times its size and then reduces it to banner size,
 * either by averaging each block of pixels or by taking one pixel from each. The position
 * functions use a text's or picture's given position, or else centre it, and the area functions
 * give the rectangles these cover on the work canvas. ShrinkToFit and KeepLinesApart adjust text
 * sizes before anything is drawn. TitledBannerLayout builds a layout from the settings and runs
 * those two in that order. A per-thread copy of the stretched background is reused while its
 * image, colour and size stay the same.
 */
#include "create/wizard/BannerRenderer.h"

#include "core/Settings.h"
#include "create/wizard/BannerStyle.h"
#include "PictureConversion.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace cl {

namespace {

// 96 dots per inch, as screens are counted: a point size means the same on every machine.
constexpr int kDotsPerMetre = 3780;

QImage blankCanvas(QSize size, const QColor& fill) {
    QImage canvas(size, QImage::Format_RGB32);
    // Point sizes become pixels through the image's resolution, so both axes are fixed; TextExtent
    // measures on the same kind of image, so measured and drawn widths agree.
    canvas.setDotsPerMeterX(kDotsPerMetre);
    canvas.setDotsPerMeterY(kDotsPerMetre);
    canvas.fill(fill);
    return canvas;
}

QFont fontOf(const LayoutText& text) {
    return StyledFont(text.fontName, text.style, text.size);
}

const LayoutText& textOf(const BannerLayout& layout, TextRole role) {
    return role == TextRole::Title ? layout.title : layout.address;
}

bool drawn(const LayoutText& text) {
    return text.used && !text.text.isEmpty();
}

Qt::PenStyle penStyleOf(FrameStyle style) {
    switch (style) {
    case FrameStyle::Dotted:
        return Qt::DotLine;
    case FrameStyle::Dashed:
        return Qt::DashLine;
    default:
        return Qt::SolidLine;
    }
}

// Offsets 0, -1, +1, -2, +2 ... of the k-th of the parallel frame lines; positive is inwards.
int frameLineOffset(int k) {
    const int step = (k + 1) / 2;
    return k % 2 == 1 ? -step : step;
}

void drawFrame(QPainter& painter, const FrameChoice& frame, QSize canvas) {
    if (frame.style == FrameStyle::None) return;
    QPen pen(frame.colour, 0, penStyleOf(frame.style));
    // A cosmetic pen of width 0 draws one pixel wide, whatever the painter's transform.
    pen.setCosmetic(true);
    painter.setPen(pen);
    const int w = canvas.width();
    const int h = canvas.height();
    // A frame width is clamped to 1..4 and multiplied by kWorkScale: width 2 draws 2 × kWorkScale
    // parallel lines on each side.
    const int lines = kWorkScale * std::clamp(frame.width, 1, 4);
    for (int k = 0; k < lines; ++k) {
        const int o = frameLineOffset(k);
        // The four lines are the top, right, bottom and left edges; a positive offset moves each
        // one inwards.
        painter.drawLine(0, 1 + o, w, 1 + o);
        painter.drawLine(w - 2 - o, 1, w - 2 - o, h);
        painter.drawLine(1, h - 2 - o, w - 2, h - 2 - o);
        painter.drawLine(1 + o, 1, 1 + o, h);
    }
}

void drawText(QPainter& painter, const BannerLayout& layout, TextRole role) {
    const LayoutText& text = textOf(layout, role);
    if (!drawn(text)) return;
    const QFont font = fontOf(text);
    painter.setFont(font);
    painter.setPen(text.colour);
    const QPoint topLeft = TextPosition(layout, role);
    // drawText places the baseline, so adding the ascent makes the stored position the top-left of
    // the text box. The metrics are taken on the painter's device so its resolution applies.
    painter.drawText(topLeft + QPoint(0, QFontMetrics(font, painter.device()).ascent()), text.text);
}

// The background stretched over the work canvas, kept while the background stays: a change of a
// text or a drag then starts from a copy instead of stretching again.
QImage stretchedBackground(const BannerLayout& layout) {
    struct Stretched {
        qint64 key = 0;
        QSize size;
        QRgb fill = 0;
        QImage canvas;
    };
    // thread_local gives each thread its own copy, so no locking is needed.
    thread_local Stretched kept;
    // A missing background image gets key 0.
    const qint64 key = layout.background.isNull() ? 0 : layout.background.cacheKey();
    const QRgb fill = layout.backgroundColour.rgb();
    // A change in any one of the four values rebuilds the canvas.
    if (kept.canvas.isNull() || kept.key != key || kept.size != layout.workSize() || kept.fill != fill) {
        kept.canvas = blankCanvas(layout.workSize(), layout.backgroundColour);
        if (!layout.background.isNull()) {
            QPainter painter(&kept.canvas);
            painter.drawImage(QRect(QPoint(0, 0), layout.workSize()), layout.background);
        }
        kept = {key, layout.workSize(), fill, kept.canvas};
    }
    // The returned image shares its data with the kept one; painting on it in ComposeWorkCanvas
    // detaches a copy, so the kept canvas stays clean of texts.
    return kept.canvas;
}

} // namespace

bool BannerLayout::needsAveraging() const {
    // Sampling is enough when only the background and frame, or an unscaled picture, are drawn.
    return drawn(title) || drawn(address) || (picture && picture->scaled());
}

QSize TextExtent(const LayoutText& text) {
    // Text is measured on a 1×1 image with the same resolution as the canvas, so the sizes match
    // what drawText produces.
    QImage device = blankCanvas(QSize(1, 1), Qt::white);
    const QFontMetrics metrics(fontOf(text), &device);
    return {metrics.horizontalAdvance(text.text), metrics.height()};
}

QPoint CentredTextPosition(QSize bannerSize, QSize textExtent, TextRole role) {
    const QSize canvas = bannerSize * kWorkScale;
    // On banners at least kTextSpreadMinHeight high, the title moves up and the address down by
    // kTextSpread from the middle.
    int y = canvas.height() / 2 - textExtent.height() / 2;
    if (bannerSize.height() >= kTextSpreadMinHeight)
        y += role == TextRole::Title ? -kTextSpread : kTextSpread;
    return {canvas.width() / 2 - textExtent.width() / 2, y};
}

QPoint CentredPicturePosition(QSize bannerSize, QSize pictureSize) {
    // The position is worked out in banner pixels and then scaled, so it lands on a block
    // boundary: width 100 with a picture 33 wide gives (50 - 16) × kWorkScale.
    return {(bannerSize.width() / 2 - pictureSize.width() / 2) * kWorkScale,
            (bannerSize.height() / 2 - pictureSize.height() / 2) * kWorkScale};
}

QPoint TextPosition(const BannerLayout& layout, TextRole role) {
    const LayoutText& text = textOf(layout, role);
    if (text.position) return *text.position;
    return CentredTextPosition(layout.size, TextExtent(text), role);
}

QPoint PicturePosition(const BannerLayout& layout) {
    if (!layout.picture) return {};
    if (layout.picture->position) return *layout.picture->position;
    return CentredPicturePosition(layout.size, layout.picture->size);
}

QRect TextArea(const BannerLayout& layout, TextRole role) {
    const LayoutText& text = textOf(layout, role);
    // An undrawn text has an empty area, which makes KeepLinesApart stop.
    if (!drawn(text)) return {};
    return {TextPosition(layout, role), TextExtent(text)};
}

QRect PictureArea(const BannerLayout& layout) {
    if (!layout.picture) return {};
    // Picture sizes are in banner pixels and are scaled here to work pixels.
    return {PicturePosition(layout), layout.picture->size * kWorkScale};
}

void ShrinkToFit(LayoutText& text, int workWidth, int margin, int factor, int largest) {
    // The room is half of the work width left after the margin.
    const int room = (workWidth - margin) / 2;
    auto fits = [&](int size) {
        LayoutText t = text;
        t.size = size;
        return TextExtent(t).width() <= room;
    };
    const int start = text.size;
    const int width = TextExtent(text).width();
    if (width > room && start > 1) {
        // Widths grow about in step with the size: guess, then walk to the largest size that fits.
        int size = std::clamp(int(qint64(start) * room / width), 1, start - 1);
        while (size + 1 < start && fits(size + 1))
            ++size;
        while (size > 1 && !fits(size))
            --size;
        text.size = size;
    }
    // The factor is a percentage doubled: 50 keeps the size and 75 makes it 1.5 times as large,
    // within 1 and largest.
    text.size = std::clamp(text.size * factor * 2 / 100, 1, std::max(1, largest));
}

void KeepLinesApart(BannerLayout& layout) {
    for (;;) {
        const QRect title = TextArea(layout, TextRole::Title);
        const QRect address = TextArea(layout, TextRole::Address);
        if (title.isEmpty() || address.isEmpty()) return;
        // The overlap is how far the title's box reaches past the address's top.
        const int overlap = title.bottom() + 1 - address.top();
        // The loop stops once both sizes are 1, since neither can shrink further.
        if (overlap <= 0 || (layout.title.size == 1 && layout.address.size == 1)) return;
        const int both = title.height() + address.height();
        auto shrink = [&](LayoutText& text) {
            // Each size shrinks by the share of the overlap, and by at least 1: sizes 40 and 30
            // with heights 50 + 40 and overlap 18 become 32 and 24.
            const int scaled = int(qint64(text.size) * std::max(0, both - overlap) / both);
            text.size = std::max(1, std::min(text.size - 1, scaled));
        };
        shrink(layout.title);
        shrink(layout.address);
    }
}

QImage ComposeWorkCanvas(const BannerLayout& layout) {
    QImage canvas = stretchedBackground(layout);
    QPainter painter(&canvas);
    // The picture goes first, then the frame, then the texts, so the texts lie on top.
    if (layout.picture && !layout.picture->image.isNull()) {
        // A resized picture is smoothed; one at its own size keeps its pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, layout.picture->scaled());
        painter.drawImage(PictureArea(layout), layout.picture->image);
        // Smoothing is switched off again so the frame and texts are not drawn with it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    drawFrame(painter, layout.frame, layout.workSize());
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    drawText(painter, layout, TextRole::Title);
    drawText(painter, layout, TextRole::Address);
    return canvas;
}

QImage AverageDown(const QImage& workCanvas) {
    const QImage source = workCanvas.convertToFormat(QImage::Format_RGB32);
    // Integer division drops any partial block at the right or bottom edge.
    const int width = source.width() / kWorkScale;
    const int height = source.height() / kWorkScale;
    QImage banner(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const QRgb* rows[kWorkScale];
        for (int r = 0; r < kWorkScale; ++r)
            rows[r] = reinterpret_cast<const QRgb*>(source.constScanLine(y * kWorkScale + r));
        QRgb* out = reinterpret_cast<QRgb*>(banner.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int red = 0, green = 0, blue = 0;
            for (const QRgb* row : rows)
                for (int c = 0; c < kWorkScale; ++c) {
                    const QRgb pixel = row[x * kWorkScale + c];
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            constexpr int cells = kWorkScale * kWorkScale;
            // The channel sums are divided by the block's pixel count, and the fractions are
            // dropped.
            out[x] = qRgb(red / cells, green / cells, blue / cells);
        }
    }
    return banner;
}

QImage SampleDown(const QImage& workCanvas) {
    const QImage source = workCanvas.convertToFormat(QImage::Format_RGB32);
    const int width = source.width() / kWorkScale;
    const int height = source.height() / kWorkScale;
    QImage banner(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Each banner pixel is taken from one row and one column inside its block.
        const QRgb* row = reinterpret_cast<const QRgb*>(source.constScanLine(y * kWorkScale + 1));
        QRgb* out = reinterpret_cast<QRgb*>(banner.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = row[x * kWorkScale + 1];
    }
    return banner;
}

QImage RenderBanner(const BannerLayout& layout) {
    const QImage canvas = ComposeWorkCanvas(layout);
    return layout.needsAveraging() ? AverageDown(canvas) : SampleDown(canvas);
}

std::string EncodeBannerGif(const QImage& banner) {
    // The image is converted to RGB32 before it is handed to the GIF encoder.
    return encodeGifFromImage(banner.convertToFormat(QImage::Format_RGB32));
}

BannerLayout TitledBannerLayout(const QString& title, const QString& hostName, const Settings& settings) {
    BannerLayout layout;
    layout.backgroundColour = ColorFromSetting(settings.BackgroundColor);
    const bool captureFonts = settings.useDefaultFontCaptureValues == kYes;
    auto text = [&](const QString& words, const std::string& font, const std::string& captureFont, int colour,
                    int captureColour, int style, int captureStyle, int size) {
        LayoutText t;
        // simplified collapses runs of white space and trims the ends: "  My   Site\n" becomes "My
        // Site".
        t.text = words.simplified();
        t.used = true;
        t.fontName = QString::fromStdString(captureFonts ? captureFont : font);
        t.colour = ColorFromSetting(captureFonts ? captureColour : colour);
        t.style = captureFonts ? captureStyle : style;
        // With the capture defaults the size is fixed at 80 work units; otherwise the setting is
        // scaled to work pixels.
        t.size = captureFonts ? 80 : size * kWorkScale;
        return t;
    };
    layout.title = text(title, settings.HeadlineFont, settings.HeadlineFontDefault, settings.HeadlineColor,
                        settings.HeadlineColorDefault, settings.HeadlineStyle, settings.HeadlineStyleDefault,
                        settings.HeadlineSize);
    layout.address =
        text(hostName, settings.TextFont, settings.TextFontDefault, settings.TextColor,
             settings.TextColorDefault, settings.TextStyle, settings.TextStyleDefault, settings.TextSize);
    const int workWidth = layout.workSize().width();
    // Grown by the shrink factors alone, a short title would reach twice the banner's height and
    // cover the address: neither grows past its size outside a capture, and both shrink further
    // until the two lines, 20 work pixels above and below the middle, no longer overlap.
    ShrinkToFit(layout.title, workWidth, kTitleShrinkMargin, settings.headlineShrinkFactor,
                settings.HeadlineSize * kWorkScale);
    ShrinkToFit(layout.address, workWidth, kAddressShrinkMargin, settings.textShrinkFactor,
                settings.TextSize * kWorkScale);
    // Runs after both shrinks, on the sizes they left.
    KeepLinesApart(layout);
    return layout;
}

} // namespace cl
