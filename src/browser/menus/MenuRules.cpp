/*
 * Pure functions of a MenuState snapshot: one says whether a command may be chosen, the other two
 * pick the captions that change with the state. Nothing is cached, so callers must rebuild the
 * state before each check.
 */
#include "browser/menus/MenuRules.h"

namespace cl {

namespace {

// Only looks for an '@' anywhere in the text, so an empty address fails and "a@" passes.
bool holdsAt(const QString& address) {
    return address.contains(QLatin1Char('@'));
}

} // namespace

bool CommandAllowed(MenuCommand command, const MenuState& state) {
    using C = MenuCommand;
    // This check comes before the switch, so while progress is shown every other command is
    // refused, even those the switch allows by default.
    if (state.progressShown) return command == C::CloseAllPreviews && state.autoSurfOpeningPreviews;
    switch (command) {
    // Example: kind "2" with MP3 attachments and an empty site address is allowed; the same state
    // with kind "0" is refused.
    case C::Launch:
        // An album plays without a site address.
        return state.hasCurrent &&
               (!state.siteAddress.isEmpty() || (state.kind == QLatin1String("2") && state.hasMp3Attachments));
    case C::MultiLaunch:
        return state.multiLaunchReady;
    case C::CloseAllBrowserWindows:
        return state.launchedWindowsOpen;
    case C::MailTo:
        return state.hasCurrent && holdsAt(state.emailAddress);
    case C::RespondTo:
        return state.hasCurrent && holdsAt(state.responseAddress);
    case C::PlayMp3:
        return state.hasCurrent && state.hasMp3Attachments;
    case C::Delete:
    case C::Export:
    case C::Package:
    case C::PackageAndMail:
    case C::Print:
    case C::PrintOne:
    case C::Copy:
    case C::CopyTo:
    case C::GetInfo:
        return state.hasCurrent;
    // Depends only on the folder flag, not on hasCurrent.
    case C::Edit:
        return state.currentFolderInCollections;
    case C::PasteAndConvert:
        return state.clipboardHasPicture;
    case C::PreviewMode:
    case C::CloseAllPreviews:
    case C::ShowPreviewWindows:
        return state.previewOpen;
    // Includes Separator and every command listed in neither case.
    default:
        return true;
    }
}

QString CloseAllPreviewsCaption(const MenuState& state) {
    return state.progressShown && state.autoSurfOpeningPreviews ? QStringLiteral("Abort Opening Of Previews")
                                                                : QStringLiteral("Close All Previews");
}

QString ShowPreviewWindowsCaption(const MenuState& state) {
    return state.previewVisible ? QStringLiteral("Hide Preview Windows")
                                : QStringLiteral("Show Preview Windows");
}

} // namespace cl
