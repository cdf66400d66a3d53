#pragma once
// Attachment data leaving a cardlinker: into a file (the Temp folder's copy, a file the user saves)
// or into memory (a picture to show). Only rows that AttachmentSource::refusal lets through are
// copied; a file is complete or not there at all, and never executable.

#include "AttachmentSource.h"

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace cl {

struct CopyOutcome {
    bool ok = false;
    QString message; // for the user when not ok
};

// Writes the row's data to `target`, replacing a file of that name only once the copy is complete.
CopyOutcome CopyAttachmentOut(const AttachmentSource& source, size_t row,
                              const std::filesystem::path& target);

// The row's data read once into memory.
CopyOutcome ReadAttachmentBytes(const AttachmentSource& source, size_t row, QByteArray& bytes);

// Deletes an extracted copy, retrying every 100 ms for a while if the file is still held open.
void RemoveExtractedCopy(const std::filesystem::path& file);

} // namespace cl
