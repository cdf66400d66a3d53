#pragma once
// Which of the editor's commands are available, worked out from what the window shows. A pure
// function, so that the rules are tested without a window.

#include <QString>

namespace cl {

struct EditorFacts {
    bool busy = false; // a long operation runs: the File, Mode and Help menus are off
    bool pictureShown = false;
    bool loaded = false;       // a cardlinker (saved or new) is open
    bool fileSelected = false; // in the Selector tab's file list
    bool changed = false;
    bool passwordChanged = false;
    bool isNew = false;
    bool selectorShowing = false;
    bool folderIsRoot = false; // the folder tree stands on the collections root itself
    QString siteAddress;
    QString emailAddress;
};

struct EditorEnabling {
    bool fileMenu = true, modeMenu = true, helpMenu = true;
    bool open = true, print = false, deleteFile = false, package = false, exportFile = false;
    bool save = false, saveAs = false, launch = false, mailTo = false;
    bool editGraphics = false, viewInBrowser = false, openPreview = false;
};

EditorEnabling DecideEditorEnabling(const EditorFacts& facts);

} // namespace cl
