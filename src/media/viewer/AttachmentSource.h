#pragma once
// The attachments of one cardlinker as the attachment lists show them: the rows of its index in
// order, each with the name shown, its size and whether its data can be read. A damaged container
// (an index without its end marker, lines that are no entries, data past the end of the file)
// gives the rows that can be read; a row whose data is missing stays listed but cannot leave the
// cardlinker.

#include "collections/store/FileFacts.h"
#include "document/AttachmentContainer.h"

#include <QLocale>
#include <QString>

#include <filesystem>
#include <optional>

namespace cl {

// Whole kilobytes (division by 1024) with the locale's thousands separators and "KB"; below 1024
// bytes "1KB".
QString KilobyteText(long long bytes, const QLocale& locale = QLocale());
// "name, 12KB": what a list row shows.
QString AttachmentDisplayText(const QString& name, long long bytes, const QLocale& locale = QLocale());

class AttachmentSource {
public:
    AttachmentSource() = default;
    // The container of a cardlinker file as it is now.
    static AttachmentSource read(const std::filesystem::path& cardlinker);
    // An index held in memory (the editor's, with attachments not saved yet).
    static AttachmentSource fromIndex(const std::filesystem::path& cardlinker, AttachmentIndex index);

    const std::filesystem::path& file() const { return file_; }
    const AttachmentIndex& index() const { return index_; }
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    // Lines were dropped or the end marker is missing.
    bool damaged() const { return damaged_; }
    // The file changed since it was read (another program or the editor wrote it).
    bool outdated() const;

    // The stored name as text (UTF-8, else Windows-1252).
    QString storedName(size_t row) const;
    // The name without any folder part: what the list shows.
    QString shownName(size_t row) const;
    long long byteSize(size_t row) const;
    QString displayText(size_t row, const QLocale& locale = QLocale()) const;
    std::optional<size_t> findByName(const QString& name) const;

    // Why the row's data cannot be copied out, as the user is told; nothing when it can.
    std::optional<QString> refusal(size_t row) const;

private:
    std::filesystem::path file_;
    AttachmentIndex index_;
    bool damaged_ = false;
    std::optional<FileStamp> stamp_; // of the file when it was read
};

} // namespace cl
