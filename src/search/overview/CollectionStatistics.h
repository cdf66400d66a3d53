#pragma once
// How many collections and cardlinkers the user has and the disk space they take: the collections
// and their sub-collections, and the "*.gif" files directly in each of them.

#include <QLocale>
#include <QString>

#include <cstdint>

namespace cl {

struct CollectionStatistics {
    int collections = 0;
    int cardlinkers = 0;
    std::uint64_t bytes = 0; // 64 bits: a large library must not wrap around

    static CollectionStatistics count(const QString& collectionsRoot);
    // Whole kilobytes with the locale's thousands separators, followed by "KB".
    QString diskSpaceText(const QLocale& locale = QLocale::system()) const;
};

} // namespace cl
