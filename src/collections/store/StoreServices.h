#pragma once
// What the store needs from the windows around it, as small interfaces: the program plugs in its
// windows, tests plug in fakes.

#include "collections/store/FileFacts.h"
#include "collections/store/OpenPreviewList.h"
#include "collections/store/UserDialogs.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace cl {

class PasswordStore;

class PictureClipboard {
public:
    virtual ~PictureClipboard() = default;
    virtual void setPicture(const QImage& picture) = 0;
};

// The requests one preview window sends another; each is a method of the window it names.
class PreviewMessenger {
public:
    virtual ~PreviewMessenger() = default;
    // Paste the CopyList into the window, then deselect all.
    virtual void PreviewCopyHere(PreviewId window) = 0;
    // Paste, delete what was pasted (a move), then deselect all.
    virtual void PreviewMoveHere(PreviewId window) = 0;
};

// Draws an item's thumbnail; a null picture means the file cannot be loaded and is left out.
class ThumbnailRenderer {
public:
    virtual ~ThumbnailRenderer() = default;
    virtual QImage render(const QString& path, const CardlinkerFacts& facts) = 0;
};

// What other windows learn after the store changed a folder. Every call does nothing by default.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    // The BrowserWindow's entries of `folder`: display names in window order.
    virtual void nameOrderChanged(const QString& folder, const QStringList& displayNames);
    // Files were added to or removed from `folder`: Auto Surf and the editor's file list re-read it.
    virtual void folderFilesChanged(const QString& folder);
    // A cardlinker file was deleted: the editor and the BrowserWindow let go of it.
    virtual void cardlinkerDeleted(const QString& path);
    // The last cardlinker dropped into a collection: the BrowserWindow's newest addition.
    virtual void newestAddition(const QString& path);
};

// Everything the store works with, owned by the program (or by a test).
struct StoreServices {
    UserDialogs& dialogs;
    const PasswordStore& passwords; // removes the entries of deleted cardlinkers
    CardlinkerReader& reader;
    ThumbnailRenderer& thumbnails;
    PictureClipboard& clipboard;
    PreviewMessenger& messenger;
    StoreListener& listener;
};

} // namespace cl
