#pragma once
// Notices an installer program that a user ran while the program runs. The installer leaves the
// folder it installed into in the registry; the program then shows that collection as it shows a
// dropped package: lists refreshed, a preview window, and for a new collection the offer to put it
// on the remote control.

#include "collections/store/UserDialogs.h"
#include "ImportPackage.h"

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <set>

namespace cl {

struct InstallationWatchSetup {
    std::filesystem::path settingsFolder; // holds the registry file that installers write
    QString collectionsRoot;              // ending in "/"
    // True while the watch must not act (the editor on screen, a question open).
    std::function<bool()> paused;
    int intervalMs = 2000;
    int pollMs = 500;
};

class InstallationWatch : public QObject {
public:
    InstallationWatch(InstallationWatchSetup setup, UserDialogs& dialogs, ImportListener& listener,
                      QObject* parent = nullptr);

    // Looks at the registry values every interval from now on.
    void start();
    // One look: a finished installation is handled (after its installer ended) and the value reset.
    // True when one was handled.
    bool check();

private:
    bool installerRunning() const;
    void rememberCollections();
    QString canonicalFolder(const QString& path) const;

    InstallationWatchSetup setup_;
    UserDialogs& dialogs_;
    ImportListener& listener_;
    QTimer timer_;
    std::set<QString> collections_; // the collection folders there were before an installer ran
};

} // namespace cl
