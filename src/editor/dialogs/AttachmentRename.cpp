/*
 * Works out a renamed attachment's name from the extension of the current one, and decides which
 * reserved names are offered and which names are refused. Example: for "Photo.JPG" the extension
 * is ".jpg"; typing "holiday" gives "holiday.jpg", and typing "holiday.jpg" keeps it as typed.
 */
#include "editor/dialogs/AttachmentRename.h"

namespace cl {

namespace {

QString extensionOf(const QString& name) {
    // The extension starts at the last dot: "a.tar.gz" gives ".gz", and a name with no dot gives
    // an empty string.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

AttachmentRename::AttachmentRename(const QString& currentName)
    : extension_(extensionOf(currentName).toLower()) {
}

const QStringList& AttachmentRename::ReservedEntries() {
    static const QStringList entries{QStringLiteral("Site description - offline.pdf"),
                                     QStringLiteral("Site sound.mp3"), QStringLiteral("Site sound..wav")};
    return entries;
}

bool AttachmentRename::entryEnabled(const QString& entry) const {
    // A name without an extension gets no reserved entries at all; otherwise the extensions are
    // compared without regard to case.
    return !extension_.isEmpty() && extensionOf(entry).toLower() == extension_;
}

QString AttachmentRename::NameForEntry(const QString& entry) {
    // This one menu entry puts a single-dot name into the field.
    if (entry == QLatin1String("Site sound..wav")) return QStringLiteral("Site sound.wav");
    return entry;
}

QString AttachmentRename::finalName(const QString& typed) const {
    if (extensionOf(typed) == extension_) return typed;
    return typed + extension_;
}

bool AttachmentRename::Acceptable(const QString& name) {
    const QString trimmed = name.trimmed();
    // Blank names and the directory names "." and ".." are refused after trimming; the character
    // check below runs on the untrimmed name.
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('|') || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace cl
