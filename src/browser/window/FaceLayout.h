#pragma once
// The fixed geometry of the hub's face. Places below the logo strip are given as they lie with the
// logo shown; FaceLayout::at moves them up by the logo offset while it is hidden.

#include <QRect>

namespace cl::face {

inline constexpr int kWidth = 602;
inline constexpr int kHeightWithLogo = 292;
inline constexpr int kHeightWithoutLogo = 242;
inline constexpr int kLogoHeight = 53;
// How far everything below the logo strip moves up without it: at start, and after "Hide Logo".
inline constexpr int kLogoOffAtStart = -53;
inline constexpr int kLogoOffWhileRunning = -50;

inline constexpr QRect kTitleStrip{52, 58, 406, 26};
inline constexpr QRect kSiteName{58, 92, 272, 18};
inline constexpr QRect kSiteHost{58, 110, 272, 18};
inline constexpr QRect kInfoLine{52, 236, 350, 30};

inline QRect at(const QRect& place, int logoOffset) {
    return place.translated(0, logoOffset);
}

} // namespace cl::face
