/*
 * Keeps one editable cardlinker in memory and moves it through opening, conversion of a plain
 * picture, change tracking, saving, Save As, blank creation and deletion. The field controls are
 * reached only through EditorView and every question goes through the UserDialogs in the setup.
 * Change tracking works by comparison: RememberValues takes a baseline of the record, the
 * attachments and the password entry, and CheckForChanges compares the controls against it. Any
 * step that replaces or drops the document ends in RememberValues, so the next prompt compares
 * against the new state. Writes and deletes announce themselves first through ownChangeComing, and
 * successful saves report afterwards through saved.
 */
#include "editor/EditorDocument.h"

#include "collections/store/FolderListing.h"
#include "collections/store/StoreMessages.h"
#include "document/GifEncoder.h"
#include "editor/EditorMessages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace cl {

namespace {

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// A white banner: what a new cardlinker starts from until a picture is pasted or dropped on it.
std::string blankBanner() {
    IndexedPicture picture;
    picture.width = 468;
    picture.height = 60;
    // Every pixel holds index 0, the first palette entry (white), so all 468 × 60 = 28080 pixels
    // come out white.
    picture.palette = {{255, 255, 255}, {0, 0, 0}};
    picture.pixels.assign(static_cast<size_t>(picture.width * picture.height), 0);
    return EncodeGif(picture);
}

} // namespace

// Three cases: with no picture, the bare program name; for a new cardlinker, the editor caption
// with the untitled name; otherwise the file name and, when the size is known, whole kilobytes.
// Integer division truncates, so 12800 bytes gives 12KB and 500 bytes gives 0, which the max
// raises to 1KB.
QString PanelCaption(bool pictureShown, bool isNew, const QString& fileName, std::optional<qint64> size,
                     const QLocale& locale) {
    if (!pictureShown) return QStringLiteral("Cardlinker");
    if (isNew) return editor_message::WindowCaption + QStringLiteral(" - ") + editor_message::UntitledName;
    QString caption = QStringLiteral("Cardlinker : ") + fileName;
    if (size)
        caption +=
            QStringLiteral(" : ") + locale.toString(std::max<qint64>(1, *size / 1024)) + QStringLiteral("KB");
    return caption;
}

// cipher_ is built from setup_.recordKey and not from the parameter, because the parameter has
// already been moved from. This relies on setup_ being declared before cipher_.
EditorDocument::EditorDocument(EditorDocumentSetup setup, EditorView& view)
    : setup_(std::move(setup)), view_(view), cipher_(setup_.recordKey) {
}

bool EditorDocument::underCollections(const QString& path) const {
    // The canonical root is computed once and cached. If the root does not resolve yet, the cache
    // stays empty and the lookup is tried again on the next call.
    if (canonicalRoot_.isEmpty()) canonicalRoot_ = QFileInfo(setup_.collectionsRoot).canonicalFilePath();
    const QString& root = canonicalRoot_;
    // The file's parent folder is what gets resolved, so the file itself need not exist yet (Save
    // As targets). It is empty when that folder does not exist.
    const QString file = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty()) return false;
    // The added slash stops sibling folders from matching. With root /c, a file in /c/a passes,
    // and so does a file directly in /c. A file in /cx fails.
    return file == root || file.startsWith(root + QLatin1Char('/'));
}

QStringList EditorDocument::FolderFiles(const QString& folder) {
    return SortedByName(ListCardlinkerFiles(folder), NameCollator(QLocale()));
}

QString EditorDocument::displayName() const {
    return isNew_ || currentPath_.isEmpty() ? editor_message::UntitledName : fileNameOf(currentPath_);
}

QString EditorDocument::panelCaption() const {
    return PanelCaption(pictureShown(), isNew_ || (document_ && currentPath_.isEmpty()),
                        fileNameOf(currentPath_), fileSize_, QLocale());
}

QString EditorDocument::lastModifiedText(const QString& path) const {
    return QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat);
}

void EditorDocument::Close() {
    view_.resetFields();
    view_.enableFields(false);
    document_.reset();
    currentPath_.clear();
    fileSize_.reset();
    // passwordAsked_ is left as it is here; finishOpen and ConvertToNew reset it when the next
    // cardlinker arrives.
    isNew_ = changed_ = passwordChanged_ = pictureReplaced_ = false;
    view_.showPasswordOf({});
    // Takes the baseline from the now-empty controls, so a closed editor reports no changes.
    RememberValues();
}

