#include "create/wizard/BannerRenderer.h"
#include "core/Settings.h"
#include "create/wizard/BannerStyle.h"
#include "document/GifFile.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace cl {
namespace {

LayoutText usedText(const QString& words) {
    LayoutText text;
    text.text = words;
    text.used = true;
    return text;
}

struct CentringCase {
    QSize banner;
    QSize extent;
    TextRole role;
    QPoint expected;
};

TEST(BannerLayoutRules, TextsAreCentredAndSpreadOnTallBanners) {
    const CentringCase cases[] = {
        {{468, 60}, {300, 41}, TextRole::Title, {552, 90 - 20 - 20}},
        {{468, 60}, {300, 41}, TextRole::Address, {552, 90 - 20 + 20}},
        {{468, 40}, {100, 30}, TextRole::Title, {652, 60 - 15 - 20}},
        {{468, 39}, {100, 30}, TextRole::Title, {652, 58 - 15}}, // 117 / 2 = 58: no spread below 40
        {{468, 30}, {100, 30}, TextRole::Title, {652, 45 - 15}},
        {{468, 30}, {100, 30}, TextRole::Address, {652, 45 - 15}},
        {{100, 60}, {400, 20}, TextRole::Title, {150 - 200, 90 - 10 - 20}}, // wider than the banner
    };
    for (const CentringCase& c : cases)
        EXPECT_EQ(CentredTextPosition(c.banner, c.extent, c.role), c.expected)
            << c.banner.width() << "x" << c.banner.height();
}

TEST(BannerLayoutRules, PictureIsCentredInBannerPixelsTimesThree) {
    EXPECT_EQ(CentredPicturePosition({468, 60}, {100, 20}), QPoint((234 - 50) * 3, (30 - 10) * 3));
    EXPECT_EQ(CentredPicturePosition({468, 60}, {470, 47}), QPoint((234 - 235) * 3, (30 - 23) * 3));
    EXPECT_EQ(CentredPicturePosition({101, 31}, {11, 11}), QPoint((50 - 5) * 3, (15 - 5) * 3));
}

TEST(BannerLayoutRules, DraggedPositionsWin) {
    BannerLayout layout;
    layout.title = usedText(QStringLiteral("Hello"));
    layout.title.position = QPoint(7, 9);
    EXPECT_EQ(TextPosition(layout, TextRole::Title), QPoint(7, 9));
    EXPECT_EQ(TextArea(layout, TextRole::Title).topLeft(), QPoint(7, 9));
    layout.title.used = false;
    EXPECT_TRUE(TextArea(layout, TextRole::Title).isEmpty());
}

TEST(BannerAveraging, EachBannerPixelIsTheFlooredMeanOfItsBlock) {
    QImage canvas(6, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            canvas.setPixel(x, y, qRgb(y * 3 + x % 3, x < 3 ? 10 : 0, x >= 3 && x == 5 && y == 2 ? 10 : 0));
    const QImage banner = AverageDown(canvas);
    ASSERT_EQ(banner.size(), QSize(2, 1));
    EXPECT_EQ(banner.pixel(0, 0), qRgb(36 / 9, 10, 0));
    EXPECT_EQ(banner.pixel(1, 0), qRgb(36 / 9, 0, 1)); // 10 / 9 rounds down
}

QImage checkerboard(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0));
    return image;
}

