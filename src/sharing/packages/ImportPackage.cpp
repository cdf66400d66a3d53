/*
 * Installs a dropped zip or installer package by driving one Import object through open(), then a
 * target (asked for in ImportPackage, given in ImportPackageInto), then intoFolder(). intoFolder
 * extracts the wanted entries into a private temporary folder, follows installers one level deep,
 * keeps only files the cardlinker reader accepts, and copies them through CopyIntoFolder. Every
 * step records into one ImportOutcome whose status starts as Failed. refuse, fail and cancel set
 * that status and return false, so each caller can stop with a single return.
 */
#include "ImportPackage.h"

#include "base/Text.h"
#include "collections/store/CopyIntoFolder.h"
#include "collections/store/StoreFolders.h"
#include "collections/store/StoreMessages.h"
#include "PackageMessages.h"
#include "PackageRules.h"
#include "sharing/installer/CollectionName.h"
#include "sharing/installer/InstallerFile.h"
#include "sharing/zip/ZipNames.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace cl {

void ImportListener::collectionCreated(const QString&) {
}
void ImportListener::cardlinkersImported(const QString&) {
}
void ImportListener::addToRemote(const QString&) {
}

namespace {

// Where the package goes; create is true only when the user accepted a proposed collection folder
// that does not exist yet.
struct Target {
    QString folder;
    bool create = false; // it does not exist yet: made once there is something to put in it
};

struct Staged {
    // The extracted file inside the working folder, including files from a nested installer's
    // subfolder.
    QString path;
    // The bare entry name: the file name used in the target, and the key for spotting duplicates.
    QString name;
};

bool isZipName(const QString& file) {
    return file.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
}

// Requires more than the four suffix characters, so an entry named just ".exe" is not taken; the
// suffix is compared ignoring ASCII case.
bool isInstallerName(std::string_view name) {
    return name.size() > 4 && toLowerAscii(name.substr(name.size() - 4)) == ".exe";
}

// open() must succeed before askTarget() or intoFolder(), because readPackage dereferences
// reader_, which only open() sets.
class Import {
public:
    Import(const QString& droppedFile, const ImportSetup& setup, ImportServices& services)
        : file_(droppedFile), setup_(setup), s_(services) {}

    // The folder is created only when create is set and at least one file passed the cardlinker
    // test. For example, a package with no cardlinkers sent to a new collection leaves no empty
    // folder, yet still ends Installed with installed 0.
    ImportOutcome intoFolder(const Target& target) {
        outcome_.folder = withTrailingSeparator(target.folder);
        if (!readPackage()) return outcome_;
        if (target.create && !staged_.empty()) {
            if (!QDir().mkpath(outcome_.folder)) {
                fail(QStringLiteral("Cannot create ") + outcome_.folder);
                return outcome_;
            }
            outcome_.createdCollection = true;
            s_.listener.collectionCreated(outcome_.folder);
        }
        copyCardlinkers();
        // Reports, in one notice, both the names refused during extraction and the duplicates
        // counted by stage().
        if (outcome_.skippedUnsafe > 0)
            s_.dialogs.inform(message::entriesNotInstalled(outcome_.skippedUnsafe));
        outcome_.status = ImportStatus::Installed;
        return outcome_;
    }

    // RelativeCollectionPath decides whether the proposed name may be used below collectionsRoot.
    // For example, "Cards_installer.zip" proposes "Cards": if that folder exists the extract
    // question is asked, otherwise the create question, and Yes then gives create = true. "No,
    // change" falls through to the chooser, and any other reply cancels.
    std::optional<Target> askTarget() {
        const QString name = ProposedCollectionName(file_);
        const bool isInstaller = !isZipName(file_);
        if (RelativeCollectionPath(name.toStdString())) {
            const QString folder = setup_.collectionsRoot + name;
            const bool exists = QFileInfo(folder).isDir();
            const QString question =
                exists ? message::extractToCollection(name) : message::createCollectionForPackage(name);
            const QString reply =
                s_.dialogs.ask(question, {answer::Yes, answer::NoChange}, Alignment::Center);
            if (reply == answer::Yes) return Target{folder, !exists};
            if (reply != answer::NoChange) return std::nullopt;
        }
        // The chooser opens in "exebrowser" mode only for an installer whose proposed collection
        // folder already exists; a zip, or an installer without that folder, gets "zip".
        const QString mode = isInstaller && QFileInfo(setup_.collectionsRoot + name).isDir()
                                 ? QStringLiteral("exebrowser")
                                 : QStringLiteral("zip");
        const auto chosen = s_.dialogs.chooseCollection(mode);
        if (!chosen) return std::nullopt;
        // A folder picked in the chooser is used as it is and never created here.
        return Target{*chosen, false};
    }

