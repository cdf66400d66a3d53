#pragma once
// What an attachment is, by the extension of its name (any letter case): a picture the viewer shows,
// a sound it plays, an executable it only hands to the desktop, or anything else. Also the
// desktop's description and icon of its type.

#include <QIcon>
#include <QString>

namespace cl {

enum class AttachmentKind { Picture, Mp3, Wav, Executable, Other };

AttachmentKind KindOfAttachment(const QString& name);
inline bool isSound(AttachmentKind kind) {
    return kind == AttachmentKind::Mp3 || kind == AttachmentKind::Wav;
}

struct FileTypeLook {
    QString description; // "Executable file, use "Run" to execute." for ".exe"
    QIcon icon;          // none for ".exe"
};
FileTypeLook LookOfFileType(const QString& name);

} // namespace cl
