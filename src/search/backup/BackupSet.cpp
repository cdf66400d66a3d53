/*
 * Turns the collections folder into the checklist of backup entries, the checked entries into zip
 * inputs, the checked set into a proposed file name and the compression setting into a level.
 * BackupEntries walks two folder levels below the root, and BackupInputs reads only the entries'
 * checked flags and paths, so the list the user edits passes straight from one to the other.
 */
#include "BackupSet.h"

#include "search/find/SearchScope.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <set>

namespace cl {
namespace {

QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

} // namespace

std::vector<BackupEntry> BackupEntries(const QString& collectionsRoot, const QLocale& locale) {
    // The root gets its trailing slash once, so every entry path below is a plain concatenation.
    const QString root = withSlash(collectionsRoot);
    std::vector<BackupEntry> entries;
    for (const QString& name : SubFolderNames(root, locale)) {
        entries.push_back({name, root + name, false});
        // Only one level of sub-folders is listed; a sub-collection's name joins its parts with a
        // backslash and its path with a slash, e.g. "Travel\Europe" at root + "Travel/Europe".
        for (const QString& sub : SubFolderNames(root + name, locale))
            entries.push_back({name + QLatin1Char('\\') + sub, root + name + QLatin1Char('/') + sub, false});
    }
    return entries;
}

std::vector<ZipInput> BackupInputs(const std::vector<BackupEntry>& entries, const QString& collectionsRoot) {
    const QDir root(collectionsRoot);
    std::vector<ZipInput> inputs;
    std::set<QString> taken;
    for (const BackupEntry& entry : entries) {
        if (!entry.checked) continue;
        QDirIterator it(entry.path, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files.append(it.next());
        // Sorting each entry's files makes the archive order repeatable from run to run.
        files.sort();
        for (const QString& file : files) {
            // For example, root "/c" and file "/c/Travel/Europe/a.clk" give "Travel/Europe/a.clk";
            // a path outside the root would begin with "../" and is left out.
            const QString name = root.relativeFilePath(file);
            if (name.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(name)) continue;
            // When a collection and its sub-collection are both checked, the sub-collection's
            // files already came in with the parent, so the second copy is skipped.
            if (!taken.insert(name).second) continue;
            inputs.push_back({file.toStdString(), name.toStdString()});
        }
    }
    return inputs;
}

QString ProposedBackupName(const std::vector<BackupEntry>& entries, const QDate& today,
                           const QLocale& locale) {
    QString date = locale.toString(today, QLocale::ShortFormat);
    // Slashes of the locale's short date become dashes so the date can sit in a file name.
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    const auto checked =
        std::count_if(entries.begin(), entries.end(), [](const BackupEntry& e) { return e.checked; });
    // No checked entry at all also ends here.
    if (checked != 1) return QStringLiteral("Collection backup ") + date;
    const auto it =
        std::find_if(entries.begin(), entries.end(), [](const BackupEntry& e) { return e.checked; });
    QString name = it->name;
    // For example, "Travel\Europe" becomes "Travel Europe", then a blank and the date.
    name.replace(QLatin1Char('\\'), QLatin1Char(' '));
    return name + QLatin1Char(' ') + date;
}

int BackupCompressionLevel(const std::string& compressionBackup) {
    return compressionBackup == "Yes" ? 1 : 0;
}

} // namespace cl