TEST(BannerRendering, WithoutTextsOrScalingThePictureIsTakenUnchanged) {
    BannerLayout layout;
    layout.backgroundColour = Qt::white;
    const QImage picture = checkerboard({20, 10});
    layout.picture = PlacedPicture{picture, picture.size(), {}};
    ASSERT_FALSE(layout.needsAveraging());
    const QImage banner = RenderBanner(layout);
    ASSERT_EQ(banner.size(), QSize(468, 60));
    const QPoint origin = CentredPicturePosition(layout.size, picture.size()) / kWorkScale;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(banner.pixel(origin + QPoint(x, y)), picture.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(banner.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(banner.pixel(origin + QPoint(20, 0)), qRgb(255, 255, 255));
}

TEST(BannerRendering, TextIsSmoothedByAveraging) {
    BannerLayout layout;
    layout.backgroundColour = Qt::white;
    layout.title = usedText(QStringLiteral("Smooth text"));
    layout.title.colour = Qt::black;
    ASSERT_TRUE(layout.needsAveraging());
    const QImage banner = RenderBanner(layout);
    int black = 0, grey = 0;
    for (int y = 0; y < banner.height(); ++y)
        for (int x = 0; x < banner.width(); ++x) {
            const int level = qGray(banner.pixel(x, y));
            black += level < 30;
            grey += level >= 30 && level <= 225;
        }
    EXPECT_GT(black, 20);
    EXPECT_GT(grey, 20); // edges in between: smoothed, not two-coloured
    // The title sits above the middle on a full-height banner.
    const QRect area = TextArea(layout, TextRole::Title);
    EXPECT_LT(area.center().y(), layout.workSize().height() / 2);
}

struct FrameCase {
    int width;
    int framedRows; // banner rows from each edge in the frame colour
};

TEST(BannerRendering, FrameLinesRunAlongEveryEdge) {
    for (const FrameCase c : {FrameCase{1, 1}, FrameCase{4, 2}}) {
        BannerLayout layout;
        layout.backgroundColour = Qt::white;
        layout.frame = {FrameStyle::Solid, c.width, Qt::red};
        const QImage banner = RenderBanner(layout);
        const QRgb red = qRgb(255, 0, 0);
        for (int i = 0; i < c.framedRows; ++i) {
            EXPECT_EQ(banner.pixel(200, i), red) << c.width;
            EXPECT_EQ(banner.pixel(200, 59 - i), red) << c.width;
            EXPECT_EQ(banner.pixel(i, 30), red) << c.width;
            EXPECT_EQ(banner.pixel(467 - i, 30), red) << c.width;
        }
        EXPECT_EQ(banner.pixel(200, c.framedRows), qRgb(255, 255, 255)) << c.width;
        EXPECT_EQ(banner.pixel(c.framedRows, 30), qRgb(255, 255, 255)) << c.width;
    }
}

TEST(BannerRendering, DottedFrameLeavesGaps) {
    BannerLayout layout;
    layout.backgroundColour = Qt::white;
    layout.frame = {FrameStyle::Dotted, 1, Qt::black};
    const QImage canvas = ComposeWorkCanvas(layout);
    int dark = 0;
    for (int x = 0; x < canvas.width(); ++x)
        dark += qGray(canvas.pixel(x, 1)) < 128;
    EXPECT_GT(dark, canvas.width() / 4);
    EXPECT_LT(dark, canvas.width() * 3 / 4);
}

TEST(BannerText, ShrinkToFitKeepsAFittingSizeThenGrowsItUpToTheLargest) {
    LayoutText shortText = usedText(QStringLiteral("A"));
    shortText.size = 80;
    ShrinkToFit(shortText, 1404, kTitleShrinkMargin, 80, 200);
    EXPECT_EQ(shortText.size, 80 * 80 * 2 / 100);
    shortText.size = 80;
    ShrinkToFit(shortText, 1404, kTitleShrinkMargin, 80, 54);
    EXPECT_EQ(shortText.size, 54);

    LayoutText longText = usedText(QStringLiteral("A rather long page title that needs shrinking to fit"));
    longText.size = 80;
    ShrinkToFit(longText, 1404, kTitleShrinkMargin, 80, 200);
    const int room = (1404 - kTitleShrinkMargin) / 2;
    auto widthAt = [&](int size) {
        LayoutText t = longText;
        t.size = size;
        return TextExtent(t).width();
    };
    bool found = false;
    for (int before = 1; before < 80; ++before)
        if (before * 160 / 100 == longText.size && widthAt(before) <= room && widthAt(before + 1) > room)
            found = true;
    EXPECT_TRUE(found) << longText.size;
}

// Pixels inked by one text alone, on a white work canvas.
QImage inkOf(BannerLayout layout, TextRole role) {
    layout.backgroundColour = Qt::white;
    (role == TextRole::Title ? layout.address : layout.title).used = false;
    return ComposeWorkCanvas(layout);
}

TEST(BannerText, TitledBannersKeepTitleAndAddressApartAndInside) {
    const struct {
        const char* title;
        const char* host;
    } cases[] = {{"Home", "example.org"},
                 {"Typography gallery", "blog.example.org"},
                 {"Wikipedia - The Free Encyclopedia about many many things", "wikipedia.org"},
                 {"日本語のタイトル", "例え.jp"}};
    for (const auto& c : cases) {
        const BannerLayout layout =
            TitledBannerLayout(QString::fromUtf8(c.title), QString::fromUtf8(c.host), Settings{});
        const QImage title = inkOf(layout, TextRole::Title);
        const QImage address = inkOf(layout, TextRole::Address);
        int shared = 0, titleInk = 0, addressInk = 0;
        for (int y = 0; y < title.height(); ++y)
            for (int x = 0; x < title.width(); ++x) {
                const bool t = qGray(title.pixel(x, y)) < 128, a = qGray(address.pixel(x, y)) < 128;
                titleInk += t;
                addressInk += a;
                shared += t && a;
            }
        EXPECT_EQ(shared, 0) << c.title;
        EXPECT_GT(titleInk, 100) << c.title;
        EXPECT_GT(addressInk, 100) << c.title;
        EXPECT_LT(TextArea(layout, TextRole::Title).bottom(), TextArea(layout, TextRole::Address).top())
            << c.title;
        for (TextRole role : {TextRole::Title, TextRole::Address})
            EXPECT_TRUE(QRect(QPoint(0, 0), layout.workSize()).contains(TextArea(layout, role))) << c.title;
    }
}

TEST(BannerText, SettingColoursKeepRedInTheLowestByte) {
    EXPECT_EQ(ColorFromSetting(255), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromSetting(0x00ff00), QColor(0, 255, 0));
    EXPECT_EQ(SettingFromColor(ColorFromSetting(0x123456)), 0x123456);
}

TEST(BannerRoundTrip, TitledBannerBecomesAGifCloseToTheLayout) {
    Settings settings;
    settings.BackgroundColor = 0x804020; // blue 0x80, green 0x40, red 0x20
    const BannerLayout layout = TitledBannerLayout(QStringLiteral("Example | Domain |x|x| ]"),
                                                   QStringLiteral("example.org"), settings);
    EXPECT_EQ(layout.title.text, QStringLiteral("Example | Domain |x|x| ]"));
    EXPECT_EQ(layout.address.text, QStringLiteral("example.org"));
    const QImage banner = RenderBanner(layout);
    const std::string gif = EncodeBannerGif(banner);
    ASSERT_FALSE(gif.empty());
    EXPECT_EQ(parseGif(gif).status, GifParseStatus::Complete);
    const QImage back = QImage::fromData(reinterpret_cast<const uchar*>(gif.data()), int(gif.size()), "GIF")
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), QSize(468, 60));
    EXPECT_EQ(back.pixel(2, 2), qRgb(0x20, 0x40, 0x80));
    long long error = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 468; ++x) {
            const QRgb a = banner.pixel(x, y), b = back.pixel(x, y);
            error +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    EXPECT_LT(error / (468 * 60 * 3), 4);
    // The texts are really there: dark pixels around both lines.
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 468; ++x)
            dark += qGray(back.pixel(x, y)) < 20;
    EXPECT_GT(dark, 50);
}