OpenResult EditorDocument::OpenCardlinker(const QString& path, OpenOptions options) {
    // The order matters. Paths outside a collection and re-opening the same file are rejected
    // before the user is asked anything about unsaved changes.
    if (!underCollections(path)) return OpenResult::Outside;
    if (!options.reload && !currentPath_.isEmpty() && QFileInfo(path) == QFileInfo(currentPath_))
        return OpenResult::AlreadyOpen;
    // A save that the user asked for and that failed keeps the window where it is: nothing is lost.
    if (!options.fromSave && !PromptSaveChanges()) return OpenResult::ChangesKept;
    // A missing file or a file that cannot be read both close the document. The old cardlinker is
    // therefore gone even though nothing new opens.
    if (!QFileInfo(path).isFile()) {
        Close();
        setup_.dialogs.inform(editor_message::FileMissing);
        return OpenResult::Missing;
    }
    // Read before the fields change: the next file's values simply replace the last one's.
    auto opened = CardlinkerDocument::open(fsPath(path), cipher_);
    if (!opened) {
        Close();
        setup_.dialogs.inform(editor_message::NotAPicture(fileNameOf(path)));
        return OpenResult::Unreadable;
    }
    // A readable GIF that is not a cardlinker is closed first and only then offered for
    // conversion. A refusal therefore leaves the editor empty, and the caller may reopen
    // lastCollectionCardlinker.
    if (opened->status != CardlinkerStatus::Cardlinker) {
        Close();
        if (setup_.dialogs.ask(editor_message::ConvertQuestion(), {answer::Yes, answer::No}, Alignment::Center) !=
            answer::Yes)
            return OpenResult::ConversionRefused;
        // Conversion starts from an empty record plus the setup defaults. Whatever the file held
        // in place of a record is dropped.
        opened->record = CardlinkerRecord{};
        takeDefaults(opened->record);
    } else {
        // Only real cardlinkers become the fallback for a refused conversion. Converted pictures
        // never do.
        lastCollectionCardlinker_ = path;
    }
    document_ = std::move(opened);
    finishOpen(path);
    return OpenResult::Opened;
}

void EditorDocument::finishOpen(const QString& path) {
    pictureReplaced_ = false;
    // isNew_ is cleared even for a converted picture, so it keeps the path it was opened from and
    // a plain Save writes back to it.
    currentPath_ = path;
    fileSize_ = QFileInfo(path).size();
    isNew_ = false;
    passwordAsked_ = false;
    view_.enableFields(true);
    view_.showRecord(document_->record, lastModifiedText(path));
    view_.showPasswordOf(path);
    // The baseline is taken after showRecord, so it reflects what the controls display. Any
    // normalisation the controls do then does not count as a change.
    RememberValues();
}

void EditorDocument::takeDefaults(CardlinkerRecord& record) const {
    // Only empty fields take a default. A country already in the record stays.
    const auto fill = [](std::string& field, const QString& value) {
        if (field.empty()) field = value.toStdString();
    };
    fill(record.language, setup_.defaultLanguage);
    fill(record.country, setup_.defaultCountry);
    fill(record.distributor, setup_.defaultDistributor);
    fill(record.creator, setup_.defaultCreator);
}

bool EditorDocument::ConvertToNew(const std::string& gifData, const QString& folder) {
    auto picture = CardlinkerDocument::fromGifData(gifData);
    if (!picture) return false;
    // The fields the user typed stay; only the picture and the state are new.
    CardlinkerRecord record = document_ ? document_->record : CardlinkerRecord{};
    if (document_) view_.storeFields(record);
    // Defaults only fill what is still empty after the typed fields were taken.
    takeDefaults(record);
    picture->record = record;
    document_ = std::move(picture);
    // Remembered so that Save As suggests this folder, since a new cardlinker has no path to take
    // a folder from.
    newFolder_ = folder;
    currentPath_.clear();
    fileSize_.reset();
    isNew_ = true;
    passwordAsked_ = false;
    view_.enableFields(true);
    view_.showRecord(document_->record, {});
    view_.showPasswordOf({});
    RememberValues();
    return true;
}

bool EditorDocument::CreateNewCardlinker(const QString& folder) {
    if (!PromptSaveChanges()) return false;
    // Closing first empties document_, so ConvertToNew starts from a fresh record instead of
    // keeping the current fields.
    Close();
    return ConvertToNew(blankBanner(), folder);
}

void EditorDocument::replacePicture(GifFile picture) {
    if (!document_) return;
    document_->picture = std::move(picture);
    pictureReplaced_ = true;
    // Dropping the known size removes the KB part from the panel caption until the next save or
    // open measures the file again.
    fileSize_.reset();
}

CardlinkerDocument EditorDocument::withFields() const {
    // Dereferences document_ without checking, so callers must make sure a document is open. The
    // stored document itself stays untouched and only the copy gets the fields.
    CardlinkerDocument copy = *document_;
    view_.storeFields(copy.record);
    return copy;
}

