#include "collections/store/FileFacts.h"

#include "collections/store/StoreFolders.h"

#include <QFile>

#include <sys/stat.h>

namespace cl {

QDateTime FileStamp::modifiedLocal() const {
    return QDateTime::fromMSecsSinceEpoch(modifiedNs / 1'000'000, Qt::LocalTime);
}

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const qint64 modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return FileStamp{static_cast<qint64>(info.st_size), modifiedNs, static_cast<quint64>(info.st_ino)};
}

std::optional<CardlinkerFacts> FileFactsCache::facts(const QString& path) {
    const auto stamp = StampOf(path);
    if (!stamp) {
        entries_.remove(path);
        return std::nullopt;
    }
    const auto known = entries_.constFind(path);
    if (known != entries_.constEnd() && known->stamp == *stamp) return *known;

    const CardlinkerRead read = reader_.read(toFsPath(path));
    CardlinkerFacts fresh;
    fresh.stamp = *stamp;
    fresh.status = read.status;
    fresh.isCardlinker = read.quickTest;
    fresh.kind = QString::fromStdString(read.record.kind);
    entries_.insert(path, fresh);
    return fresh;
}

void FileFactsCache::adopt(const QString& copy, const QString& original) {
    const auto known = entries_.constFind(original);
    const auto originalStamp = StampOf(original);
    const auto copyStamp = StampOf(copy);
    if (known == entries_.constEnd() || !originalStamp || !copyStamp || known->stamp != *originalStamp ||
        copyStamp->size != originalStamp->size)
        return;
    CardlinkerFacts facts = *known;
    facts.stamp = *copyStamp;
    entries_.insert(copy, facts);
}

void FileFactsCache::markUnloadable(const QString& path) {
    const auto known = entries_.find(path);
    if (known != entries_.end()) known->unloadable = true;
}

void FileFactsCache::forget(const QString& path) {
    entries_.remove(path);
}

} // namespace cl
