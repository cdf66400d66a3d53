#pragma once
// XBEL, the XML exchange format for bookmarks: <xbel> holding <folder> and <bookmark href> elements,
// each with a <title>.

#include "bookmarks/BookmarkTree.h"

namespace cl {

// Reads up to the first XML error; `error` (when given) then says what it was.
BookmarkFolder parseXbel(const QByteArray& xml, QString* error = nullptr);

QByteArray writeXbel(const BookmarkFolder& root);

} // namespace cl
