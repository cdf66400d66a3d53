/*
 * Counts folders and cardlinker files across the full search scope and adds up the files' sizes.
 * Every folder in the scope, whether a collection or a sub-collection, counts as one collection.
 */
#include "CollectionStatistics.h"

#include "collections/store/FolderListing.h"
#include "search/find/SearchScope.h"

#include <QFileInfo>

namespace cl {

CollectionStatistics CollectionStatistics::count(const QString& collectionsRoot) {
    CollectionStatistics stats;
    for (const QString& folder : SearchScope(collectionsRoot)) {
        ++stats.collections;
        for (const QString& name : ListCardlinkerFiles(folder)) {
            ++stats.cardlinkers;
            stats.bytes += static_cast<std::uint64_t>(QFileInfo(folder + QLatin1Char('/') + name).size());
        }
    }
    return stats;
}

QString CollectionStatistics::diskSpaceText(const QLocale& locale) const {
    // Shifting by 10 drops any partial kilobyte: 1536 bytes show as "1KB", and 2097152 bytes show
    // as "2,048KB" in an English locale.
    return locale.toString(static_cast<qulonglong>(bytes >> 10)) + QStringLiteral("KB");
}

} // namespace cl
