/*
 * Builds the info message and the menu caption for a collection or channel window, both led by the
 * folder's kind word.
 */
#include "collections/store/CollectionInfo.h"

#include "collections/store/StoreMessages.h"

namespace cl {

QString InfoMenuCaption(FolderKind kind) {
    return kindText(kind) + QStringLiteral(" Info...");
}

QString CollectionInfoText(const PreviewItems& window, const StoreFolders& folders, const QLocale& locale) {
    const bool collection = window.kind() == FolderKind::Collection;
    const QString root = collection ? folders.collectionsRoot : folders.channelsRoot;
    // Sizes are summed as 64-bit; bytes / 1024 then truncates, so 1,500 bytes shows as 1KB and a
    // folder under 1,024 bytes as 0KB.
    qint64 bytes = 0;
    for (const auto& item : window.items())
        bytes += item.row.size;
    const QString kind = kindText(window.kind());
    const int count = window.count();
    return kind + QStringLiteral(" Path: ") + RelativeName(window.folder(), root) + message::LineBreaks +
           kind + QStringLiteral(" contains ") + QString::number(count) +
           (count == 1 ? QStringLiteral(" Cardlinker,") : QStringLiteral(" Cardlinkers,")) +
           QStringLiteral("\n\r") + QStringLiteral("occupying a total of ") + locale.toString(bytes / 1024) +
           QStringLiteral("KB");
}

} // namespace cl
