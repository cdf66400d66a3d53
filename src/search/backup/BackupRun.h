#pragma once
// Writing a backup once the collections are chosen: the password when one is wanted, the zip
// file's name, then the archive under the progress window. Nothing is written when a question is
// cancelled, and a cancel or a failure while writing leaves no file behind.

#include "BackupSet.h"

#include <QDate>

#include <functional>
#include <optional>

namespace cl {

class BackupQuestions {
public:
    virtual ~BackupQuestions() = default;
    virtual std::optional<QString> askPassword() = 0;
    // The save-file dialog in its zip mode; the chosen path, or nothing.
    virtual std::optional<QString> chooseZipFile(const QString& proposedName) = 0;
};

struct BackupProgress {
    std::function<void()> open;
    std::function<void(int percent)> setPercent;
    std::function<bool()> cancelRequested;
    std::function<void()> close;
};

struct BackupJob {
    std::vector<BackupEntry> entries;
    QString collectionsRoot;
    bool passwordProtect = false;
    int level = 0;
    QDate today = QDate::currentDate();
};

enum class BackupStatus { Written, Abandoned, Cancelled, Failed };

struct BackupResult {
    BackupStatus status = BackupStatus::Abandoned;
    QString file;
    QString message; // for Failed: what the user is told
};

BackupResult RunBackup(const BackupJob& job, BackupQuestions& questions, const BackupProgress& progress);

inline const QString kBackupProgressLabel = QStringLiteral("Creating backup of collections...");

} // namespace cl