void EditorDocument::CheckForChanges() {
    if (!document_) {
        changed_ = passwordChanged_ = false;
        return;
    }
    // The controls are stored over a copy of the record, so fields that no control shows compare
    // equal to the baseline.
    CardlinkerRecord now = document_->record;
    view_.storeFields(now);
    // Attachment edits are known only through the attachmentsEdited flag, and a replaced picture
    // only through pictureReplaced_. Neither is compared by value.
    changed_ = pictureReplaced_ || attachmentsEdited_ || now != remembered_;
    passwordChanged_ = view_.passwordFields() != rememberedPassword_;
}

void EditorDocument::RememberValues() {
    // Without a document the baseline is an empty record, which storeFields then overwrites with
    // whatever the reset controls hold.
    remembered_ = document_ ? document_->record : CardlinkerRecord{};
    rememberedAttachments_ = document_ ? document_->attachments : AttachmentIndex{};
    attachmentsEdited_ = false;
    view_.storeFields(remembered_);
    rememberedPassword_ = view_.passwordFields();
    changed_ = passwordChanged_ = pictureReplaced_ = false;
}

bool EditorDocument::PromptSaveChanges() {
    CheckForChanges();
    // A new cardlinker is always asked about, changed or not, because it exists only in memory.
    // Yes leads to Save As, and cancelling that dialog counts as failure, so the caller stays
    // where it is.
    if (isNew_) {
        if (setup_.dialogs.ask(editor_message::NotSavedYet(), {answer::Yes, answer::No}, Alignment::Center) ==
            answer::Yes)
            return SaveCardlinkerAs() == SaveOutcome::Saved;
        // Answering No to a new cardlinker returns without RememberValues; only the flags are
        // cleared.
        isNew_ = changed_ = passwordChanged_ = false;
        return true;
    }
    // Content changes ask every time, but a change to the password alone asks only once per opened
    // cardlinker. passwordAsked_ is set whenever the question is shown while the password differs.
    const bool askForPassword = passwordChanged_ && !passwordAsked_;
    if (changed_ || askForPassword) {
        passwordAsked_ = passwordAsked_ || passwordChanged_;
        if (setup_.dialogs.ask(editor_message::ContentChanged(displayName()), {answer::Yes, answer::No},
                               Alignment::Center) == answer::Yes) {
            const SaveOutcome result = SaveCardlinker(currentPath_);
            // NothingToSave counts as success here: the question was answered and there was
            // nothing left to write.
            if (result != SaveOutcome::Saved && result != SaveOutcome::NothingToSave) return false;
        } else {
            // "No" drops the edits: the fields show what the file holds again.
            document_->attachments = rememberedAttachments_;
            // document_->record was never changed by the edits, since those live only in the
            // controls. Showing it again is enough to drop them.
            view_.showRecord(document_->record, lastModifiedText(currentPath_));
            view_.showPasswordOf(currentPath_);
        }
    }
    // Reached after both answers, and also when nothing had changed, so the baseline always
    // matches the controls on return.
    RememberValues();
    return true;
}

SaveOutcome EditorDocument::reportSaveStatus(SaveStatus status, const QString& path) {
    switch (status) {
    case SaveStatus::Saved:
        return SaveOutcome::Saved;
    case SaveStatus::NotEnoughSpace:
        setup_.dialogs.inform(
            QString::fromLatin1(kNotEnoughSpaceMessage.data(), kNotEnoughSpaceMessage.size()));
        return SaveOutcome::NotEnoughSpace;
    // Failed falls out of the switch into the shared message that names the path. Any value not
    // listed would end the same way.
    case SaveStatus::Failed:
        break;
    }
    setup_.dialogs.inform(editor_message::CannotSave(path));
    return SaveOutcome::Failed;
}

void EditorDocument::savePassword(const QString& path, bool saveAs) {
    const PasswordUpdate update{setup_.passwords, view_.passwordFields(), passwordChanged_, saveAs};
    const PasswordSaveResult result = SavePasswordEntry(update, fsPath(path));
    // A password that was not stored is reported but does not turn the file save into a failure.
    if (!result.stored) setup_.dialogs.inform(QString::fromStdString(result.message));
}

