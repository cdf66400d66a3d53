/*
 * Builds the store's question and notice texts by joining fixed English sentences with the given
 * file names, with LineBreaks between sentences. passwordsNotCarried joins several names with
 * commas, for example "a.gif, b.gif".
 */
#include "collections/store/StoreMessages.h"

namespace cl::message {

QString conflictQuestion(const QString& fileName) {
    return QStringLiteral("File ") + fileName + QStringLiteral(" already exists.") + LineBreaks +
           QStringLiteral("Do you want to replace it?");
}

QString deleteQuestion(const QString& fileName) {
    // The file name goes on its own line after the breaks, followed by a space and a question
    // mark.
    return QStringLiteral("Are you sure you want to delete ") + LineBreaks + fileName + QStringLiteral(" ?");
}

QString passwordsNotCarried(const QStringList& fileNames, const QString& passwordsFile) {
    return QStringLiteral("The user and password information of ") + fileNames.join(QStringLiteral(", ")) +
           QStringLiteral(" could not be stored in ") + passwordsFile + QStringLiteral(".") + LineBreaks +
           QStringLiteral(
               "Each of these Cardlinkers was copied without it and keeps it in its original folder.");
}

} // namespace cl::message
