/*
 * Declares the package message builders and the fixed message texts shared by packaging, mailing
 * and importing.
 */
#pragma once
// The words of packaging and importing.

#include <QString>

namespace cl::message {

QString duplicateInPackage(const QString& fileName);
QString extractToCollection(const QString& name);
QString createCollectionForPackage(const QString& name);
// Entries refused for their names (folders, "..", absolute paths, links).
QString entriesNotInstalled(int count);
// Takes the limit in bytes; the text gives it in whole megabytes.
QString packageTooLarge(unsigned long long limitBytes);
QString packageNotBuilt(const QString& reason);
QString packageNotRead(const QString& reason);

inline const QString NoCardlinkersToPackage = QStringLiteral(
    "Can't create package since no Cardlinkers were added to the package. Please make sure you have "
    "selected at least one Cardlinker from a preview window!");
// Worded like NoCardlinkersToPackage, apart from the verb.
inline const QString NoCardlinkersToMail = QStringLiteral(
    "Can't mail package since no Cardlinkers were added to the package. Please make sure you have "
    "selected at least one Cardlinker from a preview window!");
inline const QString EmptyCollection =
    QStringLiteral("The collection you have chosen does not contain any Cardlinkers. Aborting...");
// Shown when extraction reports a wrong zip password; the import then ends Refused.
inline const QString WrongPassword = QStringLiteral("Wrong password entered!");
// Asked after a dropped package or a watched installer has created a new collection.
inline const QString AddToRemote =
    QStringLiteral("Would you like to add this newly created collection to the remote control?");
inline const QString CreatingZip = QStringLiteral("Creating Zip file...");
inline const QString CreatingInstaller = QStringLiteral("Creating self contained installer...");
// The progress window label while an import extracts.
inline const QString Importing = QStringLiteral("Importing Cardlinker(s)...");

} // namespace cl::message
