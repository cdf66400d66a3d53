/*
 * Answers the package questions with the program's dialogs: new passwords through AskNewPassword,
 * the package file through the save-file dialog in Package mode, zip passwords through
 * ZipPasswordDialog, and collections through collectionChooser, which gives nothing when unset.
 */
#include "SharingDialogs.h"

#include "media/viewer/SaveFileDialog.h"
#include "search/backup/PasswordPrompt.h"
#include "ZipPasswordDialog.h"

namespace cl {

std::optional<QString> QtPackageDialogs::askPackagePassword() {
    return AskNewPassword(*this, parent_);
}

std::optional<QString> QtPackageDialogs::choosePackageFile(const QString& fileName) {
    SaveRequest request;
    request.mode = SaveMode::Package;
    request.givenName = fileName;
    const SaveResult result = RunSaveFileDialog(request, *this, settingsFolder_, parent_);
    if (result.cancelled) return std::nullopt;
    return result.path;
}

std::optional<QString> QtPackageDialogs::askZipPassword() {
    return ZipPasswordDialog::ask(parent_);
}

std::optional<QString> QtPackageDialogs::chooseCollection(const QString& mode) {
    return collectionChooser ? collectionChooser(mode) : std::nullopt;
}

} // namespace cl
