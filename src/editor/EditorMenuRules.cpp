/*
 * Turns the window's facts into the enabled state of each command. Most rules are plain
 * conditions, and a busy state then overrides them.
 */
#include "editor/EditorMenuRules.h"

namespace cl {

EditorEnabling DecideEditorEnabling(const EditorFacts& f) {
    EditorEnabling e;
    e.print = f.pictureShown && f.loaded;
    e.deleteFile = e.package = e.exportFile = f.fileSelected;
    e.save = (f.changed || f.passwordChanged) && !f.isNew;
    e.saveAs = f.pictureShown;
    e.launch = !f.siteAddress.trimmed().isEmpty();
    e.mailTo = f.emailAddress.contains(QLatin1Char('@'));
    e.open = !f.selectorShowing;
    e.editGraphics = f.pictureShown;
    e.viewInBrowser = f.pictureShown && !f.isNew;
    e.openPreview = !f.folderIsRoot;
    // Busy turns off the three menus and most commands. editGraphics, viewInBrowser and
    // openPreview keep the values set above.
    if (f.busy) {
        e.fileMenu = e.modeMenu = e.helpMenu = false;
        e.open = e.print = e.deleteFile = e.package = e.exportFile = e.save = e.saveAs = e.launch = e.mailTo =
            false;
    }
    return e;
}

} // namespace cl
