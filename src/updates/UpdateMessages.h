/*
 * Holds the fixed texts of the update check and its download window as inline constants shared by
 * every file that includes this header. It also declares the two messages that carry sizes.
 */
#pragma once
// The words of the update check and its download window.

#include "collections/store/StoreMessages.h"

#include <QLocale>
#include <QString>

namespace cl::message {

inline const QString AskBeforeCheck =
    QStringLiteral("Would you like to check for an enhanced version (with binaries) of this Cardlinker?");
// Asked only when the connection is down and askBeforeConnectingModem is Yes.
inline const QString CheckNeedsConnection =
    QStringLiteral("Cannot check for enhanced version!") + LineBreaks +
    QStringLiteral("You have no connection to the Internet active right now, would you like to connect?");
inline const QString CheckingServer = QStringLiteral("Checking server for enhanced version...");
// Shown when the site root refuses the connection, and followed by NoUpdateFound.
inline const QString ConnectionRefused = QStringLiteral("Connection refused...");
// Also shown when the site address names no web site, and when no size, or a size of 0, was
// announced.
inline const QString NoUpdateFound = QStringLiteral("Could not find an updated Cardlinker...");
inline const QString NoValidAddress =
    QStringLiteral("No valid address to download from. Try later! Aborting...");

// The sizes are whole kilobytes (bytes divided by 1024) with the user's thousands separator.
QString EnhancedVersionOffer(qint64 bytes, const QLocale& locale);
QString EnhancedVersionTooLarge(qint64 bytes, qint64 limitBytes, const QLocale& locale);

// The download window.
inline const QString UpdatingCardlinker = QStringLiteral("Updating Cardlinker");
inline const QString PercentageCompleted = QStringLiteral("Percentage Completed:");
inline const QString NamePrefix = QStringLiteral("Name: ");
// The prefixes carry their trailing space and BytesDownloaded its leading one, so each joins a
// value directly.
inline const QString ConnectedPrefix = QStringLiteral("Connected: ");
inline const QString DisconnectedPrefix = QStringLiteral("Disconnected: ");
inline const QString BytesDownloaded = QStringLiteral(" bytes downloaded");
inline const QString UpdateDone = QStringLiteral("Update done");
inline const QString CancellingUpdate = QStringLiteral("Cancelling update...");

} // namespace cl::message
