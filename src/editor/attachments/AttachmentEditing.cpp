/*
 * Carries out the attachment list's edits on an AttachmentIndex: adding files, removing rows after
 * confirmation, renaming, moving, setting info text, and saving screen captures as pending JPEG
 * files. Each function checks row numbers against index.size() and reports problems through
 * UserDialogs using texts from attach_message. It then returns a count or whether anything
 * changed. hasName is checked before adding or renaming so names stay unique across the index.
 * Capture files are numbered past the highest "Screen Capture N." name, and removing a pending
 * capture also deletes its file from the capture folder.
 */
#include "AttachmentEditing.h"

#include "editor/dialogs/AttachmentRename.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <system_error>

namespace cl {

namespace {

QString nameOf(const AttachmentIndex& index, size_t row) {
    return QString::fromStdString(index.entry(row).name);
}

// An empty except compares unequal to every row, so all rows are checked; with except set to 2,
// row 2's own name is ignored.
bool hasName(const AttachmentIndex& index, const QString& name, std::optional<size_t> except = {}) {
    for (size_t row = 0; row < index.size(); ++row)
        if (row != except && nameOf(index, row) == name) return true;
    return false;
}

// Both files must exist, so an empty or not-yet-saved cardlinker path never matches; canonical
// paths make differently written paths to one file match.
bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo x(a), y(b);
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

// A row counts only when it is pending, its file lies directly in captureFolder (an error counts
// as no) and its file name starts with kCapturePrefix; only such files are deleted from disk on
// removal.
bool isPendingCapture(const AttachmentIndex& index, size_t row, const std::filesystem::path& captureFolder) {
    if (!index.isPending(row) || captureFolder.empty()) return false;
    const std::filesystem::path disk(index.diskPath(row));
    std::error_code error;
    return std::filesystem::equivalent(disk.parent_path(), captureFolder, error) &&
           QString::fromStdString(disk.filename().string()).startsWith(kCapturePrefix);
}

long long nextCaptureNumber(const AttachmentIndex& index) {
    // The pattern has no anchors, so it can match anywhere in a name: "Screen Capture 3.jpg" and
    // "Old Screen Capture 7.png" give 8, and no match gives 0.
    static const QRegularExpression number(QStringLiteral("Screen Capture (\\d+)\\."));
    long long next = 0;
    for (size_t row = 0; row < index.size(); ++row) {
        const auto match = number.match(nameOf(index, row));
        if (match.hasMatch()) next = std::max(next, match.captured(1).toLongLong() + 1);
    }
    return next;
}

QString captureName(long long number) {
    return kCapturePrefix + QLatin1Char(' ') + QString::number(number) + QStringLiteral(".jpg");
}

bool isPendingFile(const AttachmentIndex& index, const std::filesystem::path& file) {
    for (size_t row = 0; row < index.size(); ++row) {
        std::error_code error;
        // equivalent reports false, with the error ignored, when either file is missing, so a
        // number whose file is not on disk counts as free.
        if (index.isPending(row) && std::filesystem::equivalent(index.diskPath(row), file, error))
            return true;
    }
    return false;
}

} // namespace

namespace attach_message {
QString Duplicate(const QString& name) {
    return QStringLiteral("Duplicate name. The file \n\n") + name +
           QStringLiteral(
               "\n\nalready exists in this Cardlinker. The file has been removed from the selection");
}
QString Unreadable(const QString& name) {
    return QStringLiteral("The file \n\n") + name +
           QStringLiteral("\n\ncannot be read and has not been attached.");
}
QString RemoveQuestion(const QString& name) {
    return QStringLiteral("Are you sure you want to remove \n\n") + name + QStringLiteral(" ?");
}
QString BadName(const QString& name) {
    return QStringLiteral("\"") + name +
           QStringLiteral(
               "\" cannot be the name of an attachment: it must be a plain file name without \"|\", "
               "\"..\" or folders, and no other attachment may have it.");
}
QString CaptureNotSaved(const std::filesystem::path& folder) {
    return QStringLiteral("The screen capture could not be saved in the folder \n\n") +
           QString::fromStdString(folder.string()) +
           QStringLiteral(
               "\n\nand has not been attached. Check that the folder exists and may be written to.");
}
} // namespace attach_message

int AddAttachmentFiles(AttachmentIndex& index, const QStringList& files, const QString& openCardlinker,
                       UserDialogs& dialogs) {
    int added = 0;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QString name = info.fileName();
        // Every rejected file gets its own message, and the remaining files are still tried;
        // rejection is for the open cardlinker itself, a name already in the index, or a file that
        // is not a regular file or that the index refuses.
        if (sameFile(file, openCardlinker)) {
            dialogs.inform(attach_message::SelfAttach);
            continue;
        }
        if (hasName(index, name)) {
            dialogs.inform(attach_message::Duplicate(name));
            continue;
        }
        if (!info.isFile() || !index.addPending(info.absoluteFilePath().toStdString())) {
            dialogs.inform(attach_message::Unreadable(name));
            continue;
        }
        ++added;
    }
    return added;
}

