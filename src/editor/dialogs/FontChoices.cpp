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
        for (int size = 4; size <= 70; size += 2)
            list << size;
        list << 74 << 78 << 80 << 82 << 84 << 88 << 90;
        return list;
    }();
    return sizes;
}

QStringList FontFamiliesWith(const QString& wanted) {
    QStringList families = QFontDatabase::families();
    if (!wanted.isEmpty() && !families.contains(wanted, Qt::CaseInsensitive)) {
        families << wanted;
        families.sort(Qt::CaseInsensitive);
    }
    return families;
}

QFont StyledFont(const QString& family, int style, int pointSize) {
    QFont font(family);
    font.setPointSize(std::max(1, pointSize));
    font.setItalic(style == 1 || style == 3);
    font.setBold(style == 2 || style == 3);
    font.setStrikeOut(style == 4);
    font.setUnderline(style == 5);
    return font;
}

QColor ColorFromSetting(int value) {
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

} // namespace cl
