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
    const PreviewRow row = rowFor(request.path, facts->stamp);
    window.setFileState(*index, row.size, row.date);
    if (!request.redraw) return;
    const QImage thumbnail = services_.thumbnails.render(request.path, *facts);
    if (thumbnail.isNull()) return;
    window.setThumbnail(*index, thumbnail);
    outcome.redrawn = true;
}

RefreshOutcome CollectionStore::RefreshPreview(PreviewItems& window,
                                               const std::optional<RerenderRequest>& request) {
    RefreshOutcome outcome;
    if (request) rerender(window, *request, outcome);

    // Both directions are compared every time, so a file renamed outside the program is noticed
    // even though the count stays the same.
    const QStringList onDisk = ListCardlinkerFiles(window.folder());
    const QSet<QString> present(onDisk.begin(), onDisk.end());
    for (int i = window.count() - 1; i >= 0; --i) {
        if (present.contains(window.at(i).name())) continue;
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
    if (outcome.added > 0 || outcome.removed > 0) afterFilesChanged(window.folder(), &window);
    return outcome;
}

} // namespace cl
