#pragma once
// What a backup of collections holds: the list the user checks (each collection followed by its
// sub-collections), the files below the checked entries with their names relative to the
// collections root, and the name proposed for the zip file.

#include "sharing/zip/ZipWriter.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <vector>

namespace cl {

struct BackupEntry {
    QString name; // "Travel" or "Travel\Europe"
    QString path; // full path, no trailing separator
    bool checked = false;
};

std::vector<BackupEntry> BackupEntries(const QString& collectionsRoot,
                                       const QLocale& locale = QLocale::system());

// Every regular file below the checked entries (sub-folders included), each once, named by its
// path relative to the collections root with "/" between folders. Links are not followed, so
// nothing outside the collections enters the archive.
std::vector<ZipInput> BackupInputs(const std::vector<BackupEntry>& entries, const QString& collectionsRoot);

// The checked entry's name and the date for one entry, "Collection backup " and the date for
// several; without characters a file name cannot hold.
QString ProposedBackupName(const std::vector<BackupEntry>& entries, const QDate& today,
                           const QLocale& locale = QLocale::system());

// The zip's compression: none unless the setting says "Yes", then the lowest level.
int BackupCompressionLevel(const std::string& compressionBackup);

inline const QString kNothingToBackUp =
    QStringLiteral("No collections were selected for backup. Please select at least one collection!");

} // namespace cl
