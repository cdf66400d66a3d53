// Copy, paste, Copy To, Move To and drops between preview windows.

#include "collections/store/CollectionStore.h"
#include "collections/store/CopyIntoFolder.h"
#include "collections/store/PasswordCarry.h"
#include "collections/store/StoreMessages.h"
#include "document/PasswordStore.h"

#include <QFile>
#include <QFileInfo>

namespace cl {

namespace {

// Puts a pasted file's item where the file it replaced stood, or at the end.
int insertPosition(PreviewItems& window, const QString& replacedName) {
    // An empty replaced name puts the new item at the end of the window.
    if (replacedName.isEmpty()) return window.count();
    const auto index = window.indexOfName(replacedName);
    if (!index) return window.count();
    // The replaced file's old item is removed so the new one takes its index; replacing the item
    // at 3 inserts the new item at 3.
    window.removeAt(*index);
    return *index;
}

} // namespace

void CollectionStore::Copy(const PreviewItems& source, CopyPurpose purpose) {
    std::vector<CopyEntry> entries;
    // Only the selected items are listed, each with its path and its current thumbnail; the source
    // window's kind is recorded with them.
    for (int index : source.selectedIndexes())
        entries.push_back({source.at(index).path, source.at(index).thumbnail});
    copyList_.assign(std::move(entries), source.kind());
    // Only a command copy of exactly one item also puts its picture on the clipboard; drags and
    // copies of several items stop here.
    if (purpose != CopyPurpose::Command || copyList_.size() != 1) return;
    QImage picture;
    // A file that does not load as a GIF leaves the clipboard untouched.
    if (picture.load(copyList_.singlePath(), "GIF")) services_.clipboard.setPicture(picture);
}

bool CollectionStore::PasteEnabledFor(const PreviewItems& target) {
    if (copyList_.empty()) return false;
    // The list is only good while a window shows the folder its thumbnails came from.
    if (!openPreviews_.FindPreviewOf(copyList_.firstFolder())) {
        copyList_.clear();
        return false;
    }
    // A single entry whose file is gone disables pasting, but the list is kept.
    if (copyList_.size() == 1 && !QFileInfo(copyList_.singlePath()).isFile()) return false;
    // Pasting goes only into a collection, and never back into the folder the entries came from.
    return target.kind() == FolderKind::Collection && !sameFolder(copyList_.firstFolder(), target.folder());
}

PasteOutcome CollectionStore::PasteIntoFolder(PreviewItems& target) {
    return paste(target.folder(), &target);
}

PasteOutcome CollectionStore::PasteIntoFolder(const QString& folder) {
    return paste(folder, nullptr);
}

PasteOutcome CollectionStore::paste(const QString& folder, PreviewItems* window) {
    const QString target = withTrailingSeparator(folder);
    PasteOutcome outcome;
    // A refusal is decided from the target's kind and the kind recorded at Copy, before anything
    // is copied; pastedList_ is then left untouched.
    if (refuseCopyInto(kindOf(target), copyList_.sourceKind())) {
        outcome.refused = true;
        return outcome;
    }
    pastedList_.clear();
    const std::vector<CopyEntry> entries = copyList_.entries();
    QStringList names;
    for (const auto& entry : entries)
        names.append(fileNameOf(entry.path));
    RepeatedQuestion questions(services_.dialogs, CopyIntoFolder::conflictCount(target, names));
    CopyIntoFolder copier(target, questions, [this](const QString& path) {
        // The copier's callback reports success only when DeleteCardlinkerFile returns Deleted.
        return DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
    });

    QStringList notCarried;
    // Entries are walked last to first; DeletePastedList later walks pastedList_ backwards, so its
    // deletions follow the copy list's own order.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const QString name = fileNameOf(entry->path);
        const auto result = copier.copy(entry->path, name);
        // Stop ends the whole paste; any other result that is neither Copied nor Replaced skips
        // only this entry.
        if (result == CopyIntoFolder::Result::Stop) break;
        if (result != CopyIntoFolder::Result::Copied && result != CopyIntoFolder::Result::Replaced) continue;

        const QString copied = target + name;
        facts_.adopt(copied, entry->path);
        // A source whose entry did not reach the target stays where it is, so that a move loses nothing.
        if (CarryPasswordEntry(toFsPath(entry->path), toFsPath(copied)))
            pastedList_.append(entry->path);
        else
            notCarried.append(name);
        // Every copy counts as added, and a replacement also counts as replaced, so added is never
        // below replaced.
        ++outcome.added;
        if (result == CopyIntoFolder::Result::Replaced) ++outcome.replaced;
        if (!window) continue;
        const int position = insertPosition(*window, copier.replacedName());
        const auto facts = facts_.facts(copied);
        // A copy without facts is still counted but gets no item in the window.
        if (!facts) continue;
        QImage thumbnail =
            entry->thumbnail.isNull() ? services_.thumbnails.render(copied, *facts) : entry->thumbnail;
        window->insert(position,
                       PreviewItem{copied, false, std::move(thumbnail), rowFor(copied, facts->stamp)});
    }
    // Listeners and the window are updated once for the whole paste, and only when something was
    // added.
    if (outcome.added > 0) afterFilesChanged(target, window);
    if (window) window->deselectAll();
    outcome.passwordsNotCarried = static_cast<int>(notCarried.size());
    if (!notCarried.isEmpty()) {
        // The passwords file is looked up from the first name not carried; all these copies lie in
        // the same target folder.
        const auto passwordsFile = PasswordStore::passwordsFileFor(toFsPath(target + notCarried.front()));
        services_.dialogs.inform(message::passwordsNotCarried(
            notCarried, QFile::decodeName(QByteArray::fromStdString(passwordsFile.string()))));
    }
    return outcome;
}

