/*
 * Builds the ordered list of folders a search or count walks through. SearchScope takes the
 * folders directly under the collections root, sorted by name with the locale's collator.
 * ChosenScope then lists each of those folders followed by its own direct sub-folders, going only
 * one level deeper. Hidden folders are included.
 */
#include "SearchScope.h"

#include "collections/store/FolderListing.h"

#include <QDir>

namespace cl {

QStringList SubFolderNames(const QString& folder, const QLocale& locale) {
    const QStringList names =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    return SortedByName(names, NameCollator(locale));
}

QStringList ChosenScope(const QStringList& collections, const QLocale& locale) {
    QStringList scope;
    for (QString collection : collections) {
        // Trailing slashes are removed but a lone "/" is kept, so "Travel//" becomes "Travel".
        // Entries that are not existing folders are skipped.
        while (collection.size() > 1 && collection.endsWith(QLatin1Char('/')))
            collection.chop(1);
        if (!QFileInfo(collection).isDir()) continue;
        scope.append(collection);
        for (const QString& sub : SubFolderNames(collection, locale))
            scope.append(collection + QLatin1Char('/') + sub);
    }
    return scope;
}

QStringList SearchScope(const QString& collectionsRoot, const QLocale& locale) {
    QString root = collectionsRoot;
    // The root gets one trailing slash so that root + name forms a valid path.
    if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    QStringList collections;
    for (const QString& name : SubFolderNames(root, locale))
        collections.append(root + name);
    return ChosenScope(collections, locale);
}

} // namespace cl
