#pragma once
// A file's state as the file system reports it, without reading its content.

#include <QDateTime>
#include <QString>

#include <optional>

namespace cl {

struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0; // last write, nanoseconds since the epoch
    quint64 inode = 0;     // a file replaced by renaming gets another one

    QDateTime modifiedLocal() const;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file (links followed); nothing for anything else.
std::optional<FileStamp> StampOf(const QString& path);

} // namespace cl
