/*
 * Finds the skin pictures in a folder and turns skin names back into paths. The list keeps files
 * ending in .jpg in any case, hidden ones included, and drops names containing -remote.jpg. A
 * case-blind numeric collator sorts it, so "Skin2.jpg" comes before "skin10.jpg".
 */
#include "remote/skins/SkinList.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace cl {

QStringList SkinList(const std::filesystem::path& skinsFolder) {
    const QDir folder(QString::fromStdString(skinsFolder.string()));
    QStringList skins;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)) continue;
        if (name.contains(QStringLiteral("-remote.jpg"), Qt::CaseInsensitive)) continue;
        skins << name;
    }
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    order.setNumericMode(true);
    std::sort(skins.begin(), skins.end(),
              [&order](const QString& a, const QString& b) { return order(a, b); });
    return skins;
}

std::filesystem::path SkinFile(const std::filesystem::path& skinsFolder, const QString& name) {
    // A name with a slash, or one that is "." or "..", gives an empty path, which callers read as
    // no file.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return {};
    return skinsFolder / name.toStdString();
}

} // namespace cl
