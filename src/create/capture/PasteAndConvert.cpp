/*
 * Runs "Paste and Convert...": Run sorts the clipboard's banner, informs and stops on Empty or
 * Missing, and otherwise clears the editor and holds the modal window open through a hook. The
 * window's buttons call back into DoIt, EnterManually and Cancel, which use banner_ and
 * heldBefore_ as Run left them.
 */
#include "create/capture/PasteAndConvert.h"

#include "editor/EditorMessages.h"

namespace cl {

void PasteAndConvert::Run(const QMimeData* clipboard) {
    banner_ = TakePastedBanner(clipboard);
    switch (banner_.kind) {
    case PastedBanner::Kind::Empty:
        return setup_.dialogs.inform(editor_message::NoPictureOnClipboard);
    case PastedBanner::Kind::Missing:
        return setup_.dialogs.inform(kMissingFileMessage);
    case PastedBanner::Kind::Banner:
    case PastedBanner::Kind::TooLarge:
        break;
    }
    // Read before clear(), while the editor still shows it, so that Cancel can reload that file.
    heldBefore_ = setup_.editor.heldFile();
    // When the editor refuses to clear, nothing further happens and no window opens.
    if (!setup_.editor.clear()) return;
    setup_.editor.setPictureCaption(kConvertingCaption);
    // A TooLarge banner still reaches the window, but DoIt and EnterManually then return false.
    if (hooks.pauseAutoSurf) hooks.pauseAutoSurf();
    if (hooks.showWindow) hooks.showWindow(banner_);
    if (hooks.resumeAutoSurf) hooks.resumeAutoSurf();
}

bool PasteAndConvert::convert() {
    if (!setup_.editor.convert(banner_.gif)) return false;
    setup_.editor.showAddressInfo();
    return true;
}

bool PasteAndConvert::DoIt() {
    if (banner_.kind != PastedBanner::Kind::Banner) return false;
    // The site fields come from the browser's front page through BrowserCapture.
    if (!capture_.GrabInto(banner_.gif)) return false;
    setup_.editor.showAddressInfo();
    return true;
}

bool PasteAndConvert::EnterManually() {
    if (banner_.kind != PastedBanner::Kind::Banner) return false;
    return convert();
}

bool PasteAndConvert::Cancel() {
    if (!heldBefore_.isEmpty()) setup_.editor.reload(heldBefore_);
    return true;
}

} // namespace cl
