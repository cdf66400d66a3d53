/*
 * Lists a folder's gif files in file-system order, and sorts names with a locale-aware collator
 * that ignores letter case.
 */
#include "collections/store/FolderListing.h"

#include <QDir>

#include <algorithm>

namespace cl {

QStringList ListCardlinkerFiles(const QString& folder) {
    // Name filters match without regard to case unless QDir::CaseSensitive is given.
    return QDir(folder).entryList({QStringLiteral("*.gif")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
}

QCollator NameCollator(const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QStringList SortedByName(QStringList names, const QCollator& collator) {
    // A stable sort keeps the given order for names the collator calls equal, such as ones
    // differing only in case.
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

} // namespace cl
