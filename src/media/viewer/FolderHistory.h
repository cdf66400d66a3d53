#pragma once
// The recent folders of a file dialog, kept in an INI file of the settings folder: section
// "History", keys "1", "2", ... oldest first, at most ten. Recording a folder that is present moves
// it to the end; a new one is appended and the oldest dropped when that makes eleven.

#include <QStringList>

#include <filesystem>

namespace cl {

inline constexpr const char* kSaveHistoryFile = "savehistory.ini";

class FolderHistory {
public:
    static constexpr int kMost = 10;

    explicit FolderHistory(std::filesystem::path iniFile) : file_(std::move(iniFile)) {}

    // Oldest first.
    QStringList folders() const;
    QString mostRecent() const;
    // False when the file could not be written; the history then stays as it was.
    bool record(const QString& folder);

private:
    std::filesystem::path file_;
};

} // namespace cl
