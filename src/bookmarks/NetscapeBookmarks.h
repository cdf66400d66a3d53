#pragma once
// The bookmark HTML that browsers export and import: nested <DL> lists whose <DT> items are either
// a folder (<H3>) followed by its own <DL>, or a bookmark (<A HREF=...>).

#include "bookmarks/BookmarkTree.h"

namespace cl {

// Reads whatever it can: tags it does not know are skipped, a missing </DL> closes at the end, an
// extra one is ignored. Titles are text: markup inside them is dropped, entities decoded.
BookmarkFolder parseNetscapeBookmarks(const QByteArray& html);

QByteArray writeNetscapeBookmarks(const BookmarkFolder& root);

} // namespace cl
