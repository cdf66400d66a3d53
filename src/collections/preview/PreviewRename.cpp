/*
 * Works out where a preview window's folder moves after a collection rename by comparing names
 * relative to the collections root, case-insensitively.
 */
#include "collections/preview/PreviewRename.h"

#include "collections/store/StoreFolders.h"

namespace cl {

namespace {

QString normalisedName(QString name) {
    // Both "Sport/" and "Sport\" become "Sport", so either form compares equal.
    name.replace(u'/', u'\\');
    while (name.endsWith(u'\\'))
        name.chop(1);
    return name;
}

} // namespace

std::optional<QString> RenamedFolder(const QString& folder, const QString& collectionsRoot,
                                     const FolderRename& rename) {
    const QString root = withTrailingSeparator(collectionsRoot);
    // Folders outside the collections root never follow a rename.
    if (!withTrailingSeparator(folder).startsWith(root, Qt::CaseInsensitive)) return std::nullopt;
    const QString current = RelativeName(folder, root);
    const QString oldName = normalisedName(rename.oldName);
    const QString newName = normalisedName(rename.newName);
    // An empty old or new name renames nothing.
    if (oldName.isEmpty() || newName.isEmpty()) return std::nullopt;

    QString renamed;
    if (current.compare(oldName, Qt::CaseInsensitive) == 0)
        renamed = newName;
    else if (current.startsWith(oldName + u'\\', Qt::CaseInsensitive))
        renamed = newName + current.mid(oldName.size());
    else
        return std::nullopt;
    // The result is rebuilt under the root with forward slashes and a trailing separator.
    return withTrailingSeparator(root + renamed.replace(u'\\', u'/'));
}

} // namespace cl
