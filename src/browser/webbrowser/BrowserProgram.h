#pragma once
// Which Chromium-family browser the program drives, and how it starts it: a browser of its own,
// on a profile folder of its own, answering the DevTools protocol on a loopback port that the
// browser chooses and writes into that profile folder.

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

namespace cl {

struct BrowserProgram {
    QString path;        // the executable (a wrapper script is fine)
    QString displayName; // "Chromium", "Google Chrome", ...
};

// The programs tried, in order, when the setting names none.
const QStringList& BrowserSearchOrder();

// The setting's choice: empty for the search order, a program name looked up in `searchPath` (the
// PATH list), or a path to an executable. Nothing when no such executable exists.
std::optional<BrowserProgram> FindBrowserProgram(const QString& choice, const QString& searchPath);

// The name shown for a program ("google-chrome-stable" -> "Google Chrome"); the file name otherwise.
QString BrowserDisplayName(const QString& programPath);

struct BrowserStartOptions {
    std::filesystem::path profileFolder;
    bool headless = false;
    bool runningAsRoot = false;
};

// The command-line arguments that start the browser on our profile with the DevTools port open,
// showing an empty page and keeping its own traffic (updates, sync, reports) off the network.
QStringList BrowserArguments(const BrowserStartOptions& options);

} // namespace cl
