/*
 * Decides what a launch does while offline. run first tries to open the current cardlinker's
 * offline description. Failing that, it tells the user when there is no address, and otherwise
 * asks to dial, returning which of the four outcomes happened.
 */
#include "OfflineLaunch.h"

#include "browser/connection/InternetConnection.h"
#include "document/AttachmentContainer.h"

#include <system_error>

namespace cl {

QString NoAddressOfflineMessage() {
    const QString breaks = QStringLiteral("\n\r\n\r");
    return QStringLiteral("Cannot launch the site: ") + breaks + QStringLiteral("(No adress defined in Cardlinker!)") +
           breaks + QStringLiteral("You are not connected to the Internet and no offline site description is available...");
}

OfflineLaunch::Outcome OfflineLaunch::run(const QString& address) {
    if (showDescription()) return Outcome::ShownDescription;
    // An address of only whitespace counts as none.
    if (address.trimmed().isEmpty()) {
        services_.tell(NoAddressOfflineMessage());
        return Outcome::NothingToLaunch;
    }
    // The dial question shows the address as shortenAddress returns it.
    return services_.dialForUse(LaunchDialQuestion(services_.shortenAddress(address))) ? Outcome::Connected
                                                                                         : Outcome::StayedOffline;
}

// A description of an earlier launch never stands in for this cardlinker's.
bool OfflineLaunch::showDescription() {
    const std::filesystem::path target = services_.tempFolder / kOfflineDescriptionName;
    std::error_code ignored;
    // The old copy is removed first and errors are ignored, so a missing file does no harm and a
    // failed extraction leaves no stale description behind.
    std::filesystem::remove(target, ignored);
    const QString current = services_.currentCardlinker ? services_.currentCardlinker() : QString();
    if (current.isEmpty()) return false;
    const std::filesystem::path file = current.toStdString();
    const AttachmentIndex index = ReadAttachmentIndex(file);
    const auto entry = index.find(kOfflineDescriptionName);
    // No current cardlinker, no such attachment or a failed extraction each fall through to the
    // dial offer in run.
    if (!entry || !ExtractAttachment(file, index, *entry, target)) return false;
    return services_.openOnDesktop(QUrl::fromLocalFile(QString::fromStdString(target.string())));
}

} // namespace cl
