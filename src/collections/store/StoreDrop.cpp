// Files dropped on a collection's window from outside the program.

#include "collections/store/CollectionStore.h"
#include "collections/store/CopyIntoFolder.h"
#include "collections/store/StoreMessages.h"

#include <QFileInfo>

namespace cl {

namespace {

enum class DroppedType { Gif, Jpeg, Unsupported };

// Packages (".zip") and installers (".exe") are not imported yet: they count as unsupported.
DroppedType droppedType(const QString& path) {
    // Only the extension decides; the content is checked later through the file facts.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gif")) return DroppedType::Gif;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return DroppedType::Jpeg;
    return DroppedType::Unsupported;
}

} // namespace

std::optional<QString> CollectionStore::dropRefusal(const QString& path, bool browserVisible) {
    const DroppedType type = droppedType(path);
    // A JPEG gets its own message before the cache is consulted, so such a file is never read.
    if (type == DroppedType::Jpeg) return message::JpegDrop;
    if (type != DroppedType::Gif) return message::UnsupportedFormat;
    // Goes through the cache, so the copy made later can adopt this entry without another read.
    const auto facts = facts_.facts(path);
    if (!facts || facts->status == CardlinkerStatus::NotGif || facts->status == CardlinkerStatus::Unreadable)
        return message::UnsupportedFormat;
    // A readable gif that is not a cardlinker is refused, with the message chosen by whether the
    // browser is visible.
    if (!facts->isCardlinker) return browserVisible ? message::PlainGifToBrowser : message::PlainGifToEditor;
    return std::nullopt;
}

bool CollectionStore::TakesDroppedFile(const QString& path) {
    // Assumes a visible browser; only whether a refusal exists matters here, not which message it
    // is.
    return !dropRefusal(path, true);
}

DropOutcome CollectionStore::DropFromOutside(PreviewItems& target, const QStringList& paths,
                                             bool browserVisible) {
    DropOutcome outcome;
    // Channel windows are no drop target.
    if (target.kind() != FolderKind::Collection) return outcome;

    QStringList names;
    for (const auto& path : paths)
        names.append(CollectionFileName(path));
    // Conflicts are counted up front over every dropped name, refused ones included, and that
    // count chooses the question's buttons.
    RepeatedQuestion questions(services_.dialogs, CopyIntoFolder::conflictCount(target.folder(), names));
    CopyIntoFolder copier(target.folder(), questions, [this](const QString& path) {
        // Replacing an existing file goes through the silent delete, so its password entry and
        // cached facts go with it; a failed delete gives false.
        return DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
    });

    for (const auto& path : paths) {
        // Each refused file is reported on its own and skipped; the rest of the drop goes on.
        if (const auto refusal = dropRefusal(path, browserVisible)) {
            services_.dialogs.inform(*refusal);
            continue;
        }
        const QString name = CollectionFileName(path);
        const auto result = copier.copy(path, name);
        // A Stop answer ends the whole drop; files already copied stay and are still counted
        // below.
        if (result == CopyIntoFolder::Result::Stop) break;
        // Skipped or failed copies are neither counted nor adopted.
        if (result != CopyIntoFolder::Result::Copied && result != CopyIntoFolder::Result::Replaced) continue;
        // The replaced item goes; the refresh below brings the new file in with a fresh picture.
        if (result == CopyIntoFolder::Result::Replaced) {
            // The old item is found by name without regard to case, and removed only when present.
            if (const auto replaced = target.indexOfName(copier.replacedName())) target.removeAt(*replaced);
        }
        outcome.lastCopied = target.folder() + name;
        outcome.copies << outcome.lastCopied;
        // The copy takes the dropped file's facts when that entry is still current and the sizes
        // agree, so the refresh need not read it.
        facts_.adopt(outcome.lastCopied, path);
        ++outcome.copied;
    }
    // When nothing was copied, there is no listener call and no refresh.
    if (outcome.copied == 0) return outcome;
    services_.listener.newestAddition(outcome.lastCopied);
    // The refresh runs once after all copies, bringing every new file into the window together.
    RefreshPreview(target);
    return outcome;
}

} // namespace cl
