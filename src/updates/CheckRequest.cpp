/*
 * Turns a cardlinker's path into a check request: its absolute folder, its bare name and the site
 * address that `reader` finds in the file.
 */
#include "updates/CheckRequest.h"

#include "collections/store/StoreFolders.h"

#include <QFileInfo>

namespace cl {

std::optional<CheckRequest> CheckRequestFor(const QString& cardlinkerPath, CardlinkerReader& reader) {
    const QFileInfo file(cardlinkerPath);
    if (!file.isFile()) return std::nullopt;
    CheckRequest request;
    request.targetFolder = file.absolutePath();
    // Only the filesystem root already ends with a slash; this avoids a double slash.
    if (!request.targetFolder.endsWith(QLatin1Char('/'))) request.targetFolder += QLatin1Char('/');
    request.fileName = file.fileName();
    const CardlinkerRead read = reader.read(toFsPath(file.absoluteFilePath()));
    request.siteAddress = QString::fromStdString(read.record.siteAddress);
    return request;
}

} // namespace cl
