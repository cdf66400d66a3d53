#pragma once
// The info window's entry point and what it needs from the rest of the program.

#include "collections/store/FileFacts.h"
#include "collections/store/StoreFolders.h"
#include "core/Settings.h"

#include <QString>

#include <functional>

class QWidget;

namespace cl {

class AttachmentViewer;

struct InfoContext {
    CardlinkerReader& reader;
    const Settings& settings; // useSmartFill
    StoreFolders folders;
    AttachmentViewer& viewer; // the attachment actions, and the dialogs for every message
    // Launching (empty: the desktop's web browser and mail program).
    std::function<void(const QString& address)> launchAddress;
    std::function<void(const QString& address)> launchMail;
    // The large read-only text window for the description and the comments (empty: a plain one of
    // this window's own). `below` is its distance from the browser window's top.
    std::function<void(const QString& title, const QString& text, int below)> showText;
};

// Shows everything a cardlinker file holds, modally; a second call while the window is open only
// brings it to the front.
void ShowCardlinkerInfo(const QString& path, InfoContext& context, QWidget* parent = nullptr);

} // namespace cl
