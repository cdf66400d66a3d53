#pragma once
// What the editor's Attachments tab does to the open cardlinker's in-memory index: adding files,
// removing, renaming and moving entries, and the screen capture's file. No widgets: questions go
// through UserDialogs, so tests drive every rule.

#include "collections/store/UserDialogs.h"
#include "document/AttachmentContainer.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace cl {

namespace attach_message {
inline const QString SelfAttach = QStringLiteral("You cannot add the file you are working with as an "
                                                 "attachment. The file has been removed from the selection");
QString Duplicate(const QString& name);
QString Unreadable(const QString& name);
QString RemoveQuestion(const QString& name);
QString BadName(const QString& name);
QString CaptureNotSaved(const std::filesystem::path& folder);
} // namespace attach_message

inline constexpr const char* kAddHistoryFile = "addhistory.ini";
inline const QString kCapturePrefix = QStringLiteral("Screen Capture");

// Adds `files` as pending entries in the order given. Refused, each with its own notice: the open
// cardlinker itself, a name already in the index (or added earlier in the same batch), a file that
// cannot be read or whose name may not enter the index. Gives how many were added.
int AddAttachmentFiles(AttachmentIndex& index, const QStringList& files, const QString& openCardlinker,
                       UserDialogs& dialogs);

// Removes the rows (any order) after asking: one question for one row, the four-button question
// for several. A pending screen capture in `captureFolder` loses its file too. Gives how many went.
int RemoveAttachments(AttachmentIndex& index, std::vector<size_t> rows,
                      const std::filesystem::path& captureFolder, UserDialogs& dialogs);

// Renames one row (the old extension stays unless the typed name keeps it); refuses (with a notice) a name
// that may not enter the index or that another entry already has. True when the index changed.
bool RenameAttachment(AttachmentIndex& index, size_t row, const QString& typed, UserDialogs& dialogs);

// Moves `from` to the position of the row dropped on; `to` == size() puts it at the end.
// True when the order changed.
bool MoveAttachment(AttachmentIndex& index, size_t from, size_t to);

// Gives every row the information text (kept Base64-encoded). True when the index changed.
bool SetAttachmentInfo(AttachmentIndex& index, const std::vector<size_t>& rows, const QString& text);

// "Screen Capture N.jpg": N is one more than the highest number of the captures listed, 0 at first.
QString NextCaptureName(const AttachmentIndex& index);
// Writes `picture` as JPEG at `quality` into `folder` under the next capture name and adds it; a
// number whose file a pending entry still uses is passed over. A null picture adds nothing. Gives the
// file written, or an empty path.
std::filesystem::path AttachCapture(AttachmentIndex& index, const QImage& picture,
                                    const std::filesystem::path& folder, int quality);

} // namespace cl
