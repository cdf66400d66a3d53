/*
 * Keeps one favorites file as a set of per-collection lists of ticked cardlinker names, and lists
 * the cardlinker names found in a folder. Each call to ticked or save opens the file anew through
 * IniFile, so nothing is held between calls.
 */
#include "MultiLaunchSelection.h"

#include "base/IniFile.h"

#include <QDir>

namespace cl {

namespace {
constexpr std::string_view kFavoriteValue = "Favorite";
}

MultiLaunchSelection::MultiLaunchSelection(const std::filesystem::path& settingsFolder)
    : file_(settingsFolder / kFavoritesFileName) {
}

QStringList MultiLaunchSelection::ticked(const QString& collection) const {
    QStringList names;
    const IniFile ini(file_);
    for (const std::string& key : ini.keys(collection.toStdString()))
        names << QString::fromStdString(key);
    return names;
}

bool MultiLaunchSelection::save(const QString& collection, const QStringList& names) const {
    // An empty collection name is refused before the file is opened.
    if (collection.isEmpty()) return false;
    const std::string section = collection.toStdString();
    IniFile ini(file_);
    // The old section is erased and rewritten inside the callback given to update, and update's
    // result is what the caller gets.
    return ini.update([&](IniFile& changed) {
        changed.eraseSection(section);
        for (const QString& name : names)
            changed.writeString(section, name.toStdString(), kFavoriteValue);
    });
}

QStringList CardlinkerNamesIn(const std::filesystem::path& folder) {
    QStringList names;
    const QDir dir(QString::fromStdString(folder.string()));
    for (const QString& file :
         dir.entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names << file.chopped(4);
    return names;
}

} // namespace cl
