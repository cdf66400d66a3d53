#pragma once
// A banner layout and how it becomes a picture. Everything is drawn on a work canvas three times the
// banner size in each direction; averaging each 3 x 3 block back to one banner pixel is what smooths
// text and scaled pictures. Positions are held in work-canvas units (three per banner pixel).

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <string>

namespace cl {

struct Settings;

inline constexpr int kWorkScale = 3;
inline constexpr QSize kFullBannerSize{468, 60};
// Banners taller than this lift the title and lower the address from the middle.
inline constexpr int kTextSpreadMinHeight = 40;
inline constexpr int kTextSpread = 20; // work-canvas pixels

enum class BackgroundKind { Color, Theme, EditCardlinker };
enum class FrameStyle { None, Solid, Dotted, Dashed };
enum class TextRole { Title, Address };

struct LayoutText {
    QString text;
    bool used = false;
    QString fontName = QStringLiteral("Arial");
    int style = 0; // see StyledFont
    int size = 54; // points on the work canvas
    QColor colour = Qt::black;
    std::optional<QPoint> position; // top left on the work canvas; centred while empty
    bool operator==(const LayoutText&) const = default;
};

struct PlacedPicture {
    QImage image;
    QSize size;                     // banner pixels; differs from the image's when it was resized
    std::optional<QPoint> position; // top left on the work canvas; centred while empty
    bool scaled() const { return size != image.size(); }
};

struct FrameChoice {
    FrameStyle style = FrameStyle::None;
    int width = 1; // 1 to 4
    QColor colour = Qt::black;
};

struct BannerLayout {
    QSize size = kFullBannerSize; // 1..468 x 1..60
    BackgroundKind backgroundKind = BackgroundKind::Color;
    QColor backgroundColour = QColor(255, 0, 0);
    QString theme;     // file name in the library folder
    QImage background; // stretched over the banner; null: filled with the background colour
    std::optional<PlacedPicture> picture;
    FrameChoice frame;
    LayoutText title;
    LayoutText address;

    QSize workSize() const { return size * kWorkScale; }
    // Flattening has to average when a text is drawn or a picture was scaled.
    bool needsAveraging() const;
};

// The size a text takes on the work canvas.
QSize TextExtent(const LayoutText& text);
// Where a text sits while the user has not dragged it: centred, the title 20 work-canvas pixels
// higher and the address 20 lower on banners taller than 39 pixels.
QPoint CentredTextPosition(QSize bannerSize, QSize textExtent, TextRole role);
QPoint CentredPicturePosition(QSize bannerSize, QSize pictureSize);
QPoint TextPosition(const BannerLayout& layout, TextRole role);
QPoint PicturePosition(const BannerLayout& layout);
// The area a text or the placed picture covers on the work canvas; empty when not drawn.
QRect TextArea(const BannerLayout& layout, TextRole role);
QRect PictureArea(const BannerLayout& layout);

// A captured title or address made to fit: smaller until it takes at most (W - margin) / 2 of the
// work canvas width W, then grown by factor * 2 / 100 but never past `largest`.
void ShrinkToFit(LayoutText& text, int workWidth, int margin, int factor, int largest);
// Title and address made smaller, in proportion, until their line boxes no longer overlap.
void KeepLinesApart(BannerLayout& layout);
inline constexpr int kTitleShrinkMargin = 20;
inline constexpr int kAddressShrinkMargin = 50;

// Everything drawn on the work canvas (RGB32): background, placed picture, frame, title, address.
QImage ComposeWorkCanvas(const BannerLayout& layout);
// Banner pixel = the mean of its 3 x 3 work-canvas pixels per channel, rounded down.
QImage AverageDown(const QImage& workCanvas);
// Banner pixel = the middle work-canvas pixel of its block: a plain scaled view.
QImage SampleDown(const QImage& workCanvas);
// The banner the layout makes, averaged when it needs it.
QImage RenderBanner(const BannerLayout& layout);
// The banner as GIF data with Floyd-Steinberg dithering; empty when it cannot be encoded.
std::string EncodeBannerGif(const QImage& banner);

// A full-size banner with the page title and the host name in the capture fonts of the preferences
// on the solid background colour, both texts shrunk to fit.
BannerLayout TitledBannerLayout(const QString& title, const QString& hostName, const Settings& settings);

} // namespace cl
