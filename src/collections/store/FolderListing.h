#pragma once
// The cardlinker files of one folder and the order in which a preview window first shows them.

#include <QCollator>
#include <QLocale>
#include <QStringList>

namespace cl {

// The names of the "*.gif" files directly in `folder` (any letter case, hidden ones included), in
// the order the file system enumerates them. Sub-folders are not searched; special files such as
// pipes are left out, since reading one would block.
QStringList ListCardlinkerFiles(const QString& folder);

// Case-insensitive comparison under the given locale.
QCollator NameCollator(const QLocale& locale);

// The names ascending by `collator`: the order of a window when it is opened.
QStringList SortedByName(QStringList names, const QCollator& collator);

} // namespace cl
