/*
 * Composes the two update messages that carry sizes, formatted with the caller's locale.
 */
#include "updates/UpdateMessages.h"

namespace cl::message {

QString EnhancedVersionOffer(qint64 bytes, const QLocale& locale) {
    // Integer division rounds down: 1536000 bytes show as 1,500 Kbytes in an English locale, and a
    // file under 1024 bytes shows as 0.
    return QStringLiteral("Cardlinker has detected an enhanced version available for download right now! The "
                          "size is: ") +
           locale.toString(bytes / 1024) + QStringLiteral(" Kbytes") + LineBreaks +
           QStringLiteral("Would you like to download and replace the current version?");
}

QString EnhancedVersionTooLarge(qint64 bytes, qint64 limitBytes, const QLocale& locale) {
    // The limit is shown the same way: the default 104857600 bytes read 102,400 Kbytes.
    return QStringLiteral("Cardlinker has detected an enhanced version, but it is too large to download: ") +
           locale.toString(bytes / 1024) + QStringLiteral(" Kbytes.") + LineBreaks +
           QStringLiteral("Enhanced versions may be up to ") + locale.toString(limitBytes / 1024) +
           QStringLiteral(" Kbytes. Your current version stays as it is.");
}

} // namespace cl::message
