/*
 * Holds the words the viewer shows, as inline constants and as inline functions that build a
 * sentence around a name passed through shown(). Being inline, each constant is a single shared
 * QString across every file that includes this header.
 */
#pragma once
// The words of the attachment viewer, the picture windows and the save-file dialog. Sentences are
// joined by LF CR LF CR, as in every message of the program.

#include "collections/store/StoreMessages.h"
#include "media/mp3/Mp3Messages.h"

#include <QString>

namespace cl::viewertext {

using message::LineBreaks;
using mp3text::shown;

inline const QString kExecutable = QStringLiteral("Executable file, use \"Run\" to execute.");
inline const QString kExecutableShort = QStringLiteral("Executable file");

inline const QString kViewHint = QStringLiteral("View graphic attachments");
inline const QString kPlayHint = QStringLiteral("Play MP3 and WAV files");
inline const QString kStopHint = QStringLiteral("Stop playing of MP3 and WAV files");

// Save-file dialog.
inline const QString kEnterName = QStringLiteral("Please enter a name before saving!");
// The listed characters must stay in step with kForbidden in SaveFileRequest.cpp, which does the
// actual check.
inline const QString kBadCharacters =
    QStringLiteral("Filenames may not contain any of the following characters: \\ / : * ? < > |");
// SaveFileChoice::mayWrite asks this with Yes and No; only Yes allows the replacement.
inline QString replaceQuestion(const QString& name) {
    return shown(name) + LineBreaks + QStringLiteral(" already exists.") + LineBreaks +
           QStringLiteral("Do you want to replace it?");
}
// Used for the names "." and "..", which pass the character check.
inline QString notAFileName(const QString& name) {
    return QStringLiteral("\"") + shown(name) +
           QStringLiteral("\" cannot be the name of a file. Please enter another name!");
}
// Shown when the target path is an existing folder.
inline QString isAFolder(const QString& name) {
    return QStringLiteral("There is a folder named \"") + shown(name) +
           QStringLiteral("\" here. Please enter another name!");
}

// Attachments that cannot leave the cardlinker.
inline QString unsafeName(const QString& name) {
    return QStringLiteral("The attachment \"") + shown(name) +
           QStringLiteral("\" has a name with a folder in it and is not copied out of the Cardlinker.");
}
inline QString unreadable(const QString& name) {
    return QStringLiteral("The attachment \"") + shown(name) +
           QStringLiteral("\" cannot be read: the Cardlinker is damaged and does not hold all of its data.");
}
// SaveFileChoice passes the full target path, which for several exported files is the folder
// followed by the file's name.
inline QString cannotWrite(const QString& path) {
    return QStringLiteral("Cannot write ") + shown(path) + LineBreaks +
           QStringLiteral("The disk may be full or the folder may not be writable.");
}
inline const QString kDamagedIndex = QStringLiteral(
    "The attachment list of this Cardlinker is damaged. Only the attachments that could be read are listed.");
inline QString cannotOpen(const QString& name) {
    return QStringLiteral("There is no program on this computer that opens ") + shown(name) +
           QStringLiteral(".");
}

// Pictures and sounds.
inline QString notAPicture(const QString& name) {
    return QStringLiteral("The picture ") + shown(name) +
           QStringLiteral(" cannot be shown: it is damaged or not a picture.");
}
inline QString cannotPlay(const QString& name) {
    return QStringLiteral("Cannot play ") + shown(name) +
           QStringLiteral(": it is not a WAV sound this program can play.");
}

} // namespace cl::viewertext
