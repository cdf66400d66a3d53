#pragma once
// The pictures of the info window, all drawn here: the banner strip, the kind icons, the world map
// with its location markers and the heading of the "Geographic" page.

#include "InfoTexts.h"

#include <QImage>
#include <QPixmap>

namespace cl {

inline constexpr QSize kBannerStripSize{360, 46};
inline constexpr QSize kWorldMapSize{363, 152};

// The picture on the 468 x 60 banner canvas (smaller ones centred on black or on the smart-fill
// colour), scaled into the strip with the Lanczos3 filter.
QImage BannerStrip(const QImage& picture, bool smartFill);

QPixmap KindIcon(CardlinkerKind kind);
// The map at any size; the location positions of the info window refer to kWorldMapSize.
QImage WorldMap(QSize size = kWorldMapSize);
// The blinking marker's two looks, and the sign for an unknown location.
QImage MarkerPicture(bool firstLook);
QImage NoLocationPicture();
// The map with the marker as it shows at one blink (or with the no-location sign).
QImage MapWithMarker(const MapMarker& marker, bool firstLook);
QPixmap GeographicHeading();

} // namespace cl
