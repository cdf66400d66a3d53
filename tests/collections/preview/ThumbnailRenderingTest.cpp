/*
 * Tests check the preview thumbnails from outside, through their public functions. previewMetrics
 * gives each size and mode its slot dimensions. renderThumbnail scales a picture into that slot.
 * filteredRescale and SmartFillColour decide how pixels are averaged and which colour pads a
 * narrow picture. bannerCanvas widens a button to banner width, and ShortenToWidth cuts captions.
 * Pictures are built with solid and compared with allNear, whose one-step tolerance absorbs
 * rounding from filtered scaling.
 */
#include "collections/preview/ThumbnailRendering.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

using namespace cl;

namespace {

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every pixel of the rectangle has the colour (each channel within one step).
bool allNear(const QImage& image, const QRect& area, QColor colour) {
    // Both loops include bottom() and right(), because a QRect's bottom and right are its last
    // pixels: QRect(0, 0, 195, 25).right() is 194.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only red, green and blue are compared; RGB32 pictures carry no meaningful alpha.
            if (std::abs(c.red() - colour.red()) > 1 || std::abs(c.green() - colour.green()) > 1 ||
                std::abs(c.blue() - colour.blue()) > 1)
                return false;
        }
    return true;
}

} // namespace

TEST(ThumbnailRendering, SizesOfTheThreeThumbnails) {
    struct Case {
        PreviewSize size;
        PreviewMode mode;
        PreviewMetrics expected;
    };
    // The fields are width, picture height, slot height, spacing, width without scroll bar and
    // width with it. A 468x60 banner is halved for Big (234x30), taken at 5/12 for Medium (195x25)
    // and a third for Small (156x20). Mixed slots add 15 pixels below the picture, while Graphic
    // slots equal the picture height. Each window width is the thumbnail width plus 14, and plus
    // 16 more with a scroll bar.
    const Case cases[] = {
        {PreviewSize::Big, PreviewMode::Mixed, {234, 30, 45, 5, 248, 264}},
        {PreviewSize::Big, PreviewMode::Graphic, {234, 30, 30, 5, 248, 264}},
        {PreviewSize::Medium, PreviewMode::Mixed, {195, 25, 40, 4, 209, 225}},
        {PreviewSize::Small, PreviewMode::Graphic, {156, 20, 20, 3, 170, 186}},
    };
    for (const auto& c : cases) {
        const PreviewMetrics m = previewMetrics(c.size, c.mode);
        EXPECT_EQ(std::tie(m.thumbnailWidth, m.pictureHeight, m.slotHeight, m.spacing, m.widthNoScroll, m.widthWithScroll),
                  std::tie(c.expected.thumbnailWidth, c.expected.pictureHeight, c.expected.slotHeight,
                           c.expected.spacing, c.expected.widthNoScroll, c.expected.widthWithScroll));
        // Whatever the mode, the rendered image is exactly one slot: thumbnailWidth by slotHeight.
        const QImage t = renderThumbnail(solid({468, 60}, Qt::red), "0", "a.gif", c.size, c.mode, true);
        EXPECT_EQ(t.size(), QSize(m.thumbnailWidth, m.slotHeight));
    }
    EXPECT_EQ(previewSizeFromSetting("Small"), PreviewSize::Small);
    // An unknown setting text falls back to Medium.
    EXPECT_EQ(previewSizeFromSetting("huge"), PreviewSize::Medium);
    EXPECT_EQ(previewModeFromSetting("Graphic"), PreviewMode::Graphic);
}

TEST(ThumbnailRendering, FilteredScalingKeepsFlatAreasAndAveragesDetail) {
    // A flat colour must survive both filters at all three scales over the whole target.
    for (auto filter : {ScaleFilter::Box, ScaleFilter::Hermite})
        for (QSize target : {QSize(234, 30), QSize(195, 25), QSize(156, 20)})
            EXPECT_TRUE(allNear(filteredRescale(solid({468, 60}, QColor(90, 140, 200)), target, filter),
                                QRect(QPoint(0, 0), target), QColor(90, 140, 200)));
    // Alternating black and white columns halve into grey with the box filter.
    QImage stripes(468, 60, QImage::Format_RGB32);
    for (int x = 0; x < 468; ++x)
        for (int y = 0; y < 60; ++y) stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // Each output pixel averages one black and one white column, 127.5, within one step of 128.
    // The outer one-pixel border is left unchecked.
    const QImage half = filteredRescale(stripes, {234, 30}, ScaleFilter::Box);
    EXPECT_TRUE(allNear(half, QRect(1, 1, 232, 28), QColor(128, 128, 128)));
}

