/*
 * Takes a file's size, nanosecond modification time and inode from stat without opening it, and
 * turns that time into local time for display.
 */
#include "collections/store/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace cl {

QDateTime FileStamp::modifiedLocal() const {
    // Integer division drops the sub-millisecond part: 1'500'999'999 ns gives 1500 ms.
    return QDateTime::fromMSecsSinceEpoch(modifiedNs / 1'000'000, Qt::LocalTime);
}

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat info {};
    // stat follows symbolic links; directories, pipes and devices give nothing, like a missing
    // file.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const qint64 modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return FileStamp{static_cast<qint64>(info.st_size), modifiedNs, static_cast<quint64>(info.st_ino)};
}

} // namespace cl
