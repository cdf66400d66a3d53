#pragma once
// The words of a preview window's own notices: a folder or files that are no longer there, and
// file operations that could not be completed.

#include "collections/store/StoreFolders.h"

#include <QString>
#include <QStringList>

namespace cl::message {

// The window's folder, or the target of Copy To or Move To, is no longer at its path.
QString folderGone(FolderKind kind, const QString& displayName);
// Selected cardlinkers that were removed or renamed outside the program.
QString filesGone(const QStringList& names);
// Nothing can be deleted from a folder the user may not write.
QString cannotDeleteFrom(FolderKind kind);
// A move copied these, but their originals could not be deleted.
QString notRemovedAfterMove(const QStringList& names, const QString& folderName);

} // namespace cl::message
