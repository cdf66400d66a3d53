/*
 * Adapts the program's dialogs, hooks and thumbnail renderer to the store's interfaces. ask picks
 * a dialog variant by the number of buttons, the listener forwards each report to its hook when
 * one is set, and WindowThumbnails renders with the look of the innermost active Scope or else the
 * default look.
 */
#include "collections/preview/PreviewServices.h"

#include "core/dialogs/InfoDialog.h"

namespace cl {

QString InfoDialogQuestions::ask(const QString& text, const QStringList& buttons, Alignment alignment) {
    const QString align = alignment == Alignment::Center ? QStringLiteral("Center") : QStringLiteral("Left");
    // No buttons gives a single OK; one button replaces OK; two fill both slots; three or more go
    // to ShowInfoDialog4.
    switch (buttons.size()) {
    case 0:
        return ShowInfoDialog(text, QString(), answer::OK, align);
    case 1:
        return ShowInfoDialog(text, QString(), buttons.front(), align);
    case 2:
        return ShowInfoDialog(text, buttons[0], buttons[1], align);
    default:
        return ShowInfoDialog4(text, buttons, align);
    }
}

void HookedStoreListener::nameOrderChanged(const QString& folder, const QStringList& displayNames) {
    // A report with no hook set is dropped.
    if (onNameOrder) onNameOrder(folder, displayNames);
}

void HookedStoreListener::folderFilesChanged(const QString& folder) {
    if (onFolderFiles) onFolderFiles(folder);
}

void HookedStoreListener::cardlinkerDeleted(const QString& path) {
    if (onDeleted) onDeleted(path);
}

void HookedStoreListener::newestAddition(const QString& path) {
    if (onNewest) onNewest(path);
}

QImage WindowThumbnails::render(const QString& path, const CardlinkerFacts& facts) {
    // Without an active Scope, the default look is requested afresh on every render.
    const Look look = current_ ? *current_ : defaultLook_();
    return CardlinkerThumbnailRenderer(look.size, look.mode, look.smartFill).render(path, facts);
}

} // namespace cl
