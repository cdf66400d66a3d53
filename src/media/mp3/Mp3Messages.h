#pragma once
// The player's messages. Sentences are joined by LF CR LF CR, as in every message of the program.

#include <QString>

namespace cl::mp3text {

inline const QString kBreak = QStringLiteral("\n\r\n\r");
inline const QString kAborting = QStringLiteral("Aborting MP3 playing...");

// A name as a message shows it: a very long one is cut so that the dialog stays readable.
inline QString shown(const QString& name) {
    constexpr int kMost = 120;
    return name.size() <= kMost ? name : name.left(kMost - 3) + QStringLiteral("...");
}

inline QString cannotFind(const QString& name) {
    return QStringLiteral("Cannot find the mp3file:") + kBreak + shown(name) + kBreak + kAborting;
}
inline QString noDecoder(const QString& tempPath) {
    return QStringLiteral("Failed to play %1: no decoder for this type of file found.").arg(shown(tempPath));
}
inline const QString kNoSoundOutput = QStringLiteral(
    "The MP3 module could not get access to your computer's sound output. Are you perhaps using another "
    "program that uses sound?");
inline const QString kNoMp3InCardlinker = QStringLiteral("Could not find any MP3 files in this Cardlinker!");

// A name with a folder in it, a copy that fails, a file that is not MPEG audio.
inline QString unsafeName(const QString& name) {
    return QStringLiteral("The attachment \"") + shown(name) +
           QStringLiteral("\" has a name with a folder in it and is not copied out of the Cardlinker.") +
           kBreak + kAborting;
}
inline QString cannotCopy(const QString& name, const QString& tempFolder) {
    return QStringLiteral("Cannot copy ") + shown(name) + QStringLiteral(" into the temp folder ") +
           tempFolder + QStringLiteral(". The Cardlinker may be damaged or the disk full.") + kBreak +
           kAborting;
}
inline QString unreadable(const QString& name) {
    return QStringLiteral("Cannot play ") + shown(name) + QStringLiteral(": it is not a readable MP3 file.") +
           kBreak + kAborting;
}

} // namespace cl::mp3text
