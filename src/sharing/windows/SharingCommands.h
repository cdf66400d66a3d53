#pragma once
// What the menus and drops of the hub and the preview windows ask of sharing: packaging (to a file
// or for mail), mail in its plain and response forms, export, and installing dropped packages. Each
// command runs its dialogs and windows modally and leaves nothing behind when it is cancelled.

#include "MailWindowMode.h"
#include "PackageProgressWindow.h"
#include "SharingDialogs.h"
#include "sharing/mail/ConnectionState.h"
#include "sharing/packages/BuildPackage.h"
#include "sharing/packages/ImportPackage.h"
#include "sharing/packages/PackageList.h"
#include "sharing/packages/PackageRules.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace cl {

// Passes what an import reports to whoever the program connected.
class HookedImportListener final : public ImportListener {
public:
    std::function<void(const QString& folder)> onCreated;
    std::function<void(const QString& folder)> onImported;
    std::function<void(const QString& folder)> onAddToRemote;

    void collectionCreated(const QString& folder) override {
        if (onCreated) onCreated(folder);
    }
    void cardlinkersImported(const QString& folder) override {
        if (onImported) onImported(folder);
    }
    void addToRemote(const QString& folder) override {
        if (onAddToRemote) onAddToRemote(folder);
    }
};

struct SharingSetup {
    Settings& settings;
    std::function<void()> saveSettings;
    QString tempFolder;      // ending in "/"
    QString signatureFolder; // ending in "/"
    QString collectionsRoot; // ending in "/"
    std::filesystem::path settingsFolder;
    std::filesystem::path modulesFolder;
    CardlinkerReader& reader;
};

struct SharingHooks {
    std::function<QString()> currentCardlinker;   // the BrowserWindow's
    std::function<void()> openUserPreferences;   // the preferences on "User Information"
    std::function<Connection()> connectionState; // by default connected
    std::function<bool()> dial;                  // a modem connection before a send
    std::function<void()> editSignature;
    std::function<std::optional<QString>(const QString& mode)> chooseCollection;
    std::function<bool(const QString& path)> deleteExisting; // the program's delete, unasked
    std::function<void()> playSentSound;
};

class SharingCommands {
public:
    SharingCommands(SharingSetup setup, ImportListener& listener, QWidget* parent = nullptr);

    SharingHooks hooks;

    // "Package...": the files, in order, saved as a package under a name the user confirms.
    void Package(const QStringList& paths, const QString& name);
    // "Package and Mail...": the user names the package, it is built into the Temp folder and mailed.
    // `checkServer`: the mail settings are checked first (the single-cardlinker and preview entries).
    void PackageAndMail(const QStringList& paths, const QString& proposedName, bool checkServer = true);
    // "Package Collections..." and "Package and Mail Collections...": the selections of the preview
    // windows, last opened first, under "Compound collection " and today's date.
    void PackageSelections(const std::vector<QStringList>& selections, PackageMode mode);
    // "Mail...": a plain message, to the cardlinker's address when it has one.
    void Mail(const QString& cardlinker);
    // "Respond To...": a response to the cardlinker; `askWithoutAddress` when the caller has not
    // yet asked about a cardlinker without any address.
    void Respond(const QString& cardlinker, bool askWithoutAddress);
    // "Export...": copies of the files in a folder the user chooses.
    void Export(const QStringList& paths);
    // A dropped zip or installer: into a collection the user confirms, or into `folder` (a preview
    // window's) without questions on the target.
    ImportOutcome Import(const QString& file, const QString& folder = {});

private:
    bool build(const QStringList& paths, PackageMode mode, const QString& name, BuiltPackage& built);
    void openMail(MailMode mode, const MailPrefill& prefill, bool withoutAddress, const BuiltPackage* package);
    void checkMailSettings();
    CardlinkerRecord recordOf(const QString& path);

    SharingSetup setup_;
    ImportListener& listener_;
    QWidget* parent_;
    QtPackageDialogs packageDialogs_;
    QtMailDialogs mailDialogs_;
    PackageProgressWindow progress_;
};

} // namespace cl
