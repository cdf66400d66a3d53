/*
 * Keeps typed addresses in two lists. entries_ is sorted without regard to case, for display and
 * completion. addedOrder_ holds the same addresses in the order they came, which decides what
 * drops out past the limit and is what gets written. load() reads the registry key, add() and
 * remove() edit both lists, and save() rewrites the key from addedOrder_.
 */
#include "AddressHistory.h"

#include "base/IniFile.h"

#include <QCollator>

namespace cl {

namespace {

std::string valueName(int index) {
    // Value names count from 1: index 0 is written as Url1.
    return "Url" + std::to_string(index + 1);
}

void sortEntries(QStringList& entries) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(), collator);
}

} // namespace

AddressHistory::AddressHistory(Registry registry, std::string keyPath, int limit)
    : registry_(std::move(registry)), keyPath_(std::move(keyPath)), limit_(limit) {
}

void AddressHistory::load() {
    entries_.clear();
    const IniFile ini(registry_.file());
    for (const std::string& key : ini.keys(keyPath_)) {
        const QString address = QString::fromStdString(ini.readString(keyPath_, key, "")).trimmed();
        if (!address.isEmpty() && !entries_.contains(address, Qt::CaseInsensitive)) entries_.append(address);
    }
    while (entries_.size() > limit_) entries_.removeLast();
    // The loop above drops the last values read past the limit; the rest, in file order, become
    // the added order, so the first value read counts as the oldest.
    addedOrder_ = entries_;
    sortEntries(entries_);
}

void AddressHistory::add(const QString& address) {
    const QString text = address.trimmed();
    // An entry is stored on one line of the registry file.
    if (text.isEmpty() || !IniFile::isValidValue(text.toStdString())) return;
    if (entries_.contains(text, Qt::CaseInsensitive)) return;
    entries_.append(text);
    // Both lists get the new text; with a limit of 100, a 101st add takes the first of addedOrder_
    // and removes it from entries_ as well, so both stay the same set.
    addedOrder_.append(text);
    while (entries_.size() > limit_) entries_.removeOne(addedOrder_.takeFirst());
    sortEntries(entries_);
}

void AddressHistory::remove(const QString& address) {
    const QString text = address.trimmed();
    entries_.removeIf([&](const QString& e) { return e.compare(text, Qt::CaseInsensitive) == 0; });
    addedOrder_.removeIf([&](const QString& e) { return e.compare(text, Qt::CaseInsensitive) == 0; });
}

QString AddressHistory::completion(const QString& typed) const {
    if (typed.isEmpty()) return {};
    for (const QString& entry : entries_)
        if (entry.startsWith(typed, Qt::CaseInsensitive)) return entry;
    return {};
}

bool AddressHistory::save() const {
    IniFile ini(registry_.file());
    return ini.update([&](IniFile& file) {
        file.eraseSection(keyPath_);
        for (int i = 0; i < addedOrder_.size(); ++i)
            file.writeString(keyPath_, valueName(i), addedOrder_.at(i).toStdString());
    });
}

} // namespace cl
