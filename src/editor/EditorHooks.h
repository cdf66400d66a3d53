#pragma once
// What the editor window asks of the rest of the program. Each hook may stay empty: its command is
// then not offered.

#include "document/CardlinkerRecord.h"
#include "editor/EditorFields.h"

#include <QString>

#include <functional>

namespace cl {

struct EditorHooks {
    // The hub takes the screen place back (the editor has asked its questions already).
    std::function<void()> showBrowser;
    std::function<void(const QString& path)> showInBrowser; // "View in Browser"
    std::function<void()> exitProgram;
    // Launching by kind (the picture click and "Launch") and "Mail To".
    std::function<void(const QString& path, const CardlinkerRecord& record)> launch;
    std::function<void(const QString& address, const CardlinkerRecord& record)> mailTo;
    std::function<void(const QString& folder)> openPreview;
    std::function<void()> openCollectionCenter;
    std::function<void(const QString& path)> exportFile;
    // "Mail...", "Package..." and "Package and Mail..." on the selected file.
    std::function<void(const QString& path)> mail;
    std::function<void(const QString& path)> package;
    std::function<void(const QString& path)> packageAndMail;
    // A zip or installer dropped on the window: installed into the collection the editor shows.
    std::function<void(const QString& packageFile, const QString& folder)> packageDropped;
    std::function<void()> openDropInfo;
    std::function<void()> navigate;
    std::function<void(const QString& page)> openPreferences;
    std::function<void()> help;
    std::function<void()> about;
    std::function<void(PrintCommand command)> print;
    // "Capture from Browser" and "Paste and Convert...".
    std::function<void()> captureFromBrowser;
    std::function<void()> pasteAndConvert;
    // The attachment list of the open file (an empty path empties it).
    std::function<void(const QString& path)> showAttachmentsOf;
    // A long operation runs (the progress window, a preview being built, a package).
    std::function<bool()> busy;
    // The editor was saved or deleted in: the preview windows follow.
    std::function<void(const QString& path)> fileSaved;
    // The whole program is minimised and restored with the editor.
    std::function<void()> minimised;
    std::function<void()> restored;
    // The create wizard: without it "Create New..." starts a blank banner and "Edit Graphics" is off.
    std::function<void()> createWithWizard;
    std::function<void()> editGraphics;
    // The path the editor opens when it is shown next.
    std::function<void(const QString& path)> lastEditedChanged;
};

} // namespace cl
