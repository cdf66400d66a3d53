#pragma once
// A dropped file that is a package to install (a zip, or one of our installers) rather than a
// cardlinker or a picture: told by its name, as the recipient sees it.

#include <QFileInfo>
#include <QString>

namespace cl {

inline bool IsDroppedPackage(const QString& path) {
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    return (suffix == QLatin1String("zip") || suffix == QLatin1String("exe")) && file.isFile();
}

} // namespace cl
