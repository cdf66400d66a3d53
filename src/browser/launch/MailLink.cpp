#include "MailLink.h"

#include "document/CardlinkerRecord.h"

#include <QRegularExpression>

namespace cl {

namespace {

// The lists are typed one address a line; a file written on either platform may end its lines
// with CR LF, LF or CR.
QString joinLines(const std::string& list, const QString& separator) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return QString::fromStdString(list).trimmed().replace(lineBreak, separator);
}

} // namespace

bool IsValidMailAddress(const QString& text) {
    return text.contains(QLatin1Char('@'));
}

QString MailLink(const QString& address, const CardlinkerRecord& record) {
    QString link = address.contains(QLatin1String("mailto:"), Qt::CaseInsensitive)
                       ? address
                       : QStringLiteral("Mailto:") + address;
    const QString cc = joinLines(record.ccList, QStringLiteral(", "));
    const bool withCc = record.ccEnabled == "1" && !cc.isEmpty();
    if (withCc) link += QStringLiteral("?cc=") + cc;
    const QString bcc = joinLines(record.bccList, QStringLiteral(","));
    if (record.bccEnabled == "1" && !bcc.isEmpty())
        link += (withCc ? QStringLiteral("&bcc=") : QStringLiteral("?bcc=")) + bcc;
    return link;
}

} // namespace cl
