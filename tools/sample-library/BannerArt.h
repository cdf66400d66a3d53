#pragma once
// Banners drawn by code: a gradient, a motif of simple shapes and the site name.

#include "SampleCatalogue.h"

#include <QImage>

namespace cl::sample {

// 468 x 60 for a banner, 120 x 60 with transparent rounded corners for a button.
QImage drawBanner(const SampleCardlinker& sample);

// A small picture attachment: the banner's colours behind a caption.
QImage drawPostcard(const BannerStyle& style, const QString& caption);

} // namespace cl::sample
