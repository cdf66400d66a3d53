#pragma once
// The one place where a true-colour picture becomes GIF colours: every tool that makes a banner
// goes through here, so all of them dither and keep transparency the same way.

#include "document/GifEncoder.h"

#include <string>

class QImage;

namespace cl {

inline constexpr int kMaxBannerWidth = 468;
inline constexpr int kMaxBannerHeight = 60;

// At most 256 colours with Floyd-Steinberg dithering against a colour table fitted to the picture. A picture with an alpha channel gets a
// transparent palette entry for its (mostly) transparent pixels.
IndexedPicture toIndexedPicture(const QImage& image);

// GIF89a data of the picture; empty when it cannot be encoded (for example a null image).
std::string encodeGifFromImage(const QImage& image);

} // namespace cl
