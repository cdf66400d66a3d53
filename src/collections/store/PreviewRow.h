#pragma once
// The text that stands for one item of a preview window:
//   " " name " | " date " | " size " | " fourth " | " path " | " index " | "
// Read with PipeField, field 1 is the name, 2 the date, 3 the size, 5 the path, 6 the index. The
// fields are also kept apart, so that a name holding a bar cannot shift the others.

#include "collections/store/FileStamp.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace cl {

struct PreviewRow {
    QString name; // file name with extension
    QString date; // FileDateText of the last write
    qint64 size = 0;
    QString path;
    int index = 0; // position in the window, from 0
    FileStamp stamp; // what date and size were taken from: a refresh re-reads the file when it differs

    QString text() const;
    // The row with date and name exchanged: what sorting by date compares.
    QString dateFirstText() const;

    bool operator==(const PreviewRow&) const = default;
};

// The locale's short date, a blank and its long time (without a time zone); the time is left out
// at exactly midnight.
QString FileDateText(const QDateTime& localTime, const QLocale& locale);

} // namespace cl
