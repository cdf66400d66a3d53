/*
 * Opens the create wizard from the editor and hands its banner back. For "EditExisting" the open
 * cardlinker's picture is decoded into an image first, after a confirmation when it holds more
 * than one image frame; for "New" the user is first offered to save unsaved changes. Once the
 * wizard is accepted, its banner either replaces the open picture or becomes a new cardlinker.
 */
#include "create/wizard/WizardLauncher.h"

#include "collections/store/UserDialogs.h"
#include "create/wizard/CreateWizard.h"
#include "editor/EditorWindow.h"

#include <algorithm>

namespace cl {

namespace {

// Serializes the whole GIF and lets QImage decode it, which keeps a single frame. Nothing is
// returned when no document is open, when the user answers anything but OK to the multi-frame
// warning, or when the data does not decode.
std::optional<QImage> currentPicture(EditorDocument& document, UserDialogs& dialogs) {
    const CardlinkerDocument* open = document.document();
    if (!open) return std::nullopt;
    const auto& blocks = open->picture.blocks;
    const auto frames =
        std::count_if(blocks.begin(), blocks.end(), [](const GifBlock& b) { return b.isImage(); });
    if (frames > 1 && dialogs.ask(wizard_message::MultiFrame, {answer::OK, QStringLiteral("Cancel")},
                                  Alignment::Center) != answer::OK)
        return std::nullopt;
    const std::string gif = open->picture.serialize();
    QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(gif.data()), int(gif.size()), "GIF");
    if (picture.isNull()) return std::nullopt;
    return picture;
}

} // namespace

bool OpenCreateWizard(TmainForm& editor, CreateWizard& wizard, UserDialogs& dialogs,
                      const WizardStart& start) {
    EditorDocument& document = editor.document();
    WizardStart opening = start;
    if (start.mode == WizardMode::EditExisting) {
        const auto picture = currentPicture(document, dialogs);
        if (!picture) return false;
        opening.picture = *picture;
    } else if (start.mode == WizardMode::New && !document.PromptSaveChanges()) {
        return false; // a capture has asked already, and filled the new cardlinker's fields
    }
    // The site name comes from whatever document is open at this point, in every mode.
    if (const CardlinkerDocument* open = document.document())
        wizard.setSiteName(QString::fromStdString(open->record.siteName));
    wizard.begin(opening);
    // A rejected wizard leaves the editor unchanged. In "EditExisting" mode, though, the
    // multi-frame question has already been answered by then.
    if (wizard.exec() != QDialog::Accepted) return false;
    if (start.mode == WizardMode::EditExisting) return editor.ReplaceBanner(wizard.banner());
    return editor.NewFromBanner(wizard.banner(), start.mode == WizardMode::CaptureFromBrowser);
}

} // namespace cl
