/*
 * Adapts the CaptureEditor calls that capture code makes into calls on the editor window,
 * TmainForm. Each method forwards to one editor command, apart from setSite, which merges into
 * what the editor shows, and heldFile, which tells whether a file on disk is open.
 */
#include "create/capture/EditorCaptureTarget.h"

#include "editor/EditorWindow.h"
#include "editor/SelectorTab.h"

namespace cl {

bool EditorCaptureTarget::startNew() {
    // Not "Create New...": that opens a wizard of its own before the capture's.
    return editor_.StartBlankCardlinker();
}

bool EditorCaptureTarget::clear() {
    return editor_.CloseCardlinker();
}

bool EditorCaptureTarget::convert(const std::string& gif) {
    // The converted banner becomes a new cardlinker in the folder that the editor's selector has
    // chosen.
    return editor_.NewFromPictureData(gif, editor_.selector().folder());
}

void EditorCaptureTarget::setSite(const QString& name, const QString& address) {
    // With no document open, the site is not set.
    const CardlinkerDocument* open = editor_.document().document();
    if (!open) return;
    CardlinkerRecord record = open->record;
    // The record starts from the stored one and takes in what the editor fields hold now, so edits
    // the user has not saved survive; only the two site fields are then replaced.
    editor_.fields().storeInto(record);
    record.siteName = name.toStdString();
    record.siteAddress = address.toStdString();
    editor_.fields().show(record, {});
}

QString EditorCaptureTarget::heldFile() const {
    const EditorDocument& document = editor_.document();
    // An unsaved new cardlinker or an empty editor gives an empty path, so Cancel then reloads
    // nothing.
    return document.loaded() && !document.isNew() ? document.currentPath() : QString();
}

void EditorCaptureTarget::reload(const QString& path) {
    editor_.OpenCardlinker(path);
}

void EditorCaptureTarget::setPictureCaption(const QString& caption) {
    editor_.picturePanel()->setTitle(caption);
}

void EditorCaptureTarget::showAddressInfo() {
    editor_.fields().focusFirstField();
}

} // namespace cl
