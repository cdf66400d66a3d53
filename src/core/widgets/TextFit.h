#pragma once
// Fitting a text into a pixel width: the hub's title strip and hint panel, the splash and About lines.

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace cl {

// A text wider than `width` pixels in `font` loses characters from its end until it is narrower than
// `width`, then gets "..." appended; any other text comes back unchanged.
QString ShortenToWidth(const QString& text, int width, const QFont& font);
QString ShortenToWidth(const QString& text, int width, const QFontMetrics& metrics);

} // namespace cl
