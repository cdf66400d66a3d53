/*
 * Decides whether an Edit menu entry is on from a snapshot of counts and flags, by matching its
 * caption, and builds the Control menu's texts. An entry gets its rule only when its caption
 * equals the constant used here.
 */
#include "collections/preview/PreviewMenuRules.h"

#include <QStringList>

namespace cl {

bool EditEntryEnabled(const QString& entry, const EditMenuState& state) {
    // Blocked turns off every entry, Paste and Select All included.
    if (state.blocked) return false;
    const int selected = state.selectedCount;
    static const QStringList exactlyOne = {caption::Edit,   caption::GetInfo, caption::View,
                                           caption::Launch, caption::MailTo,  caption::RespondTo};
    static const QStringList oneOrMore = {caption::Copy,   caption::Delete,  caption::CopyTo,
                                          caption::MoveTo, caption::Package, caption::PackageAndMail,
                                          caption::Export};
    if (exactlyOne.contains(entry)) return selected == 1;
    if (oneOrMore.contains(entry)) return selected >= 1;
    if (entry == caption::ViewAttachments) return selected == 1 && state.hasAttachments;
    if (entry == caption::PlayMp3) return selected == 1 && state.hasMp3;
    // Items alone are enough, with nothing selected.
    if (entry == caption::SelectAll) return selected >= 1 || state.itemCount > 0;
    if (entry == caption::Paste) return state.pasteEnabled;
    // Captions without a rule, such as Find, are on whenever not blocked.
    return true;
}

ControlMenuTexts ControlMenuFor(const ControlMenuState& state) {
    // Browser and remote entries are on only while the editor is hidden.
    return {state.browserVisible ? caption::HideBrowser : caption::ShowBrowser,
            state.remoteOpen ? caption::CloseRemote : caption::OpenRemote, !state.editorVisible};
}

} // namespace cl