    ImportOutcome cancelled() {
        cancel();
        return outcome_;
    }
    const ImportOutcome& outcome() const { return outcome_; }

    // Opens the package: a zip, or an installer of ours (its archive counts from the file's start).
    bool open() {
        // A name not ending in ".zip" must have the installer layout; ZipReader then reads the
        // archive from that same file.
        if (!isZipName(file_) && !FindInstallerLayout(toFsPath(file_)))
            return refuse(message::UnsupportedFormat);
        reader_ = ZipReader::open(toFsPath(file_));
        if (!reader_) return refuse(message::UnsupportedFormat);
        return true;
    }

private:
    // Extracts the package's cardlinker files into a private working folder.
    bool readPackage() {
        // The reason shown is the temp folder, because the working folder could not be made in it.
        if (!work_.isValid()) return fail(setup_.tempFolder);
        s_.progress.open(message::Importing);
        // Nested installers are read inside this one call, so a single progress window covers the
        // whole package.
        const bool read = extract(*reader_, work_.path() + QStringLiteral("/"), true);
        s_.progress.close();
        if (!read) return false;
        // Filtering runs after all extraction, so rejected files still count toward the expansion
        // limit but are not counted in skippedUnsafe.
        keepCardlinkersOnly();
        return true;
    }

    // Takes the wanted entries; an installer inside (an "installer then zip" package) is opened in turn.
    bool extract(const ZipReader& reader, const QString& folder, bool outer) {
        // The password is asked for at most once per import: the first archive with encrypted
        // entries prompts, and a nested installer reuses that password. Closing the prompt ends
        // the import as Cancelled.
        if (reader.hasEncryptedEntries() && password_.empty()) {
            const auto entered = s_.dialogs.askZipPassword();
            if (!entered) return cancel();
            password_ = entered->toStdString();
        }
        BareExtractionOptions options;
        options.password = password_;
        // An installer inside counts twice, as a file and as what it holds: the limit is for the whole.
        options.expansionLimit = setup_.expansionLimit - expanded_;
        // Only the outer archive yields installers, so nesting stops at one level and any .exe
        // inside an installer is not extracted.
        options.wanted = [outer](std::string_view name) {
            return HasGifExtension(name) || (outer && isInstallerName(name));
        };
        // The fraction runs from 0 to 1, so 0.5 is reported as 50.
        options.progress = [&](double fraction) { s_.progress.setPercent(static_cast<int>(fraction * 100)); };
        options.cancelRequested = [&] { return s_.progress.cancelRequested(); };
        const BareExtraction result = ExtractBareFiles(reader, toFsPath(folder), options);
        outcome_.skippedUnsafe += result.skippedUnsafe;
        expanded_ += result.bytes;
        switch (result.status) {
        case BareExtractionStatus::Extracted:
            break;
        case BareExtractionStatus::WrongPassword:
            return refuse(message::WrongPassword);
        case BareExtractionStatus::TooLarge:
            return refuse(message::packageTooLarge(setup_.expansionLimit));
        case BareExtractionStatus::Cancelled:
            return cancel();
        case BareExtractionStatus::Failed:
            return fail(QString::fromStdString(result.error));
        }
        // Given the wanted filter, each returned name is a gif or, on the outer pass, an
        // installer. Gifs are staged. Each installer goes into its own subfolder, "installer-1/",
        // "installer-2/" and so on, numbered by nested_ across the whole import so that no two
        // share a folder.
        for (const std::string& entry : result.names) {
            const QString name = QString::fromStdString(entry);
            if (HasGifExtension(entry))
                stage(folder + name, name);
            else if (!extractInstaller(folder + name,
                                       folder + QStringLiteral("installer-%1/").arg(++nested_)))
                return false;
        }
        return true;
    }

