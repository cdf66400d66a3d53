/*
 * Classifies an attachment by the ending of its lowercased name. It also asks QMimeDatabase and
 * the icon theme for a description and an icon, matching on that name alone.
 */
#include "AttachmentKinds.h"

#include "ViewerMessages.h"

#include <QMimeDatabase>

namespace cl {

AttachmentKind KindOfAttachment(const QString& name) {
    const QString lower = name.toLower();
    const auto endsWith = [&](const char* ext) { return lower.endsWith(QLatin1String(ext)); };
    // Only the final ending is tested, so "photo.JPEG" is a Picture and "song.mp3.exe" is an
    // Executable.
    if (endsWith(".gif") || endsWith(".jpg") || endsWith(".jpeg") || endsWith(".bmp"))
        return AttachmentKind::Picture;
    if (endsWith(".mp3")) return AttachmentKind::Mp3;
    if (endsWith(".wav")) return AttachmentKind::Wav;
    if (endsWith(".exe")) return AttachmentKind::Executable;
    return AttachmentKind::Other;
}

FileTypeLook LookOfFileType(const QString& name) {
    if (KindOfAttachment(name) == AttachmentKind::Executable) return {viewertext::kExecutable, {}};
    // Only the name counts: the file itself is still inside the cardlinker.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    // Falls back to the generic icon when the theme lacks the specific one; both can be null.
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    return {type.comment(), icon};
}

} // namespace cl
