#pragma once
// The cardlinkers of the package being gathered: full paths in the order they were added, with a
// one-shot folder prefix for lists that hold bare names of one collection folder.

#include "collections/store/UserDialogs.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace cl {

class PackageList {
public:
    void clear();
    bool isEmpty() const { return entries_.isEmpty(); }
    const QStringList& entries() const { return entries_; }

    // Appends the paths unless the package is aborted. A bare name already in the list (without
    // regard to case) shows the duplicate notice, aborts the package and adds nothing more.
    // Gives false when the package is aborted.
    bool add(const QStringList& paths, UserDialogs& dialogs);
    bool aborted() const { return aborted_; }

    // Set with a list of bare names: the next archivePaths() puts it in front of each.
    void setPrefixOnce(const QString& folder) { prefix_ = folder; }
    // The paths that go into the archive, in list order; clears the one-shot prefix.
    QStringList archivePaths();

private:
    QStringList entries_;
    QSet<QString> names_; // the bare names of the entries, case-folded
    QString prefix_;
    bool aborted_ = false;
};

} // namespace cl
