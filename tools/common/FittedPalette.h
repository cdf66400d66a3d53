#pragma once
// A colour table fitted to one banner (median cut), so that the reduction to GIF colours keeps a
// solid background solid and spends the table on the colours the banner really has.

#include <QImage>
#include <QList>

namespace cl {

QList<QRgb> FittedPalette(const QImage& picture, int maxColours = 256);

} // namespace cl
