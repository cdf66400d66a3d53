/*
 * Gathers package paths, refusing a second file with the same bare name (ignoring case), and adds
 * a folder prefix to the next archivePaths() call only.
 */
#include "PackageList.h"

#include "collections/store/StoreFolders.h"
#include "PackageMessages.h"

namespace cl {

void PackageList::clear() {
    entries_.clear();
    names_.clear();
    prefix_.clear();
    aborted_ = false;
}

bool PackageList::add(const QStringList& paths, UserDialogs& dialogs) {
    for (const QString& path : paths) {
        // Once aborted, add() does nothing until clear(); paths added before the duplicate, in the
        // same call or earlier, stay in the list.
        if (aborted_) return false;
        const QString name = fileNameOf(path);
        const QString folded = name.toCaseFolded();
        if (names_.contains(folded)) {
            dialogs.inform(message::duplicateInPackage(name));
            aborted_ = true;
            return false;
        }
        names_.insert(folded);
        entries_.append(path);
    }
    return !aborted_;
}

QStringList PackageList::archivePaths() {
    QStringList paths;
    for (const QString& entry : entries_)
        paths.append(prefix_ + entry);
    // Cleared after use, so a later call returns the plain entries.
    prefix_.clear();
    return paths;
}

} // namespace cl
