/*
 * Draws an imported bookmark's banner from the wizard's titled layout, adds the icon as a placed
 * picture when there is one, and encodes the result as GIF.
 */
#include "bookmarks/ImportedBanner.h"

#include "create/wizard/BannerRenderer.h"

namespace cl {

namespace {

constexpr int kIconEdge = 40;   // banner pixels
constexpr int kIconMargin = 10; // from the left edge

} // namespace

std::string ImportedBannerGif(const QString& title, const QString& hostName, const QImage& icon,
                              const Settings& settings) {
    BannerLayout layout = TitledBannerLayout(title, hostName, settings);
    if (!icon.isNull()) {
        PlacedPicture picture;
        // Only icons larger than 40 pixels on either side are shrunk, keeping their proportions;
        // smaller ones keep their size.
        picture.image = icon.width() > kIconEdge || icon.height() > kIconEdge
                            ? icon.scaled(kIconEdge, kIconEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            : icon;
        picture.size = picture.image.size();
        // Centred vertically in banner pixels before scaling: a layout 60 pixels high and an icon
        // 40 high give 10, then times kWorkScale; the size is not scaled.
        picture.position =
            QPoint(kIconMargin * kWorkScale, (layout.size.height() - picture.size.height()) / 2 * kWorkScale);
        layout.picture = picture;
    }
    return EncodeBannerGif(RenderBanner(layout));
}

} // namespace cl
