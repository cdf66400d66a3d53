#include "MailLink.h"

#include "document/CardlinkerRecord.h"

#include <QRegularExpression>
#include <QUrl>

namespace cl {

namespace {

// The lists are typed one address a line; a file written on either platform may end its lines
// with CR LF, LF or CR.
QString joinLines(const std::string& list, const QString& separator) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    return QString::fromStdString(list).trimmed().replace(lineBreak, separator);
}

// A cardlinker comes from anyone. Header fields beyond these (an attachment path, say) would let
// its address or lists reach into the user's files through the mail program.
QString withHarmlessFieldsOnly(const QString& link) {
    static const QStringList harmless{QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                                      QStringLiteral("subject"), QStringLiteral("body")};
    const qsizetype query = link.indexOf(QLatin1Char('?'));
    if (query < 0) return link;
    QStringList kept;
    for (const QString& field : link.mid(query + 1).split(QLatin1Char('&'))) {
        const QString name =
            QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 0, 0).toUtf8()).trimmed();
        if (harmless.contains(name, Qt::CaseInsensitive)) kept << field;
    }
    return kept.isEmpty() ? link.left(query) : link.left(query + 1) + kept.join(QLatin1Char('&'));
}

} // namespace

bool IsValidMailAddress(const QString& text) {
    return text.contains(QLatin1Char('@'));
}

bool LaunchesAsMail(const QString& address) {
    const QString text = address.trimmed();
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) return true;
    return IsValidMailAddress(text) && !text.startsWith(QLatin1String("http"), Qt::CaseInsensitive) &&
           !text.contains(QLatin1Char('/'));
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
    return withHarmlessFieldsOnly(link);
}

} // namespace cl
