/*
 * Answers what a cardlinker file is from a cache keyed by path, reading through the injected
 * reader only when StampOf gives a stamp that differs from the stored one. adopt lets a copy take
 * over its original's entry, markUnloadable flags an entry in place, and forget drops it. A file
 * that has disappeared loses its entry on the next facts call.
 */
#include "collections/store/FileFacts.h"

#include "collections/store/StoreFolders.h"

namespace cl {

std::optional<CardlinkerFacts> FileFactsCache::facts(const QString& path) {
    const auto stamp = StampOf(path);
    // A vanished or non-regular file drops its entry, so a later file of that name is read afresh.
    if (!stamp) {
        entries_.remove(path);
        return std::nullopt;
    }
    const auto known = entries_.constFind(path);
    // All three stamp fields must match; a same-size rewrite with a new time, or a rename-replace
    // with a new inode, forces a read.
    if (known != entries_.constEnd() && known->stamp == *stamp) return *known;

    const CardlinkerRead read = reader_.read(toFsPath(path));
    CardlinkerFacts fresh;
    fresh.stamp = *stamp;
    fresh.status = read.status;
    fresh.isCardlinker = read.quickTest;
    fresh.kind = QString::fromStdString(read.record.kind);
    // The new entry starts with unloadable false, so a changed file gets its picture tried again.
    entries_.insert(path, fresh);
    return fresh;
}

void FileFactsCache::adopt(const QString& copy, const QString& original) {
    const auto known = entries_.constFind(original);
    const auto originalStamp = StampOf(original);
    const auto copyStamp = StampOf(copy);
    // The original's entry must still match its current stamp and both sizes must agree; the copy
    // gets its own stamp, so its next facts call is a hit.
    if (known == entries_.constEnd() || !originalStamp || !copyStamp || known->stamp != *originalStamp ||
        copyStamp->size != originalStamp->size)
        return;
    CardlinkerFacts facts = *known;
    facts.stamp = *copyStamp;
    entries_.insert(copy, facts);
}

void FileFactsCache::markUnloadable(const QString& path) {
    const auto known = entries_.find(path);
    // Only an existing entry is flagged; a file never looked at stays unknown.
    if (known != entries_.end()) known->unloadable = true;
}

void FileFactsCache::forget(const QString& path) {
    entries_.remove(path);
}

} // namespace cl
