#pragma once
// The player's messages. Sentences are joined by LF CR LF CR, as in every message of the program.

#include <QString>

namespace cl::mp3text {

inline const QString kBreak = QStringLiteral("\n\r\n\r");
inline const QString kAborting = QStringLiteral("Aborting MP3 playing...");

inline QString cannotFind(const QString& name) {
    return QStringLiteral("Cannot find the mp3file:") + kBreak + name + kBreak + kAborting;
}
inline QString noDecoder(const QString& tempPath) {
    return QStringLiteral("Failed to play %1: no decoder for this type of file found.").arg(tempPath);
}
inline const QString kNoSoundOutput = QStringLiteral(
    "The MP3 module could not get access to your computer's sound output. Are you perhaps using another "
    "program that uses sound?");
inline const QString kNoMp3InCardlinker = QStringLiteral("Could not find any MP3 files in this Cardlinker!");

// Our own, for what the original never checked.
inline QString unsafeName(const QString& name) {
    return QStringLiteral("The attachment \"") + name +
           QStringLiteral("\" has a name with a folder in it and is not copied out of the Cardlinker.") +
           kBreak + kAborting;
}
inline QString cannotCopy(const QString& name, const QString& tempFolder) {
    return QStringLiteral("Cannot copy ") + name + QStringLiteral(" into the temp folder ") + tempFolder +
           QStringLiteral(". The Cardlinker may be damaged or the disk full.") + kBreak + kAborting;
}
inline QString unreadable(const QString& name) {
    return QStringLiteral("Cannot play ") + name + QStringLiteral(": it is not a readable MP3 file.") +
           kBreak + kAborting;
}

} // namespace cl::mp3text
