// Deleting cardlinker files: permanently, together with their password entries.

#include "collections/store/CollectionStore.h"
#include "document/PasswordStore.h"
#include "collections/store/RepeatedQuestion.h"
#include "collections/store/StoreMessages.h"

namespace cl {

DeleteOutcome CollectionStore::DeleteCardlinkerFile(const QString& path, bool silent) {
    // Unless silent, only a Yes reply deletes; any other reply, a closed dialog included,
    // declines.
    if (!silent && services_.dialogs.ask(message::deleteQuestion(fileNameOf(path)), {answer::Yes, answer::No},
                                         Alignment::Center) != answer::Yes)
        return DeleteOutcome::Declined;
    const auto file = toFsPath(path);
    std::error_code ec;
    // The error from remove is not inspected; the existence test below decides the outcome.
    std::filesystem::remove(file, ec);
    // A file that is still there keeps its password entry: the failure is not reported as done.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return DeleteOutcome::Failed;
    // These run only once the file is gone: its password entry, cached facts and listeners follow
    // it.
    services_.passwords.RemovePasswordEntry(file);
    facts_.forget(path);
    services_.listener.cardlinkerDeleted(path);
    return DeleteOutcome::Deleted;
}

int CollectionStore::Delete(PreviewItems& window) {
    const std::vector<int> selected = window.selectedIndexes();
    // The number of selected items decides whether the "To All" buttons are offered.
    RepeatedQuestion questions(services_.dialogs, static_cast<int>(selected.size()));
    int deleted = 0;
    // Walking from the last selected index to the first keeps the earlier indexes valid while
    // removeAt shifts the later items: {1, 3} removes 3, then 1.
    for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
        const auto decision = questions.ask(message::deleteQuestion(window.at(*index).name()));
        if (decision == RepeatedQuestion::Decision::Stop) break;
        if (decision == RepeatedQuestion::Decision::No) continue;
        // A failed deletion leaves its item in the window and moves on to the next.
        if (DeleteCardlinkerFile(window.at(*index).path, true) != DeleteOutcome::Deleted) continue;
        window.removeAt(*index);
        ++deleted;
    }
    // Listeners hear once, after the loop, and only when at least one file went.
    if (deleted > 0) {
        services_.listener.nameOrderChanged(window.folder(), window.displayNames());
        services_.listener.folderFilesChanged(window.folder());
    }
    return deleted;
}

} // namespace cl
