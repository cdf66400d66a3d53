/*
 * Builds a package archive from the list's files. BuildPackage gathers the password and the output
 * path before anything is written: the path is fixed in the Temp folder for mail and chosen by the
 * user otherwise. It then drives a PackageWriter that writes a zip, an installer, or an installer
 * followed by a zip of it, mapping each write onto a slice of the progress bar. The writer keeps
 * the failure text for the message shown afterwards, and finished() turns the status into a
 * BuiltPackage.
 */
#include "BuildPackage.h"

#include "collections/store/StoreFolders.h"
#include "core/OptionalModules.h"
#include "PackageMessages.h"
#include "sharing/installer/InstallerFile.h"
#include "sharing/zip/ZipWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace cl {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStubName = "zipsfx32.bin";

// Writes the archives of one package, reporting each step's share of the whole to the progress.
class PackageWriter {
public:
    PackageWriter(const PackageSetup& setup, PackageProgress& progress, std::string password, int level)
        : setup_(setup), progress_(progress), password_(std::move(password)), level_(level) {}

    ZipWriteStatus zip(const QString& target, const std::vector<ZipInput>& inputs, int from, int to) {
        ZipWriteOptions options;
        options.level = level_;
        options.password = password_;
        // Maps the writer's fraction into this step's slice: from 80 to 100 at 0.5 gives 90. Both
        // lambdas capture by reference and are used only during WriteZip.
        options.progress = [&](double fraction) {
            progress_.setPercent(from + static_cast<int>(fraction * (to - from)));
        };
        options.cancelRequested = [&] { return progress_.cancelRequested(); };
        const ZipWriteResult result = WriteZip(toFsPath(target), inputs, options);
        // Only a failure records text; a cancel leaves error_ as it was.
        if (result.status == ZipWriteStatus::Failed) error_ = QString::fromStdString(result.error);
        return result.status;
    }

    ZipWriteStatus installer(const QString& target, const std::vector<ZipInput>& inputs,
                             const InstallerConfig& config, int from, int to) {
        if (setup_.installerStub.empty()) {
            error_ = QStringLiteral("The installer program %1 was not found in the Modules folder.")
                         .arg(QString::fromStdString(std::string(kStubName)));
            return ZipWriteStatus::Failed;
        }
        // The zip payload goes to a temporary file in the Temp folder. QTemporaryFile removes that
        // file when payload goes out of scope, after the installer has been assembled from it.
        QTemporaryFile payload(setup_.tempFolder + QStringLiteral(".package-XXXXXX.zip"));
        if (!payload.open()) {
            error_ = QStringLiteral("Cannot write in ") + setup_.tempFolder;
            return ZipWriteStatus::Failed;
        }
        const ZipWriteStatus zipped = zip(payload.fileName(), inputs, from, to);
        // A cancelled or failed zip returns here, before the installer file is written.
        if (zipped != ZipWriteStatus::Written) return zipped;
        std::string error;
        if (!WriteInstallerFile(setup_.installerStub, config, toFsPath(payload.fileName()), toFsPath(target),
                                error)) {
            error_ = QString::fromStdString(error);
            return ZipWriteStatus::Failed;
        }
        return ZipWriteStatus::Written;
    }

    const QString& error() const { return error_; }

private:
    const PackageSetup& setup_;
    PackageProgress& progress_;
    std::string password_;
    int level_;
    QString error_;
};

std::vector<ZipInput> zipInputs(const QStringList& paths) {
    std::vector<ZipInput> inputs;
    // Each file is stored in the archive under its own file name.
    for (const QString& path : paths)
        inputs.push_back({toFsPath(path), fileNameOf(path).toStdString()});
    return inputs;
}

BuiltPackage finished(PackageStatus status, const QString& path = {}) {
    BuiltPackage built;
    built.status = status;
    // Only a built package carries a path and a size; a size of -1 means the file was not found
    // afterwards.
    if (status != PackageStatus::Built) return built;
    built.path = path;
    const QFileInfo info(path);
    built.size = info.exists() ? info.size() : -1;
    return built;
}

} // namespace

fs::path FindInstallerStub(const fs::path& modulesFolder) {
    if (const auto stub = FindOptionalModules(modulesFolder).installerStub) return *stub;
    std::error_code ec;
    // /proc/self/exe links to the running program. If it cannot be read, ec is set and the path is
    // empty, so the second lookup falls to a relative "Modules".
    const fs::path programs = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (const auto stub = FindOptionalModules(programs / "Modules").installerStub) return *stub;
    return {};
}

BuiltPackage BuildPackage(PackageList& list, PackageMode mode, const QString& name, const Settings& settings,
                          const PackageSetup& setup, PackageDialogs& dialogs, PackageProgress& progress) {
    std::string password;
    if (isYes(settings.passwordProtectPackage)) {
        const auto entered = dialogs.askPackagePassword();
        // Cancelling the password ends the build before any path is chosen or any file is written.
        if (!entered) return finished(PackageStatus::Cancelled);
        password = entered->toStdString();
    }
    const PackageKind kind = KindOfPackage(mode, settings);
    const std::vector<ZipInput> inputs = zipInputs(list.archivePaths());
    const InstallerConfig config = InstallerConfig::forPackage(name.toStdString());

    QString output;
    if (mode == PackageMode::Mail) {
        output = kind == PackageKind::Zip ? MailZipPath(setup.tempFolder, name)
                                          : MailInstallerPath(setup.tempFolder, name);
    } else {
        const auto chosen = dialogs.choosePackageFile(ProposedPackageFileName(name, settings));
        if (!chosen) return finished(PackageStatus::Cancelled);
        output = *chosen;
    }

    progress.open(ProgressLabel(mode, settings));
    PackageWriter writer(setup, progress, password, PackageCompressionLevel(settings));
    ZipWriteStatus status = ZipWriteStatus::Failed;
    switch (kind) {
    case PackageKind::Zip:
        // For mail, the output sits at a fixed path in the Temp folder, so any file already there
        // is removed first.
        if (mode == PackageMode::Mail) QFile::remove(output);
        status = writer.zip(output, inputs, 0, 100);
        break;
    case PackageKind::Installer:
        if (mode == PackageMode::Mail) QFile::remove(output);
        status = writer.installer(output, inputs, config, 0, 100);
        break;
    case PackageKind::InstallerThenZip: {
        const bool mail = mode == PackageMode::Mail;
        // For mail, the installer takes the fixed output path and the zip gets ".zip" appended.
        // Otherwise the installer goes to a temporary path and the zip goes to the chosen file.
        const QString installer = mail ? output : TempInstallerPathFor(setup.tempFolder, output);
        const QString zip = mail ? output + QStringLiteral(".zip") : output;
        if (mail) QFile::remove(zip);
        status = writer.installer(installer, inputs, config, 0, 80);
        // The zip holds only the installer, under its file name, and fills the last 20 percent of
        // the bar.
        if (status == ZipWriteStatus::Written)
            status = writer.zip(zip, {{toFsPath(installer), fileNameOf(installer).toStdString()}}, 80, 100);
        QFile::remove(installer); // only the zip is the package
        output = zip;
        break;
    }
    }
    // The progress window closes before any error message is shown.
    progress.close();

    if (status == ZipWriteStatus::Cancelled) return finished(PackageStatus::Cancelled);
    if (status == ZipWriteStatus::Failed) {
        dialogs.inform(message::packageNotBuilt(writer.error()));
        return finished(PackageStatus::Failed);
    }
    return finished(PackageStatus::Built, output);
}

} // namespace cl