SaveOutcome EditorDocument::SaveCardlinker(const QString& path) {
    // A new cardlinker has no file yet and must go through SaveCardlinkerAs, so a plain save does
    // nothing for it.
    if (path.isEmpty() || !document_ || isNew_) return SaveOutcome::NothingToSave;
    CheckForChanges();
    if (!changed_ && !passwordChanged_) return SaveOutcome::NothingToSave;
    // When only the password changed, the file is not rewritten and only the password entry is
    // saved.
    if (changed_) {
        CardlinkerDocument next = withFields();
        // Announced before writing, so the folder watcher can treat the coming change as the
        // editor's own.
        if (setup_.ownChangeComing) setup_.ownChangeComing(path);
        const SaveStatus status = SaveCardlinkerFile(next, fsPath(path), fsPath(path), {}, cipher_);
        if (status != SaveStatus::Saved) return reportSaveStatus(status, path);
        // The saved copy, with the fields folded in, becomes the document, and the size is
        // measured again for the caption.
        document_ = std::move(next);
        fileSize_ = QFileInfo(path).size();
        view_.showRecord(document_->record, lastModifiedText(path));
    }
    savePassword(path, false);
    RememberValues();
    // Runs after RememberValues, so a handler that queries the document sees it unchanged.
    if (setup_.saved) setup_.saved(path);
    return SaveOutcome::Saved;
}

SaveOutcome EditorDocument::SaveCardlinkerAs() {
    if (!document_ || !setup_.chooseSaveAsPath) return SaveOutcome::Cancelled;
    // The attachment space check uses the collections root when no temp folder is configured. It
    // happens before the path dialog, so a lack of space stops Save As before anything is asked.
    const std::filesystem::path temp =
        setup_.tempFolder.empty() ? fsPath(setup_.collectionsRoot) : setup_.tempFolder;
    if (!CheckAttachmentSpace(document_->attachments, temp))
        return reportSaveStatus(SaveStatus::NotEnoughSpace, {});
    CheckForChanges();
    // An unsaved cardlinker has no path, so the dialog starts in the folder given when it was
    // created and suggests the untitled name.
    const QString folder = currentPath_.isEmpty() ? newFolder_ : QFileInfo(currentPath_).absolutePath();
    const auto target = setup_.chooseSaveAsPath(folder, currentPath_.isEmpty() ? editor_message::UntitledName
                                                                               : fileNameOf(currentPath_));
    if (!target) return SaveOutcome::Cancelled;
    // Targets are checked after the dialog, and rejecting one counts as Cancelled, not Failed.
    if (!underCollections(*target)) {
        setup_.dialogs.inform(editor_message::OutsideCollections(*target));
        return SaveOutcome::Cancelled;
    }
    CardlinkerDocument next = withFields();
    SaveOptions options;
    options.isNew = isNew_;
    if (setup_.ownChangeComing) setup_.ownChangeComing(*target);
    // An empty source tells the save that there is no earlier file to copy from, as for a new
    // cardlinker.
    const QString source = isNew_ ? QString() : currentPath_;
    const SaveStatus status = SaveCardlinkerFile(next, fsPath(source), fsPath(*target), options, cipher_);
    if (status != SaveStatus::Saved) return reportSaveStatus(status, *target);
    savePassword(*target, true);
    // Flags are cleared before the reopen so it sees nothing to ask about.
    isNew_ = changed_ = passwordChanged_ = pictureReplaced_ = false;
    if (setup_.saved) setup_.saved(*target);
    // reload and fromSave: the file is read again even when the target is the current path, and no
    // question is asked. The result of the reopen is not checked.
    OpenCardlinker(*target, {true, true});
    return SaveOutcome::Saved;
}

bool EditorDocument::DeleteCardlinkerFile(const QString& path) {
    if (path.isEmpty() || !setup_.deleteFile) return false;
    if (setup_.dialogs.ask(message::deleteQuestion(fileNameOf(path)), {answer::Yes, answer::No},
                           Alignment::Center) != answer::Yes)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList before = FolderFiles(folder);
    // The position is taken before the delete, because the file is no longer listed afterwards. A
    // name that is not listed gives -1.
    const int index = static_cast<int>(before.indexOf(fileNameOf(path)));
    // Takes the current controls as the baseline so that reopening a neighbour afterwards raises
    // no question about the deleted file's edits.
    RememberValues();
    if (setup_.ownChangeComing) setup_.ownChangeComing(path);
    if (!setup_.deleteFile(path)) return false;
    const QStringList after = FolderFiles(folder);
    if (after.isEmpty()) {
        Close();
        return true;
    }
    // Opens the file listed just before the deleted one, and the first file when the first was
    // deleted. With a, b, c: deleting b (index 1) opens a; deleting a (index 0) clamps -1 to 0 and
    // opens b. An unlisted name (-1) also ends at 0.
    const QString neighbour = after.value(std::clamp(index - 1, 0, static_cast<int>(after.size()) - 1));
    OpenCardlinker(QDir(folder).filePath(neighbour), {true, true});
    return true;
}

} // namespace cl
