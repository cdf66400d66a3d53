#pragma once
// How the editor opens the create wizard: "Create New..." (mode new), capture from the web browser
// ("CaptureFromBrowser", with the page's title and address) and "Edit Graphics" ("EditExisting").
// On OK the editor holds the banner: a new, unsaved cardlinker, or the open one's new picture.

#include "create/wizard/WizardComposer.h"

namespace cl {

class CreateWizard;
class TmainForm;
class UserDialogs;

namespace wizard_message {
inline const QString MultiFrame = QStringLiteral(
    "If you edit this multi frame animated Cardlinker, you will automatically convert it to a single frame "
    "Cardlinker without the animation. \n\r\n\rAre you sure you want to do this?");
} // namespace wizard_message

// True when the editor took a banner from the wizard.
bool OpenCreateWizard(TmainForm& editor, CreateWizard& wizard, UserDialogs& dialogs,
                      const WizardStart& start);

} // namespace cl
