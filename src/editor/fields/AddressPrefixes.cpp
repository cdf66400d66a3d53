/*
 * Supplies the captions for the address prefix menu, built once, and inserts a chosen prefix into
 * an address at the cursor.
 */
#include "editor/fields/AddressPrefixes.h"

#include <algorithm>

namespace cl {

const QStringList& AddressPrefixCaptions() {
    static const QStringList captions{QStringLiteral("http://www."), QStringLiteral("https://www."),
                                      QStringLiteral("http://"), QStringLiteral("ftp://")};
    return captions;
}

QString AddressPrefixText(const QString& caption) {
    if (caption == QLatin1String("ftp://")) return QStringLiteral("ftp://www.");
    return caption;
}

QString InsertAddressPrefix(const QString& text, int cursor, const QString& caption) {
    // A cursor of 99 in "abc" is clamped to 3, so the prefix goes at the end; a negative cursor
    // puts it at the front.
    const auto at = std::clamp<qsizetype>(cursor, 0, text.size());
    return text.left(at) + AddressPrefixText(caption) + text.mid(at);
}

} // namespace cl
