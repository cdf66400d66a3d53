#pragma once
// What a package becomes, decided by its mode and the settings alone: zip or installer, the labels,
// the proposed names and the files it is written to.

#include "core/Settings.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace cl {

// "Package": the user saves the result. "Mail": it goes to the Temp folder for the mail window.
enum class PackageMode { Package, Mail };
QString PackageModeText(PackageMode mode);

enum class PackageKind { Zip, Installer, InstallerThenZip };

PackageKind KindOfPackage(PackageMode mode, const Settings& settings);

// The four zip settings come in pairs per mode: (zipInstaller, zipInstallerAfter) and
// (createZipInstaller, zipAfterInstaller). Setting one to "Yes" sets its partner to "No".
enum class ZipChoice { ZipInstead, ZipAfterInstaller };
void SetZipChoice(Settings& settings, PackageMode mode, ZipChoice choice, bool on);

QString ProgressLabel(PackageMode mode, const Settings& settings);
// The file name the save dialog proposes for a package called `name`.
QString ProposedPackageFileName(const QString& name, const Settings& settings);
// Deflate at level 1 with compressionPackage, else stored.
int PackageCompressionLevel(const Settings& settings);

// Default package names.
QString PackageNameForCardlinker(const QString& fileName);
QString PackageNameForFolder(const QString& folder);
// "Compound collection " and the date in the short form; characters that cannot stand in a file
// name ("/") become "-".
QString CompoundCollectionName(const QDate& date, const QLocale& locale = QLocale::system());

// The files of a package in the Temp folder (`tempFolder` ends in "/"); the name is made one plain
// file name first (separators become "-"), so that the file never lands outside that folder.
QString MailInstallerPath(const QString& tempFolder, const QString& name);
QString MailZipPath(const QString& tempFolder, const QString& name);
// The intermediate installer of "installer then zip" in Package mode.
QString TempInstallerPathFor(const QString& tempFolder, const QString& chosenFile);

// The collection a dropped package proposes: its file name less "_installer.zip" / ".zip" (or
// "_installer.exe" / ".exe" for an installer).
QString ProposedCollectionName(const QString& droppedFile);

} // namespace cl
