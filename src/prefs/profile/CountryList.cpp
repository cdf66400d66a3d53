/*
 * Builds, on the first call only, the sorted "Name -- XX" lines for every territory in Qt's locale
 * data that has a two-letter code. Later calls return the same list.
 */
#include "CountryList.h"

#include <QLocale>

namespace cl {

const QStringList& CountryList() {
    static const QStringList lines = [] {
        QStringList built;
        for (int t = 1; t <= int(QLocale::LastTerritory); ++t) {
            const auto territory = QLocale::Territory(t);
            const QString code = QLocale::territoryToCode(territory);
            if (code.size() != 2) continue; // regions such as "Latin America" have none
            built << QLocale::territoryToString(territory) + QStringLiteral(" -- ") + code;
        }
        // Identical lines are kept once, before the case-insensitive sort.
        built.removeDuplicates();
        built.sort(Qt::CaseInsensitive);
        return built;
    }();
    return lines;
}

} // namespace cl
