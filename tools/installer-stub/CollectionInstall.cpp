/*
 * Installs the GIF pictures of a package carried in an installer file into a collection folder.
 * InstallCollection resolves the program's folders and the collection name, marks the installer as
 * running in the registry, and extracts the package into a private staging folder. Only after a
 * successful extraction does it create the target folder and move the GIF pictures into it.
 * RunningMark and StagingFolder are scoped objects, so every return after they are made resets the
 * registry value and removes the staged files. A signal only sets a flag, which the extraction's
 * cancel callback reads, so an interrupt ends in the cancelled path with normal cleanup.
 */
#include "CollectionInstall.h"

#include "base/FileIO.h"
#include "base/Text.h"
#include "core/DataFolders.h"
#include "core/PathLookup.h"
#include "core/Registry.h"
#include "document/GifFile.h"
#include "sharing/installer/CollectionName.h"
#include "sharing/installer/InstallerFile.h"
#include "sharing/zip/BareExtraction.h"
#include "sharing/zip/ZipNames.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <set>

namespace cl {

namespace fs = std::filesystem;

namespace {

// Set from signal handlers, so only a sig_atomic_t write happens there; read by the extraction's
// cancel callback.
volatile std::sig_atomic_t interrupted = 0;

void onSignal(int) {
    interrupted = 1;
}

// Holds the "Installer" value at a running text for as long as it lives, and "Off" afterwards.
class RunningMark {
public:
    // The running value is a prefix followed by this process's id.
    explicit RunningMark(Registry& registry) : registry_(registry) {
        registry_.writeString(kInstallerRegistryKey, kInstallerValue,
                              std::string(kInstallerRunningPrefix) + std::to_string(::getpid()));
    }
    ~RunningMark() { registry_.writeString(kInstallerRegistryKey, kInstallerValue, "Off"); }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    Registry& registry_;
};

// A private folder for the extracted files, removed with everything in it.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& parent) {
        std::string pattern = (parent / "cardlinker-install-XXXXXX").string();
        // mkdtemp replaces the Xs in place; on failure path_ stays empty, and the caller checks
        // for that.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~StagingFolder() {
        std::error_code ec;
        // Errors are ignored because a destructor must not throw; any files that could not be
        // removed stay behind.
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

bool isGifPicture(const fs::path& file) {
    const auto data = readWholeFile(file);
    if (!data) return false;
    // Only a parse reporting Complete counts, and an unreadable file is not a picture.
    const auto status = parseGif(*data, true).status;
    return status == GifParseStatus::Complete;
}

// The name of a file of `folder` equal to `name` without regard to case.
std::optional<std::string> presentName(const fs::path& folder, const std::string& name) {
    const fs::path found = findEntryIgnoringCase(folder, name);
    std::error_code ec;
    // symlink_status makes a dangling link count as present, so it is kept or replaced like a
    // file.
    if (!fs::exists(fs::symlink_status(found, ec))) return std::nullopt;
    return found.filename().string();
}

// Moves a staged file into place: a rename where it can be, else a copy completed beside the target.
bool moveInto(const fs::path& staged, const fs::path& target) {
    if (::rename(staged.c_str(), target.c_str()) == 0) return true;
    // Only a move across file systems (EXDEV) falls back to a copy; any other rename error fails.
    if (errno != EXDEV) return false;
    const int in = ::open(staged.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const auto size = fs::file_size(staged);
    const bool copied = replaceFileAtomically(
        target, [&](int out) { return copyRange(in, 0, static_cast<long long>(size), out); });
    ::close(in);
    // The staged source is not removed here; it goes with the staging folder.
    return copied;
}

// The program's own Temp folder where the program keeps one, else the system's.
fs::path stagingParent(const DataFolders& folders, const FolderSources& sources) {
    // With settings inside the program folder, its Temp folder (matched ignoring case, created if
    // missing) is used when it turns out to be a folder. Otherwise the system temp folder is used.
    if (folders.settingsInProgramFolder) {
        const fs::path temp = findEntryIgnoringCase(folders.programFolder, "Temp");
        std::error_code ec;
        fs::create_directory(temp, ec);
        if (isFolder(temp)) return temp;
    }
    return sources.systemTempFolder;
}

struct Counts {
    int installed = 0;
    int kept = 0;
    int notPictures = 0;
};

Counts placeFiles(const std::vector<std::string>& names, const fs::path& staging, const fs::path& target,
                  bool replaceExisting, std::ostream& err) {
    Counts counts;
    for (const auto& name : names) {
        if (!isGifPicture(staging / name)) {
            ++counts.notPictures;
            continue;
        }
        const auto present = presentName(target, name);
        if (present && !replaceExisting) {
            ++counts.kept;
            continue;
        }
        std::error_code ec;
        // A file whose name differs only in case is removed first, so the new name does not sit
        // beside the old spelling.
        if (present && *present != name) fs::remove(target / *present, ec);
        // A failed move is reported but not counted in any of the totals.
        if (moveInto(staging / name, target / name))
            ++counts.installed;
        else
            err << "Could not write " << (target / name).string() << "\n";
    }
    return counts;
}

void tell(std::ostream& out, const Counts& counts, int skippedUnsafe, const fs::path& target) {
    out << "Installed " << counts.installed << " Cardlinker(s) into " << target.string() << "\n";
    if (counts.kept > 0)
        out << counts.kept << " Cardlinker(s) were already there and were kept (run with --replace to "
            << "replace them).\n";
    if (counts.notPictures > 0)
        out << counts.notPictures << " file(s) of the package were no pictures and were left out.\n";
    if (skippedUnsafe > 0)
        out << skippedUnsafe << " file(s) of the package were left out: their names were not plain "
            << "file names.\n";
}

} // namespace

int InstallCollection(const InstallRequest& request, std::ostream& out, std::ostream& err) {
    const auto layout = FindInstallerLayout(request.installer);
    if (!layout) {
        err << "This installer is damaged: it carries no Cardlinker package.\n";
        return kInstallFailed;
    }
    const FolderSources sources = FolderSources::fromProcess(request.homeOption);
    FolderResolution resolution = ResolveFolders(sources);
    const DataFolders& folders = resolution.folders;
    if (!resolution.ok() || !isFolder(folders.CollectionsRoot)) {
        err << "No Cardlinker program folder was found"
            << (resolution.ok() ? " (" + folders.programFolder.string() + " has no Cardlinkers/Collections/)"
                                : "")
            << ". Start Cardlinker once, or name its folder with --home DIR.\n";
        return kNoProgramFolder;
    }

    // An explicit collection name wins over one made from the package name; either must pass
    // RelativeCollectionPath.
    const std::string name = request.collection.value_or(FolderNameFromText(layout->config.packageName));
    const auto relative = RelativeCollectionPath(name);
    if (!relative) {
        err << "\"" << name << "\" cannot be a collection name. Name the collection on the command line.\n";
        return kInstallFailed;
    }
    const fs::path target = asFolderPath(folders.CollectionsRoot / *relative);

    std::error_code ec;
    // The settings folder must exist before the registry in it is written.
    fs::create_directories(folders.SettingsFolder, ec);
    Registry registry = Registry::inSettingsFolder(folders.SettingsFolder);
    // Declared before the staging folder, so it is destroyed after it: the staged files are gone
    // before the value goes back to Off.
    const RunningMark running(registry);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

    std::string openError;
    const auto reader = ZipReader::open(request.installer, &openError);
    if (!reader) {
        err << "This installer is damaged: " << openError << "\n";
        return kInstallFailed;
    }
    BareExtractionOptions options;
    options.wanted = HasGifExtension;
    options.cancelRequested = [] { return interrupted != 0; };
    if (reader->hasEncryptedEntries()) {
        // An empty askPassword counts the same as no password given.
        const auto password = request.askPassword ? request.askPassword() : std::nullopt;
        if (!password) {
            err << "This package is password protected: no password was given.\n";
            return kWrongPassword;
        }
        options.password = *password;
    }

    const StagingFolder staging(stagingParent(folders, sources));
    if (staging.path().empty()) {
        err << "Cannot create a working folder for the installation.\n";
        return kInstallFailed;
    }
    const BareExtraction extraction = ExtractBareFiles(*reader, staging.path(), options);
    switch (extraction.status) {
    case BareExtractionStatus::Extracted:
        break;
    case BareExtractionStatus::WrongPassword:
        err << "Wrong password entered!\n";
        return kWrongPassword;
    case BareExtractionStatus::TooLarge:
        // The shift turns the byte limit into whole mebibytes, rounding down.
        err << "This package would unpack to more than " << (options.expansionLimit >> 20)
            << " MB: refused.\n";
        return kInstallFailed;
    case BareExtractionStatus::Cancelled:
        err << "Installation interrupted: nothing was installed.\n";
        return kInstallFailed;
    case BareExtractionStatus::Failed:
        err << "This installer is damaged (" << extraction.error << "): nothing was installed.\n";
        return kInstallFailed;
    }

    // Only now: a refused or interrupted package leaves no new collection behind.
    fs::create_directories(target, ec);
    if (!isFolder(target)) {
        err << "Cannot create " << target.string() << "\n";
        return kInstallFailed;
    }
    const Counts counts = placeFiles(extraction.names, staging.path(), target, request.replaceExisting, err);
    // Records where the collection went, even when some files were kept or left out.
    registry.writeString(kInstallerRegistryKey, kInstallerPathValue, target.string());
    tell(out, counts, extraction.skippedUnsafe, target);
    return kInstalled;
}

} // namespace cl
