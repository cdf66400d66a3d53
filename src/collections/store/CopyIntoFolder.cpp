/*
 * Copies files into one folder, checking names case-insensitively against the folder's
 * cardlinkers, which are listed once at construction and kept current after each copy. Each copy
 * first stages the data, then deletes any file being replaced, then commits under the new name.
 * Failures are collected and reported in one notice from the destructor.
 */
#include "collections/store/CopyIntoFolder.h"

#include "collections/store/FolderListing.h"
#include "collections/store/StagedCopy.h"
#include "collections/store/StoreFolders.h"
#include "collections/store/StoreMessages.h"

#include <QFileInfo>

namespace cl {

CopyIntoFolder::CopyIntoFolder(const QString& folder, RepeatedQuestion& questions,
                               std::function<bool(const QString&)> deleteExisting)
    : folder_(withTrailingSeparator(folder)), questions_(questions),
      deleteExisting_(std::move(deleteExisting)), present_(ListCardlinkerFiles(folder_)) {
}

// Reporting here ties the notice to the end of the copier's lifetime. Only the first error text
// met is appended.
CopyIntoFolder::~CopyIntoFolder() {
    if (failed_.isEmpty()) return;
    QString text = QStringLiteral("These Cardlinkers could not be copied to ") + FolderDisplayName(folder_) +
                   QStringLiteral(": ") + failed_.join(QStringLiteral(", "));
    if (!firstCause_.isEmpty()) text += message::LineBreaks + firstCause_;
    questions_.dialogs().inform(text);
}

CopyIntoFolder::Result CopyIntoFolder::failed(const QString& name, const std::error_code& cause) {
    failed_.append(name);
    if (firstCause_.isEmpty() && cause) firstCause_ = QString::fromStdString(cause.message()) + u'.';
    return Result::Failed;
}

int CopyIntoFolder::conflictCount(const QString& folder, const QStringList& names) {
    const QStringList present = ListCardlinkerFiles(folder);
    int count = 0;
    for (const auto& name : names)
        if (present.contains(name, Qt::CaseInsensitive)) ++count;
    return count;
}

std::optional<QString> CopyIntoFolder::existingName(const QString& name) const {
    for (const auto& present : present_)
        if (present.compare(name, Qt::CaseInsensitive) == 0) return present;
    return std::nullopt;
}

// replacedName_ is cleared first so that it only names a file from this call's Replaced result.
CopyIntoFolder::Result CopyIntoFolder::copy(const QString& source, const QString& name) {
    replacedName_.clear();
    const QString target = folder_ + name;
    if (!QFileInfo(source).isFile() || isSameFile(toFsPath(source), toFsPath(target))) return Result::Skipped;

    const auto existing = existingName(name);
    if (existing) {
        const auto decision = questions_.ask(message::conflictQuestion(name));
        if (decision == RepeatedQuestion::Decision::Stop) return Result::Stop;
        if (decision == RepeatedQuestion::Decision::No) return Result::Skipped;
    }
    std::error_code cause;
    // Staging comes before deleting, so a failed stage leaves the existing file untouched; a
    // failed delete reports no cause.
    auto staged = StagedCopy::stage(toFsPath(source), toFsPath(folder_), &cause);
    if (!staged) return failed(name, cause);
    if (existing) {
        if (!deleteExisting_(folder_ + *existing)) return failed(name, {});
        present_.removeAll(*existing);
    }
    if (!staged->commit(toFsPath(target), &cause)) return failed(name, cause);
    // The new name is recorded as given: replacing "CARD" with "card" leaves "card" in the list,
    // and replacedName() gives "CARD".
    present_.append(name);
    if (!existing) return Result::Copied;
    replacedName_ = *existing;
    return Result::Replaced;
}

} // namespace cl
