/*
 * Keeps a dialog's recent folders in an INI file; record reads the list with folders, moves or
 * appends the folder, trims it to kMost and rewrites the whole section in one update.
 */
#include "FolderHistory.h"

#include "base/IniFile.h"

namespace cl {

namespace {
constexpr const char* kSection = "History";
} // namespace

QStringList FolderHistory::folders() const {
    const IniFile ini(file_);
    QStringList out;
    // Keys are read from "1" upward until the first missing one; an empty value is skipped, but a
    // missing key ends the list.
    for (int n = 1;; ++n) {
        const auto value = ini.value(kSection, std::to_string(n));
        if (!value) break;
        if (!value->empty()) out << QString::fromStdString(*value);
    }
    return out;
}

QString FolderHistory::mostRecent() const {
    const QStringList all = folders();
    return all.isEmpty() ? QString() : all.back();
}

bool FolderHistory::record(const QString& folder) {
    QStringList all = folders();
    // Removing before appending moves a folder already present to the end instead of listing it
    // twice.
    all.removeAll(folder);
    all << folder;
    while (all.size() > kMost)
        all.removeFirst();
    IniFile ini(file_);
    return ini.update([&](IniFile& f) {
        // Erased first so that keys beyond the new count do not linger.
        f.eraseSection(kSection);
        for (int i = 0; i < all.size(); ++i)
            f.writeString(kSection, std::to_string(i + 1), all[i].toStdString());
    });
}

} // namespace cl
