/*
 * Builds the text of each preview-window notice by joining fixed wording with the folder kind, the
 * file names or the folder name.
 */
#include "collections/preview/PreviewMessages.h"

#include "collections/store/StoreMessages.h"

namespace cl::message {

QString folderGone(FolderKind kind, const QString& displayName) {
    // The kind text is lowercased so that it can sit in the middle of the sentence.
    return QStringLiteral("The ") + kindText(kind).toLower() + QStringLiteral(" \"") + displayName +
           QStringLiteral("\" cannot be found any more. Maybe it has been renamed or deleted?");
}

QString filesGone(const QStringList& names) {
    // Names are joined with ", " and no quotes.
    return names.join(QStringLiteral(", ")) +
           QStringLiteral(" cannot be found any more. Maybe it has been renamed or deleted?");
}

QString cannotDeleteFrom(FolderKind kind) {
    return QStringLiteral("The Cardlinkers of this ") + kindText(kind).toLower() +
           QStringLiteral(" cannot be deleted: its folder is write-protected.");
}

QString notRemovedAfterMove(const QStringList& names, const QString& folderName) {
    // LineBreaks separates the reassurance from the failure sentence.
    return names.join(QStringLiteral(", ")) + QStringLiteral(" could not be removed from ") + folderName +
           QStringLiteral(" after copying.") + LineBreaks + QStringLiteral("Nothing was lost: they are in both places now.");
}

} // namespace cl::message
