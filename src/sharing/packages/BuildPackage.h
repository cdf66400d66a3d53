#pragma once
// Builds a package from the PackageList: a zip, an installer (the installer program, its block and
// the zip), or an installer zipped once more, as the mode and the settings decide. The user may
// cancel at the password, at the file choice and while it is written; a cancelled or failed build
// leaves no file behind.

#include "PackageDialogs.h"
#include "PackageList.h"
#include "PackageRules.h"

#include <filesystem>

namespace cl {

struct PackageSetup {
    QString tempFolder;                  // the Temp folder, ending in "/"
    std::filesystem::path installerStub; // the installer program; empty when none was found
};

// The installer program: "zipsfx32.bin" in the Modules folder of the program folder, else in the
// Modules folder beside the running program (the one installed with it).
std::filesystem::path FindInstallerStub(const std::filesystem::path& modulesFolder);

enum class PackageStatus { Built, Cancelled, Failed };

struct BuiltPackage {
    PackageStatus status = PackageStatus::Failed;
    QString path;     // the file written (for Mail: the file to attach)
    qint64 size = -1; // its size in bytes
};

BuiltPackage BuildPackage(PackageList& list, PackageMode mode, const QString& name, const Settings& settings,
                          const PackageSetup& setup, PackageDialogs& dialogs, PackageProgress& progress);

} // namespace cl
