/*
 * Holds the lists the font dialogs choose from. The style names and sizes are built once, on the
 * first call, and returned by reference. The family list is rebuilt on each call.
 */
#include "editor/dialogs/FontChoices.h"

#include <QFontDatabase>

namespace cl {

const QStringList& FontStyleNames() {
    static const QStringList names{QStringLiteral("Regular"),   QStringLiteral("Italic"),
                                   QStringLiteral("Bold"),      QStringLiteral("Bold,Italic"),
                                   QStringLiteral("StrikeOut"), QStringLiteral("Underline")};
    return names;
}

const QList<int>& BannerFontSizes() {
    static const QList<int> sizes = [] {
        QList<int> list;
        // 34 even sizes, 4 through 70, come before the larger steps.
        for (int size = 4; size <= 70; size += 2)
            list << size;
        list << 74 << 78 << 80 << 82 << 84 << 88 << 90;
        return list;
    }();
    return sizes;
}

QStringList FontFamiliesWith(const QString& wanted) {
    QStringList families = QFontDatabase::families();
    // A wanted family that is not found is added and the list re-sorted so it appears in order; an
    // empty `wanted` adds nothing.
    if (!wanted.isEmpty() && !families.contains(wanted, Qt::CaseInsensitive)) {
        families << wanted;
        families.sort(Qt::CaseInsensitive);
    }
    return families;
}

} // namespace cl
