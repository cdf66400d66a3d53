/*
 * Builds the bar-separated texts of a preview row, and the locale-formatted time of a file's last
 * write.
 */
#include "collections/store/PreviewRow.h"

namespace cl {

namespace {

QString joinFields(const QString& first, const QString& second, const PreviewRow& row) {
    const QString bar = QStringLiteral(" | ");
    // Example: name "a.gif", date D, size 42, path "/c/a.gif", index 0 give " a.gif | D | 42 |  |
    // /c/a.gif | 0 | ", with the fourth field empty.
    return u' ' + first + bar + second + bar + QString::number(row.size) + bar + bar + row.path + bar +
           QString::number(row.index) + bar;
}

// The long time format without its time-zone letters ("t"), which the file time does not need.
QString longTimeFormatWithoutZone(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        // A quote switches the quoted state, so a 't' inside quoted literal text is kept; the
        // quotes themselves are copied.
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        out += c;
    }
    // Trimming removes the blank that stood before the dropped zone letters.
    return out.trimmed();
}

} // namespace

QString PreviewRow::text() const {
    return joinFields(name, date, *this);
}

QString PreviewRow::dateFirstText() const {
    return joinFields(date, name, *this);
}

QString FileDateText(const QDateTime& localTime, const QLocale& locale) {
    const QString date = locale.toString(localTime.date(), QLocale::ShortFormat);
    const QTime time = localTime.time();
    // Only exact midnight to the second omits the time; 00:00:30 still shows it.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0) return date;
    return date + u' ' + locale.toString(time, longTimeFormatWithoutZone(locale));
}

} // namespace cl
