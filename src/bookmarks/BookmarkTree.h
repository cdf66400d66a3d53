#pragma once
// Browser bookmarks as the importers read them and the exporters write them: folders of bookmarks
// and further folders.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace cl {

// Readers nest folders no deeper than this; what lies deeper joins the folder at this depth.
inline constexpr size_t kDeepestFolder = 32;

struct Bookmark {
    QString title;
    QString address;
    QString description;
    std::optional<qint64> added; // seconds since 1970
    QByteArray icon;             // picture data of a "data:" icon, when the file carried one
};

struct BookmarkFolder {
    QString title;
    std::optional<qint64> added;
    std::vector<Bookmark> bookmarks;
    std::vector<BookmarkFolder> folders;

    size_t bookmarkCount() const;
};

// The picture bytes of a base64 "data:image/...;base64," address; empty for anything else.
QByteArray dataUriPicture(const QString& uri);

} // namespace cl
