#include "LinkText.h"

#include <QRegularExpression>

namespace cl {

namespace {

const QString kMailto = QStringLiteral("mailto:");

} // namespace

QString LinkedHtml(const QString& text) {
    // Line breaks at the end would only show as empty lines.
    QString plain = text;
    while (plain.endsWith(QLatin1Char('\n')) || plain.endsWith(QLatin1Char('\r')))
        plain.chop(1);
    static const QRegularExpression address(
        QStringLiteral(R"((?:https?://|ftp://|www\.)[^\s<>"]+|[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    qsizetype done = 0;
    for (auto it = address.globalMatch(plain); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString link = m.captured();
        // A sentence's full stop or comma after an address is not part of it.
        while (!link.isEmpty() && QStringLiteral(".,;:!?)").contains(link.back()))
            link.chop(1);
        html += plain.mid(done, m.capturedStart() - done).toHtmlEscaped();
        const QString href =
            link.contains(QLatin1Char('@')) && !link.contains(QLatin1String("://")) ? kMailto + link : link;
        html += QStringLiteral("<a href=\"") + href.toHtmlEscaped() + QStringLiteral("\">") +
                link.toHtmlEscaped() + QStringLiteral("</a>");
        done = m.capturedStart() + link.size();
    }
    html += plain.mid(done).toHtmlEscaped() + QStringLiteral("</span>");
    // Line breaks as breaks: a raw one inside the block would show as an empty line.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

LinkTarget TargetOfLink(const QString& href) {
    if (href.startsWith(kMailto, Qt::CaseInsensitive)) return {true, href.mid(kMailto.size())};
    return {false, href};
}

} // namespace cl
