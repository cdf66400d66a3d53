#pragma once
// The "Collection Info..." / "Channel Info..." message: where the folder lies, how many cardlinkers
// it holds and how much room they take.

#include "collections/store/PreviewItems.h"
#include "collections/store/StoreFolders.h"

#include <QLocale>

namespace cl {

QString InfoMenuCaption(FolderKind kind);

// Sizes are summed over the window's rows and shown in whole kilobytes (division by 1024) with
// the locale's thousands separators.
QString CollectionInfoText(const PreviewItems& window, const StoreFolders& folders, const QLocale& locale);

} // namespace cl
