#pragma once
// How one cardlinker becomes a thumbnail of a preview window: the banner drawn on a 468 x 60
// canvas (smaller pictures centred on a fill colour), scaled down with a filtered two-pass
// resampling, and, in "Mixed" mode, a strip under it with the kind mark and the name.

#include "collections/store/FileFacts.h"
#include "collections/store/StoreFolders.h"
#include "collections/store/StoreServices.h"
#include "core/Settings.h"

#include <QImage>
#include <QString>

#include <string_view>

namespace cl {

enum class PreviewSize { Big, Medium, Small };
enum class PreviewMode { Mixed, Graphic };

struct PreviewMetrics {
    int thumbnailWidth;
    int pictureHeight;
    int slotHeight;
    int spacing;
    int widthNoScroll;
    int widthWithScroll;
};

PreviewMetrics previewMetrics(PreviewSize size, PreviewMode mode);
PreviewSize previewSizeFromSetting(std::string_view value); // "Big", "Medium", "Small"; else Medium
PreviewMode previewModeFromSetting(std::string_view value); // "Graphic"; else Mixed

// The colour around a picture smaller than a banner: the left or right edge colour when the
// corners on that side agree, else black.
QColor SmartFillColour(const QImage& picture);

// The picture on the 468 x 60 canvas, before scaling.
QImage bannerCanvas(const QImage& picture, bool smartFill);

// Filtered two-pass rescaling: Box (support 0.5), Hermite (support 1.0), Lanczos3 (support 3.0).
enum class ScaleFilter { Box, Hermite, Lanczos3 };
QImage filteredRescale(const QImage& source, QSize target, ScaleFilter filter);

QImage renderThumbnail(const QImage& picture, const QString& kind, const QString& fileName, PreviewSize size,
                       PreviewMode mode, bool smartFill);
// The black slot of an empty folder, with "Empty Collection" or "Empty Channel" in "Mixed" mode.
QImage renderPlaceholder(FolderKind kind, PreviewSize size, PreviewMode mode);
// Draws the picture and the kind mark again into an existing thumbnail; the caption stays.
void redrawThumbnailPicture(QImage& thumbnail, const QImage& picture, const QString& kind, PreviewSize size,
                            PreviewMode mode, bool smartFill);

// Cuts a text to a pixel width in Arial 8 point, adding "..." (not counted) when it was cut.
QString ShortenToWidth(const QString& text, int limit);

// The renderer the preview windows use, with the size and mode they were opened with.
class CardlinkerThumbnailRenderer final : public ThumbnailRenderer {
public:
    CardlinkerThumbnailRenderer(PreviewSize size, PreviewMode mode, bool smartFill)
        : size_(size), mode_(mode), smartFill_(smartFill) {}
    explicit CardlinkerThumbnailRenderer(const Settings& settings);
    QImage render(const QString& path, const CardlinkerFacts& facts) override;

private:
    PreviewSize size_;
    PreviewMode mode_;
    bool smartFill_;
};

} // namespace cl
