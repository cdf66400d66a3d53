/*
 * Holds the hub's current cardlinker in current_ and changes it in three ways. load reads a file's
 * record, attachment index and password entry into it. showEmpty resets it to the empty state.
 * step moves to the neighbouring name of the folder listing and falls back to the empty state when
 * there is none. step lists the folder through folders_ by current_.folder, so load or showEmpty
 * must have set that folder first.
 */
#include "browser/window/HubNavigation.h"

#include "document/AttachmentContainer.h"
#include "document/PasswordStore.h"

#include <QFileInfo>

namespace cl {

namespace {

// Compares the last four characters with ".mp3" in any case; shorter names never match, which also
// keeps substr in range.
bool isMp3Name(const std::string& name) {
    return name.size() >= 4 && QString::fromStdString(name.substr(name.size() - 4))
                                       .compare(QLatin1String(".mp3"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString FolderOf(const QString& path) {
    // lastIndexOf gives -1 when there is no slash, so left(0) yields an empty folder; for
    // "/a/b/c.gif" it gives 4, and left(5) is "/a/b/".
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FieldText(const std::string& field) {
    return QString::fromStdString(field).trimmed();
}

HubNavigation::HubNavigation(const FieldCipher& recordCipher, QCollator collator)
    : cipher_(recordCipher), folders_(std::move(collator)) {
}

LoadOutcome HubNavigation::load(const QString& path) {
    const QFileInfo file(path);
    const QString absolute = file.absoluteFilePath();
    // A directory counts as missing too; the empty state still gets the folder the path points
    // into.
    if (!file.isFile()) {
        showEmpty(FolderOf(absolute));
        return LoadOutcome::Empty;
    }
    const std::filesystem::path native = absolute.toStdString();
    current_.path = absolute;
    current_.folder = FolderOf(absolute);
    current_.fileName = file.fileName();
    current_.record = ReadCardlinker(native, cipher_).record;
    const AttachmentIndex attachments = ReadAttachmentIndex(native);
    current_.hasAttachments = !attachments.empty();
    // Cleared first because current_ keeps the flags of the previously loaded cardlinker.
    current_.hasMp3Attachments = false;
    for (size_t i = 0; i < attachments.size(); ++i)
        if (isMp3Name(attachments.entry(i).name)) current_.hasMp3Attachments = true;
    // Without a password store set, no cardlinker reports passwords.
    current_.hasPasswords = passwords_ && !passwords_->ReadPasswordEntry(native).empty();
    return LoadOutcome::Shown;
}

void HubNavigation::showEmpty(const QString& folder) {
    current_.path.clear();
    current_.fileName.clear();
    current_.folder = folder;
    current_.record = CardlinkerRecord{};
    current_.record.kind = std::string(1, '1'); // e-mail
    current_.hasPasswords = current_.hasAttachments = current_.hasMp3Attachments = false;
}

std::optional<Step> HubNavigation::step(StepDirection direction) {
    const auto next = StepThrough(folderNames(), current_.fileName, direction);
    // The folder is kept, so a later step or reload still works within it.
    if (!next) showEmpty(current_.folder);
    return next;
}

} // namespace cl