TEST(ThumbnailRendering, ABannerFillsTheThumbnailAndAButtonSitsOnItsSmartFill) {
    const QImage banner = renderThumbnail(solid({468, 60}, Qt::red), "0", "x.gif", PreviewSize::Medium,
                                          PreviewMode::Graphic, true);
    // A full 468x60 banner covers the whole 195x25 Medium graphic slot.
    EXPECT_TRUE(allNear(banner, QRect(0, 0, 195, 25), Qt::red));

    QImage button = solid({120, 60}, Qt::yellow);
    QPainter(&button).fillRect(0, 0, 10, 60, Qt::blue); // the left edge decides the fill colour
    EXPECT_EQ(SmartFillColour(button), QColor(Qt::blue));
    // The 120-pixel button is centred in a 468-wide canvas, spanning x = 174 to 293, with fill on
    // both sides. Columns 174 to 183 are the button's own blue strip, so yellow is checked only
    // from 184. With false the sides are black instead of the smart fill.
    const QImage canvas = bannerCanvas(button, true);
    EXPECT_TRUE(allNear(canvas, QRect(0, 0, 174, 60), Qt::blue));
    EXPECT_TRUE(allNear(canvas, QRect(184, 0, 110, 60), Qt::yellow)); // centred at x = 234 - 60
    EXPECT_TRUE(allNear(canvas, QRect(294, 0, 174, 60), Qt::blue));
    EXPECT_TRUE(allNear(bannerCanvas(button, false), QRect(0, 0, 174, 60), Qt::black));

    const QImage thumb = renderThumbnail(button, "1", "b.gif", PreviewSize::Medium, PreviewMode::Graphic, true);
    // Scaled by 195/468, the fill ends near x = 72.5 and the yellow runs from about 76.7 to 122.5.
    // The checked ranges stay clear of the blended edges.
    EXPECT_TRUE(allNear(thumb, QRect(0, 0, 70, 25), Qt::blue));
    EXPECT_TRUE(allNear(thumb, QRect(80, 0, 40, 25), Qt::yellow));
}

TEST(ThumbnailRendering, SmartFillTakesAnAgreeingSideOrBlack) {
    struct Case {
        QColor topLeft, bottomLeft, topRight, bottomRight, expected;
    };
    // Corners are sampled 3 pixels in. Two agreeing left corners win even when the right ones
    // differ; otherwise two agreeing right corners win; with no agreeing side the fill is black.
    const Case cases[] = {
        {Qt::green, Qt::green, Qt::red, Qt::blue, Qt::green},
        {Qt::green, Qt::blue, Qt::red, Qt::red, Qt::red},
        {Qt::green, Qt::blue, Qt::red, Qt::yellow, Qt::black},
    };
    for (const auto& c : cases) {
        QImage picture = solid({100, 40}, Qt::white);
        picture.setPixelColor(3, 3, c.topLeft);
        picture.setPixelColor(3, 37, c.bottomLeft);
        picture.setPixelColor(97, 3, c.topRight);
        picture.setPixelColor(97, 37, c.bottomRight);
        EXPECT_EQ(SmartFillColour(picture), c.expected);
    }
    // A 2x2 picture has no room for corners 3 pixels in, so it gives black.
    EXPECT_EQ(SmartFillColour(solid({2, 2}, Qt::white)), QColor(Qt::black)); // too small to look at
}

TEST(ThumbnailRendering, MixedModeAddsMarkAndCaption) {
    const PreviewMetrics m = previewMetrics(PreviewSize::Big, PreviewMode::Mixed);
    const QImage black = solid({468, 60}, Qt::black);
    const QImage web = renderThumbnail(black, "0", "Site.gif", PreviewSize::Big, PreviewMode::Mixed, true);
    const QImage mail = renderThumbnail(black, "1", "Site.gif", PreviewSize::Big, PreviewMode::Mixed, true);
    // The second argument alone changes the 14x11 mark drawn just below the picture at x = 2.
    EXPECT_NE(web.copy(2, m.pictureHeight + 3, 14, 11), mail.copy(2, m.pictureHeight + 3, 14, 11));
    EXPECT_FALSE(allNear(web, QRect(20, m.pictureHeight, m.thumbnailWidth - 40, 15), Qt::black)); // the caption
    const QImage graphic = renderThumbnail(black, "0", "Site.gif", PreviewSize::Big, PreviewMode::Graphic, true);
    // Graphic mode draws neither mark nor caption, so a black picture stays entirely black.
    EXPECT_TRUE(allNear(graphic, graphic.rect(), Qt::black));

    // A placeholder for an empty folder has the normal slot size: 195x40 for Medium Mixed, with a
    // black picture area and something drawn in the caption strip.
    const QImage empty = renderPlaceholder(FolderKind::Collection, PreviewSize::Medium, PreviewMode::Mixed);
    EXPECT_EQ(empty.size(), QSize(195, 40));
    EXPECT_TRUE(allNear(empty, QRect(0, 0, 195, 25), Qt::black));
    EXPECT_FALSE(allNear(empty, QRect(0, 25, 195, 15), Qt::black));
    const QImage emptyGraphic = renderPlaceholder(FolderKind::Channel, PreviewSize::Medium, PreviewMode::Graphic);
    EXPECT_TRUE(allNear(emptyGraphic, emptyGraphic.rect(), Qt::black));
}

TEST(ThumbnailRendering, ShortenToWidthCutsAndMarks) {
    EXPECT_EQ(ShortenToWidth("Short", 200), "Short");
    const QString cut = ShortenToWidth("A rather long collection name that cannot fit", 66);
    // Asserted first, so that chopping three characters cannot act on text that was never cut.
    ASSERT_TRUE(cut.endsWith("..."));
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPixelSize(11);
    // Measured in Liberation Sans at 11 pixels: the kept text stays under 66 pixels, while the
    // kept text with one dot reaches 66.
    EXPECT_LT(QFontMetrics(arial).horizontalAdvance(cut.chopped(3)), 66);
    EXPECT_GE(QFontMetrics(arial).horizontalAdvance(cut.chopped(2)), 66); // the longest part that fits
}
