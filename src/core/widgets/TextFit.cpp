#include "TextFit.h"

#include <QFontMetrics>

namespace cl {

QString ShortenToWidth(const QString& text, int width, const QFont& font) {
    return ShortenToWidth(text, width, QFontMetrics(font));
}

QString ShortenToWidth(const QString& text, int width, const QFontMetrics& metrics) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    // The longest start narrower than `width`; a binary search keeps a very long text cheap.
    qsizetype fits = 0, tooWide = text.size();
    while (tooWide - fits > 1) {
        const qsizetype middle = (fits + tooWide) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) < width)
            fits = middle;
        else
            tooWide = middle;
    }
    if (fits > 0 && text.at(fits - 1).isHighSurrogate()) --fits; // never half a character
    return text.left(fits) + QStringLiteral("...");
}

} // namespace cl
