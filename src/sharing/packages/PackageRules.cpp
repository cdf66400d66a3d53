/*
 * Turns a package mode and the Settings yes/no texts into the package kind, the progress label and
 * file names, and proposes collection names from a dropped package's file name. Each mode reads
 * its own pair of settings through the member pointers chosen by pairFor, so one code path serves
 * both modes. Temp-folder names pass through tempFileStem, so that a package name cannot lead
 * outside the folder.
 */
#include "PackageRules.h"

#include "collections/store/StoreFolders.h"
#include "sharing/installer/CollectionName.h"

namespace cl {

namespace {

using SettingsText = std::string Settings::*;

struct ZipPair {
    SettingsText zipInstead;
    SettingsText zipAfter;
};

ZipPair pairFor(PackageMode mode) {
    // Any mode other than Package, that is Mail, gets the createZipInstaller pair.
    if (mode == PackageMode::Package) return {&Settings::zipInstaller, &Settings::zipInstallerAfter};
    return {&Settings::createZipInstaller, &Settings::zipAfterInstaller};
}

// Removes `suffix` (without regard to case) when the text ends with it.
std::optional<QString> withoutSuffix(const QString& text, const QString& suffix) {
    if (!text.endsWith(suffix, Qt::CaseInsensitive)) return std::nullopt;
    // The match ignores case, so "CARDS.ZIP" without ".zip" gives "CARDS".
    return text.chopped(suffix.size());
}

// A package name typed by the user as one plain file name, so that the Mail package stays in the
// Temp folder whatever the name holds.
QString tempFileStem(const QString& name) {
    const std::string stem = FolderNameFromText(name.toStdString());
    // An empty result falls back to "package", so a name made only of unusable characters still
    // yields a file name.
    return stem.empty() ? QStringLiteral("package") : QString::fromStdString(stem);
}

} // namespace

QString PackageModeText(PackageMode mode) {
    return mode == PackageMode::Package ? QStringLiteral("Package") : QStringLiteral("Mail");
}

PackageKind KindOfPackage(PackageMode mode, const Settings& settings) {
    const ZipPair pair = pairFor(mode);
    // zipInstead is checked first, so it wins when both settings are Yes.
    if (isYes(settings.*pair.zipInstead)) return PackageKind::Zip;
    if (isYes(settings.*pair.zipAfter)) return PackageKind::InstallerThenZip;
    return PackageKind::Installer;
}

void SetZipChoice(Settings& settings, PackageMode mode, ZipChoice choice, bool on) {
    const ZipPair pair = pairFor(mode);
    const SettingsText chosen = choice == ZipChoice::ZipInstead ? pair.zipInstead : pair.zipAfter;
    const SettingsText partner = choice == ZipChoice::ZipInstead ? pair.zipAfter : pair.zipInstead;
    settings.*chosen = std::string(on ? kYes : kNo);
    // Turning a choice off leaves its partner alone, so both can be No, which gives Installer.
    if (on) settings.*partner = std::string(kNo);
}

QString ProgressLabel(PackageMode mode, const Settings& settings) {
    return isYes(settings.*pairFor(mode).zipInstead) ? QStringLiteral("Creating Zip file...")
                                                     : QStringLiteral("Creating self contained installer...");
}

QString ProposedPackageFileName(const QString& name, const Settings& settings) {
    // Reads only the Package-mode pair, whatever the mode. With both No, "Cards" gives
    // "Cards_installer.exe"; either Yes gives "Cards_installer.zip".
    QString suffix =
        isYes(settings.zipInstaller) ? QStringLiteral("_installer.zip") : QStringLiteral("_installer.exe");
    if (isYes(settings.zipInstallerAfter)) suffix = QStringLiteral("_installer.zip");
    return name + suffix;
}

int PackageCompressionLevel(const Settings& settings) {
    // isYes maps the setting to level 1, or to 0 (stored) otherwise.
    return isYes(settings.compressionPackage) ? 1 : 0;
}

QString PackageNameForCardlinker(const QString& fileName) {
    return CardlinkerDisplayName(fileNameOf(fileName));
}

QString PackageNameForFolder(const QString& folder) {
    return FolderDisplayName(folder);
}

QString CompoundCollectionName(const QDate& date, const QLocale& locale) {
    return QStringLiteral("Compound collection ") +
           locale.toString(date, QLocale::ShortFormat).replace(u'/', u'-');
}

QString MailInstallerPath(const QString& tempFolder, const QString& name) {
    return tempFolder + tempFileStem(name) + QStringLiteral(" installer.exe");
}

QString MailZipPath(const QString& tempFolder, const QString& name) {
    return tempFolder + tempFileStem(name) + QStringLiteral(".zip");
}

QString TempInstallerPathFor(const QString& tempFolder, const QString& chosenFile) {
    const QString file = fileNameOf(chosenFile);
    // Replaces the last three characters with "exe": "Cards_installer.zip" becomes the temp folder
    // plus "Cards_installer.exe". A name shorter than three characters becomes just "exe".
    return tempFolder + file.left(std::max<qsizetype>(0, file.size() - 3)) + QStringLiteral("exe");
}

QString ProposedCollectionName(const QString& droppedFile) {
    const QString name = fileNameOf(droppedFile);
    // For each pair the longer suffix is tried first, so "Cards_installer.zip" gives "Cards"
    // rather than "Cards_installer". A name with none of these endings is returned whole.
    for (const auto& [full, plain] : {std::pair{QStringLiteral("_installer.zip"), QStringLiteral(".zip")},
                                      std::pair{QStringLiteral("_installer.exe"), QStringLiteral(".exe")}}) {
        if (auto rest = withoutSuffix(name, full)) return *rest;
        if (auto rest = withoutSuffix(name, plain)) return *rest;
    }
    return name;
}

} // namespace cl
