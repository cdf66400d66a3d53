#pragma once
// Installs a dropped package: a zip, or an installer of ours (whose zip is read in place: an
// installer is never started), or a zip holding such an installer. Only plain "*.gif" names that
// are cardlinkers reach the target collection, through the store's replace questions; nothing is
// left in the Temp folder.

#include "collections/store/FileFacts.h"
#include "PackageDialogs.h"
#include "sharing/zip/BareExtraction.h"

#include <functional>

namespace cl {

// What the windows around an import do with its results; every call does nothing by default.
class ImportListener {
public:
    virtual ~ImportListener() = default;
    // A collection folder was created for the package: the collection lists learn of it.
    virtual void collectionCreated(const QString& folder);
    // Cardlinkers were copied into the folder: lists and thumbnails refresh, and a preview window
    // opens on a collection that no window shows.
    virtual void cardlinkersImported(const QString& folder);
    // The user wants the newly created collection on the remote control.
    virtual void addToRemote(const QString& folder);
};

struct ImportServices {
    PackageDialogs& dialogs;
    PackageProgress& progress;
    CardlinkerReader& reader; // decides what is a cardlinker
    // The program's one delete of a cardlinker file, without its question; true when it is gone.
    std::function<bool(const QString& path)> deleteExisting;
    ImportListener& listener;
};

struct ImportSetup {
    QString collectionsRoot; // ending in "/"
    QString tempFolder;      // ending in "/"
    unsigned long long expansionLimit = kDefaultExpansionLimit;
};

enum class ImportStatus {
    Installed, // the package was read; `installed` says how many cardlinkers were copied
    Cancelled, // a question or the password was declined
    Refused,   // not a package of ours, a wrong password, or too large
    Failed,    // the package or the target could not be read or written
};

struct ImportOutcome {
    ImportStatus status = ImportStatus::Failed;
    QString folder;        // the target collection
    int installed = 0;     // cardlinkers copied in (replacements included)
    int skippedUnsafe = 0; // entries refused for their names
    bool createdCollection = false;
};

// A package dropped on the BrowserWindow: proposes the target collection from the file name and
// asks, then offers a newly created collection to the remote control.
ImportOutcome ImportPackage(const QString& droppedFile, const ImportSetup& setup, ImportServices& services);

// A package dropped on a PreviewWindow: into that window's folder, without questions on the target.
ImportOutcome ImportPackageInto(const QString& droppedFile, const QString& folder, const ImportSetup& setup,
                                ImportServices& services);

} // namespace cl
