/*
 * Counts bookmarks through a whole folder tree and extracts picture bytes from base64 data
 * addresses.
 */
#include "bookmarks/BookmarkTree.h"

namespace cl {

size_t BookmarkFolder::bookmarkCount() const {
    size_t count = bookmarks.size();
    // Recursive: a folder with 2 bookmarks holding one sub-folder with 3 gives 5.
    for (const BookmarkFolder& folder : folders)
        count += folder.bookmarkCount();
    return count;
}

QByteArray dataUriPicture(const QString& uri) {
    const QString trimmedUri = uri.trimmed();
    if (!trimmedUri.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive)) return {};
    const qsizetype comma = trimmedUri.indexOf(QLatin1Char(','));
    // A data address without ";base64" before the comma, such as a percent-encoded one, gives
    // nothing.
    if (comma < 0 || !trimmedUri.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return {};
    return QByteArray::fromBase64(trimmedUri.mid(comma + 1).toLatin1());
}

} // namespace cl