TEST(BannerRoundTrip, HostileAndHugeTitlesStillRender) {
    const QString huge(10000, QChar(u'W'));
    for (const QString& title :
         {huge, QStringLiteral("日本語のタイトル"), QStringLiteral("line\nbreak"), QString()}) {
        const BannerLayout layout = TitledBannerLayout(title, QStringLiteral("host"), Settings{});
        EXPECT_GE(layout.title.size, 1);
        const std::string gif = EncodeBannerGif(RenderBanner(layout));
        EXPECT_EQ(parseGif(gif).status, GifParseStatus::Complete);
    }
}

} // namespace
} // namespace cl

namespace cl {
namespace {

TEST(BannerRendering, ABackgroundPaintedOverIsDrawnAnew) {
    BannerLayout layout;
    layout.background = QImage(468, 60, QImage::Format_RGB32);
    layout.background.fill(Qt::white);
    EXPECT_EQ(RenderBanner(layout).pixel(5, 5), qRgb(255, 255, 255));
    QPainter painter(&layout.background);
    painter.fillRect(QRect(0, 0, 10, 10), Qt::blue);
    painter.end();
    EXPECT_EQ(RenderBanner(layout).pixel(5, 5), qRgb(0, 0, 255));
    layout.size = QSize(100, 30); // the same picture stretched over another size
    EXPECT_EQ(RenderBanner(layout).size(), QSize(100, 30));
    EXPECT_EQ(RenderBanner(layout).pixel(99, 29), qRgb(255, 255, 255));
}

} // namespace
} // namespace cl

namespace cl {
namespace {

TEST(BannerColours, ASolidBackgroundStaysSolidBesideSmoothText) {
    for (const QColor& background :
         {QColor(170, 255, 130), QColor(0x20, 0x40, 0x80), QColor(250, 250, 245)}) {
        BannerLayout layout;
        layout.backgroundColour = background;
        layout.title = usedText(QStringLiteral("Harbour Café"));
        layout.title.colour = QColor(20, 20, 120);
        const std::string gif = EncodeBannerGif(RenderBanner(layout));
        const QImage back =
            QImage::fromData(reinterpret_cast<const uchar*>(gif.data()), int(gif.size()), "GIF")
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), QSize(468, 60));
        for (int x = 0; x < 468; ++x) // the bottom rows hold no text
            for (int y = 55; y < 60; ++y)
                ASSERT_EQ(back.pixel(x, y), background.rgb()) << background.name().toStdString() << " " << x;
    }
}

} // namespace
} // namespace cl