void CollectionStore::PasteHere(PreviewItems& target) {
    PasteIntoFolder(target);
    target.deselectAll();
}

void CollectionStore::MoveHere(PreviewItems& target) {
    // A move deletes only the sources in pastedList_, which are those copied whose password entry
    // reached the target; a refused paste deletes nothing.
    if (!PasteIntoFolder(target).refused) DeletePastedList();
    target.deselectAll();
}

void CollectionStore::DeletePastedList() {
    for (auto path = pastedList_.crbegin(); path != pastedList_.crend(); ++path)
        DeleteCardlinkerFile(*path, true);
}

void CollectionStore::CopyTo(const PreviewItems& source, const QString& targetFolder) {
    copyOrMoveTo(source, targetFolder, false);
}

void CollectionStore::MoveTo(const PreviewItems& source, const QString& targetFolder) {
    copyOrMoveTo(source, targetFolder, true);
}

void CollectionStore::copyOrMoveTo(const PreviewItems& source, const QString& targetFolder, bool move) {
    // Copying or moving into the source's own folder does nothing.
    if (sameFolder(source.folder(), targetFolder)) return;
    // Copy replaces the shared copy list with this window's selection; as a drag, it sets no
    // clipboard picture.
    Copy(source, CopyPurpose::Drag);
    if (copyList_.empty()) return;
    // When a window shows the target, that window is asked to paste through the messenger so its
    // items follow; otherwise the folder is pasted into directly without a window.
    if (const auto window = openPreviews_.FindPreviewOf(targetFolder)) {
        if (move)
            services_.messenger.PreviewMoveHere(*window);
        else
            services_.messenger.PreviewCopyHere(*window);
        return;
    }
    const PasteOutcome outcome = PasteIntoFolder(targetFolder);
    if (move && !outcome.refused) DeletePastedList();
}

void CollectionStore::DropFromPreview(PreviewItems& target, bool copyOnly) {
    // A drop needs a copy list from another folder; a drop onto the folder it came from does
    // nothing.
    if (copyList_.empty() || sameFolder(copyList_.firstFolder(), target.folder())) return;
    if (copyOnly)
        PasteHere(target);
    else
        MoveHere(target);
}

} // namespace cl
