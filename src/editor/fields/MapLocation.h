#pragma once
// A server's place on the world map of the "Location" tab, in the map's pixels.

#include "media/info/InfoPictures.h"

#include <QPoint>

namespace cl {

// The map has the info window's size (kWorldMapSize), so that stored positions mean the same place.
// Where the picture saying that no place is known is drawn.
inline constexpr QPoint kNoLocationPlace{69, 82};
// The stored position when no place is known.
inline constexpr QPoint kNoLocation{-20, -20};
// The marker's top-left corner sits this far up and left of the clicked point.
inline constexpr int kMarkerOffset = 4;
inline constexpr int kAddressLineWidth = 210;

// The position stored for a click on the map.
inline QPoint LocationForClick(QPoint click) {
    return click - QPoint(kMarkerOffset, kMarkerOffset);
}
// A marker is shown (and blinks) only right of the map's left edge.
inline bool MarkerShown(long long x) {
    return x > 0;
}
inline bool IsNoLocation(long long x, long long y) {
    return x == kNoLocation.x() && y == kNoLocation.y();
}

} // namespace cl
