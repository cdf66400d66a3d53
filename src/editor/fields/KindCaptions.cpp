/*
 * Picks the editor's captions for a cardlinker kind by exact string comparison against "1" and
 * "2".
 */
#include "editor/fields/KindCaptions.h"

namespace cl {

KindCaptions CaptionsForKind(const QString& kind) {
    if (kind == QLatin1String("1"))
        return {QStringLiteral("1"), QStringLiteral("E-mail Contact"), QStringLiteral("Contact:"),
                QStringLiteral("Click to generate e-mail")};
    if (kind == QLatin1String("2"))
        return {QStringLiteral("2"), QStringLiteral("MP3 Album"), QStringLiteral("Album Name:"),
                QStringLiteral("Click to play MP3 content")};
    // Any other string, such as "3", " 1" or empty, lands here and comes back as kind "0", so
    // callers get a normalised kind.
    return {QStringLiteral("0"), QStringLiteral("Site"), QStringLiteral("Site Name:"),
            QStringLiteral("Click to launch in web browser")};
}

} // namespace cl
