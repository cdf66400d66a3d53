#pragma once
// Bookmarks with the titles and addresses that break careless writers and readers.

#include "bookmarks/BookmarkTree.h"

namespace cl::test {

// One folder of hostile bookmarks and an empty one.
inline BookmarkFolder hostileTree() {
    BookmarkFolder root;
    BookmarkFolder folder;
    folder.title = "Bars | |x|x| & <b>";
    folder.added = 1234567890;
    const QString titles[] = {
        "|",
        "|x|x|",
        "|z|z|",
        "]",
        "two\nlines",
        QString(10000, QLatin1Char('w')),
        QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xD0\xBC\xD0\xB8\xD1\x80"),
        "<script>alert(1)</script>",
        "quote \" and 'apostrophe'"};
    int n = 0;
    for (const QString& title : titles) {
        Bookmark bookmark;
        bookmark.title = title;
        bookmark.address = QStringLiteral("http://example.org/page?n=%1&q=\"x\"<y>").arg(n++);
        bookmark.added = 1600000000 + n;
        folder.bookmarks.push_back(bookmark);
    }
    root.folders.push_back(folder);
    root.folders.push_back({"Empty", std::nullopt, {}, {}});
    return root;
}

} // namespace cl::test
