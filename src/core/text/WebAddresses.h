#pragma once
// Web addresses inside plain text: the editor's text fields show them as links and launch the one
// that is clicked.

#include <QString>
#include <QVector>

namespace cl {

struct TextSpan {
    int start = 0;
    int length = 0;
};

// Where the web addresses ("http://", "https://", "ftp://" or "www." up to the next space) stand.
QVector<TextSpan> FindWebAddresses(const QString& text);
// Where the e-mail addresses (name@host.domain) stand.
QVector<TextSpan> FindMailAddresses(const QString& text);
// The address that covers `position`, ready to launch ("www." gets "http://"); empty when none does.
QString WebAddressAt(const QString& text, int position);

} // namespace cl
