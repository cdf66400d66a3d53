#pragma once
// The hub's commands of this folder: "Find...", "Overview...", "Backup Collections..." and
// "Open Drop Info...". Each opens its window with the program's dialogs around it; the program
// plugs the rest of itself in through the hooks.

#include "search/find/SearchSession.h"

#include "core/Settings.h"
#include "document/FieldCipher.h"

#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>

namespace cl {

struct SearchCommandsSetup {
    Settings& settings;
    std::filesystem::path settingsFolder; // "Search.ini", "userProfile.ini", the save history
    QString collectionsRoot;
    std::string recordKey;
    UserDialogs& dialogs;
    SearchActions actions;
    // The drop info window shows alone: the program hides its other windows and brings them back.
    std::function<void()> hideOtherWindows;
    std::function<void()> showOtherWindows;
};

class SearchCommands {
public:
    explicit SearchCommands(SearchCommandsSetup setup);
    ~SearchCommands();

    // The search window over every collection, or over the chosen ones with their sub-collections.
    SearchSession* Find(const QStringList& chosenCollections = {});
    void Overview();
    void BackupCollections();
    void DropInfo();

private:
    SearchCommandsSetup setup_;
    CardlinkerFieldReader reader_;
    QPointer<SearchSession> session_;
};

} // namespace cl
