// Keeping a window's items in step with its folder.

#include "collections/store/CollectionStore.h"
#include "document/PasswordStore.h"

#include <QSet>

namespace cl {

void CollectionStore::rerender(PreviewItems& window, const RerenderRequest& request,
                               RefreshOutcome& outcome) {
    const auto index = window.indexOfPath(request.path);
    const auto facts = index ? facts_.facts(request.path) : std::nullopt;
    if (!facts) return;
    window.setFileState(*index, rowFor(request.path, facts->stamp));
    if (!request.redraw) return;
    const QImage thumbnail = services_.thumbnails.render(request.path, *facts);
    if (thumbnail.isNull()) return;
    window.setThumbnail(*index, thumbnail);
    outcome.redrawn = true;
}

bool CollectionStore::reread(PreviewItems& window, int index, Reread which) {
    const QString path = window.at(index).path;
    const auto stamp = StampOf(path);
    // A file gone since the listing goes with the next refresh.
    if (!stamp || (which == Reread::Changed && *stamp == window.at(index).row.stamp)) return false;
    if (which == Reread::All) facts_.forget(path);
    const auto facts = facts_.facts(path);
    const QImage thumbnail = facts && !facts->unloadable ? services_.thumbnails.render(path, *facts) : QImage();
    if (thumbnail.isNull()) {
        // Left out like any file that cannot be loaded; the file and its password entry stay.
        facts_.markUnloadable(path);
        window.removeAt(index);
        return true;
    }
    window.setThumbnail(index, thumbnail);
    window.setFileState(index, rowFor(path, facts->stamp));
    return true;
}

RefreshOutcome CollectionStore::RefreshPreview(PreviewItems& window,
                                               const std::optional<RerenderRequest>& request, Reread which) {
    RefreshOutcome outcome;
    if (request) rerender(window, *request, outcome);

    // Both directions are compared every time, so a file renamed outside the program is noticed
    // even though the count stays the same.
    const QStringList onDisk = ListCardlinkerFiles(window.folder());
    const QSet<QString> present(onDisk.begin(), onDisk.end());
    for (int i = window.count() - 1; i >= 0; --i) {
        if (present.contains(window.at(i).name())) {
            // Written over in place, given a new date or replaced under the same name.
            if (reread(window, i, which)) ++outcome.reread;
            continue;
        }
        const QString path = window.at(i).path;
        window.removeAt(i);
        services_.passwords.RemovePasswordEntry(toFsPath(path));
        facts_.forget(path);
        ++outcome.removed;
    }
    const QStringList shown = window.names();
    const QSet<QString> known(shown.begin(), shown.end());
    for (const auto& name : onDisk) {
        if (known.contains(name)) continue;
        if (auto item = MakePreviewItem(window.folder() + name)) {
            window.append(std::move(*item));
            ++outcome.added;
        }
    }
    if (outcome.added > 0 || outcome.removed > 0 || outcome.reread > 0) afterFilesChanged(window.folder(), &window);
    return outcome;
}

} // namespace cl