    bool extractInstaller(const QString& installer, const QString& folder) {
        // Returning true lets the rest of the package install, even though this .exe was not read.
        if (!FindInstallerLayout(toFsPath(installer))) return true; // some other program: left alone
        const auto reader = ZipReader::open(toFsPath(installer));
        if (!reader || !QDir().mkpath(folder)) return fail(installer);
        return extract(*reader, folder, false);
    }

    // The first file with a name wins. A later name equal to it ignoring case (say "A.GIF" from an
    // installer after "a.gif") is counted in skippedUnsafe and not copied, so the copier never
    // gets two files for one target name.
    void stage(const QString& path, const QString& name) {
        const bool taken = std::any_of(staged_.begin(), staged_.end(), [&](const Staged& s) {
            return s.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (taken)
            ++outcome_.skippedUnsafe;
        else
            staged_.push_back({path, name});
    }

    // Reads every staged file; those whose quickTest fails are dropped without being counted
    // anywhere.
    void keepCardlinkersOnly() {
        std::erase_if(staged_, [&](const Staged& s) { return !s_.reader.read(toFsPath(s.path)).quickTest; });
    }

    void copyCardlinkers() {
        QStringList names;
        for (const Staged& s : staged_)
            names.append(s.name);
        // Conflicts are counted over all names before the first copy and passed to
        // RepeatedQuestion.
        RepeatedQuestion questions(s_.dialogs, CopyIntoFolder::conflictCount(outcome_.folder, names));
        CopyIntoFolder copier(outcome_.folder, questions, s_.deleteExisting);
        for (const Staged& s : staged_) {
            const auto result = copier.copy(s.path, s.name);
            // Stop ends the copying, and files copied before it stay in place; only Copied and
            // Replaced add to installed.
            if (result == CopyIntoFolder::Result::Stop) break;
            if (result == CopyIntoFolder::Result::Copied || result == CopyIntoFolder::Result::Replaced)
                ++outcome_.installed;
        }
        if (outcome_.installed > 0) s_.listener.cardlinkersImported(outcome_.folder);
    }

    // refuse is for packages that are not ours, a wrong password, or too large; fail is for read
    // and write errors; cancel shows nothing.
    bool refuse(const QString& text) {
        s_.dialogs.inform(text);
        outcome_.status = ImportStatus::Refused;
        return false;
    }
    bool fail(const QString& reason) {
        s_.dialogs.inform(message::packageNotRead(reason));
        outcome_.status = ImportStatus::Failed;
        return false;
    }
    bool cancel() {
        outcome_.status = ImportStatus::Cancelled;
        return false;
    }

    QString file_;
    std::unique_ptr<ZipReader> reader_;
    const ImportSetup& setup_;
    ImportServices& s_;
    // Built from setup_, so setup_ must stay declared above it. QTemporaryDir deletes the folder
    // and its contents when the Import is destroyed.
    QTemporaryDir work_{setup_.tempFolder + QStringLiteral("import-XXXXXX")};
    std::string password_;
    std::vector<Staged> staged_;
    int nested_ = 0;
    unsigned long long expanded_ = 0; // bytes extracted so far
    ImportOutcome outcome_;
};

} // namespace

ImportOutcome ImportPackage(const QString& droppedFile, const ImportSetup& setup, ImportServices& services) {
    // On an open() failure the outcome already holds Refused and the notice has been shown.
    Import import(droppedFile, setup, services);
    if (!import.open()) return import.outcome();
    const auto target = import.askTarget();
    if (!target) return import.cancelled();
    ImportOutcome outcome = import.intoFolder(*target);
    // Only a collection that intoFolder created itself is offered to the remote control.
    if (outcome.createdCollection && services.dialogs.ask(message::AddToRemote, {answer::Yes, answer::No},
                                                          Alignment::Center) == answer::Yes)
        services.listener.addToRemote(outcome.folder);
    return outcome;
}

ImportOutcome ImportPackageInto(const QString& droppedFile, const QString& folder, const ImportSetup& setup,
                                ImportServices& services) {
    Import import(droppedFile, setup, services);
    if (!import.open()) return import.outcome();
    // The given folder is used as it is and is never created here.
    return import.intoFolder({folder, false});
}

} // namespace cl
