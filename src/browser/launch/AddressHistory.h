#pragma once
// A remembered list of typed addresses in a registry key: sorted, without doubles (in any case),
// at most 100 entries (or the box's own maximum), completing typed text without regard to case.

#include "core/Registry.h"

#include <QStringList>

#include <string>

namespace cl {

inline constexpr char kNavigateHistoryKey[] = "HKEY_CURRENT_USER\\Software\\Bramblewick\\Links\\Linksdatabase";
inline constexpr int kAddressHistoryLimit = 100;

class AddressHistory {
public:
    AddressHistory(Registry registry, std::string keyPath, int limit = kAddressHistoryLimit);

    const QStringList& entries() const { return entries_; }
    // Adds the address; the oldest entries beyond the limit go first.
    void add(const QString& address);
    void remove(const QString& address);
    // The first entry that begins with the text (any case); empty when none or the text is empty.
    QString completion(const QString& typed) const;

    void load();
    // Replaces the stored list with this one; false when the registry file cannot be written.
    bool save() const;
    std::filesystem::path storeFile() const { return registry_.file(); }

private:
    Registry registry_;
    std::string keyPath_;
    int limit_;
    QStringList entries_;
    QStringList addedOrder_; // newest last: which entries go when the list is full
};

} // namespace cl
