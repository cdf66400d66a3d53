/*
 * Fixed texts of the editor window: captions, the untitled file name, error notices and the save
 * and convert questions, which are built from parts.
 */
#pragma once
// The editor's own words, exactly as the user reads them.

#include <QString>

namespace cl::editor_message {

// The separator placed between the parts of each multi-part question.
inline const QString Break = QStringLiteral("\n\r\n\r");
// Used both as the suggested Save As name and in the captions and questions about an unsaved
// cardlinker.
inline const QString UntitledName = QStringLiteral("Untitled-1.gif");
inline const QString WindowCaption = QStringLiteral("Cardlinker Editor");

inline const QString FileMissing =
    QStringLiteral("The file you are attempting to load cannot be located. Maybe it has been deleted?");

inline QString ConvertQuestion() {
    return QStringLiteral("This is not a valid Cardlinker! You may however convert it into a Cardlinker.") +
           Break + QStringLiteral("Would you like to convert it into a Cardlinker?");
}

// Always names the untitled file, because a cardlinker that was never saved has no name of its
// own.
inline QString NotSavedYet() {
    return QStringLiteral("This Cardlinker has not been saved yet:") + Break + UntitledName + Break +
           QStringLiteral("Do you want to save before continuing?");
}

inline QString ContentChanged(const QString& displayName) {
    return QStringLiteral("Content has changed in the Cardlinker:") + Break + displayName + Break +
           QStringLiteral("Do you want to save before continuing?");
}

inline QString NotAPicture(const QString& fileName) {
    return QStringLiteral("The file ") + fileName +
           QStringLiteral(" is damaged or not a GIF picture and cannot be edited.");
}

inline QString CannotSave(const QString& path) {
    return QStringLiteral("The Cardlinker could not be saved as ") + path +
           QStringLiteral(". Please check that the folder can be written to.");
}

inline QString OutsideCollections(const QString& path) {
    return QStringLiteral("Only Cardlinkers in a collection can be edited: ") + path;
}

inline const QString NoPictureOnClipboard = QStringLiteral("There is no picture on the clipboard to paste.");

} // namespace cl::editor_message