int RemoveAttachments(AttachmentIndex& index, std::vector<size_t> rows,
                      const std::filesystem::path& captureFolder, UserDialogs& dialogs) {
    // Rows are sorted and deduplicated, then removed from the highest down so that no removal
    // shifts a row still to be handled: {4, 1, 4} becomes 1, 4, and 4 goes first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const bool several = rows.size() > 1;
    bool yesToAll = false;
    int removed = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const size_t row = *it;
        // A row beyond the index is skipped without a question.
        if (row >= index.size()) continue;
        if (!yesToAll) {
            const QString text = attach_message::RemoveQuestion(nameOf(index, row));
            const QString answer =
                several ? dialogs.ask(text, {answer::Yes, answer::No, answer::YesToAll, answer::NoToAll},
                                      Alignment::Center)
                        : dialogs.ask(text, {answer::Yes, answer::No}, Alignment::Center);
            // NoToAll keeps this row and all later ones, and YesToAll removes this row and the
            // rest without asking; any answer other than Yes, such as No or a closed dialog, keeps
            // only this row.
            if (answer == answer::NoToAll) break;
            if (answer == answer::YesToAll)
                yesToAll = true;
            else if (answer != answer::Yes)
                continue;
        }
        // The capture test must come before index.remove, since the row's disk path is gone
        // afterwards.
        if (isPendingCapture(index, row, captureFolder)) {
            std::error_code error;
            std::filesystem::remove(index.diskPath(row), error);
        }
        index.remove(row);
        ++removed;
    }
    return removed;
}

bool RenameAttachment(AttachmentIndex& index, size_t row, const QString& typed, UserDialogs& dialogs) {
    if (row >= index.size() || typed.trimmed().isEmpty()) return false;
    // AttachmentRename turns the typed text into the final name; when that equals the current
    // name, nothing happens and no message is shown.
    const QString name = AttachmentRename(nameOf(index, row)).finalName(typed.trimmed());
    if (name == nameOf(index, row)) return false;
    // The row's own name is excluded, so only another attachment holding the name blocks it; a
    // refusal by the index gets the same message.
    if (hasName(index, name, row) || !index.rename(row, name.toStdString())) {
        dialogs.inform(attach_message::BadName(name));
        return false;
    }
    return true;
}

bool MoveAttachment(AttachmentIndex& index, size_t from, size_t to) {
    if (from >= index.size()) return false;
    // Dropped below the row itself, the row before the target takes its place.
    size_t target = std::min(to, index.size());
    // In a list of 5, moving row 1 to 4 makes the target 3, moving row 1 to 5 or beyond makes it
    // 4, and moving row 4 to 5 gives 4 again, which is no move.
    if (target > from) --target;
    if (target >= index.size()) target = index.size() - 1;
    if (target == from) return false;
    index.move(from, target);
    return true;
}

bool SetAttachmentInfo(AttachmentIndex& index, const std::vector<size_t>& rows, const QString& text) {
    bool changed = false;
    for (size_t row : rows) {
        if (row >= index.size()) continue;
        AttachmentEntry entry = index.entry(row);
        const std::string before = entry.info;
        entry.setInfoText(text.toStdString());
        // Only rows whose info text actually changes are written back; the result is true when at
        // least one setEntry succeeded.
        if (entry.info != before && index.setEntry(row, entry)) changed = true;
    }
    return changed;
}

QString NextCaptureName(const AttachmentIndex& index) {
    return captureName(nextCaptureNumber(index));
}

std::filesystem::path AttachCapture(AttachmentIndex& index, const QImage& picture,
                                    const std::filesystem::path& folder, int quality) {
    if (picture.isNull()) return {};
    // A pending capture renamed in the list still reads its picture from the file it was saved as.
    long long number = nextCaptureNumber(index);
    std::filesystem::path file = folder / captureName(number).toStdString();
    // Numbers whose file is still a pending attachment's disk file are skipped, so an existing
    // pending capture is never overwritten.
    while (isPendingFile(index, file))
        file = folder / captureName(++number).toStdString();
    // Quality is clamped to 0 to 100, and a failed save returns an empty path with nothing
    // attached.
    if (!picture.save(QString::fromStdString(file.string()), "JPG", std::clamp(quality, 0, 100))) return {};
    // If the index refuses the file, the file just written is removed so no stray capture is left;
    // a failed removal is ignored.
    if (!index.addPending(file)) {
        std::error_code error;
        std::filesystem::remove(file, error);
        return {};
    }
    return file;
}

} // namespace cl
