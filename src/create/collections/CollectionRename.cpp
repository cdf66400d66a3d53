/*
 * Renames a folder to a typed name inside the same parent folder, giving back the new path, or a
 * refusal message when the name rules reject the name.
 */
#include "CollectionRename.h"

#include "create/FileNameRules.h"

#include <QDir>
#include <QFileInfo>

namespace cl {

CollectionRename RenameCollectionFolder(const QString& folder, const QString& typed) {
    const QString current = QDir::cleanPath(folder);
    if (typed.isEmpty() || typed == QFileInfo(current).fileName()) return {};
    if (QString refusal = NameRefusal(typed); !refusal.isEmpty()) return {{}, refusal};
    const QString target = QFileInfo(current).path() + QLatin1Char('/') + typed;
    // A taken name and a failed rename both return an empty result with no message.
    if (QFileInfo::exists(target) || !QDir().rename(current, target)) return {};
    return {target, {}};
}

} // namespace cl
