#include "PackageList.h"

#include "collections/store/StoreFolders.h"
#include "PackageMessages.h"

namespace cl {

void PackageList::clear() {
    entries_.clear();
    prefix_.clear();
    aborted_ = false;
}

bool PackageList::add(const QStringList& paths, UserDialogs& dialogs) {
    for (const QString& path : paths) {
        if (aborted_) return false;
        const QString name = fileNameOf(path);
        const bool present = std::any_of(entries_.begin(), entries_.end(), [&](const QString& entry) {
            return fileNameOf(entry).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (present) {
            dialogs.inform(message::duplicateInPackage(name));
            aborted_ = true;
            return false;
        }
        entries_.append(path);
    }
    return !aborted_;
}

QStringList PackageList::archivePaths() {
    QStringList paths;
    for (const QString& entry : entries_)
        paths.append(prefix_ + entry);
    prefix_.clear();
    return paths;
}

} // namespace cl
