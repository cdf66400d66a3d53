/*
 * Finds web and mail addresses in plain text by regular expression and returns where each stands
 * as a span; WebAddressAt reuses FindWebAddresses to pick the address under a position.
 */
#include "core/text/WebAddresses.h"

#include <QRegularExpression>

namespace cl {

QVector<TextSpan> FindWebAddresses(const QString& text) {
    static const QRegularExpression address(QStringLiteral(R"((?:https?://|ftp://|www\.)[^\s<>"]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QVector<TextSpan> spans;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        spans.append({int(match.capturedStart()), int(match.capturedLength())});
    }
    return spans;
}

QVector<TextSpan> FindMailAddresses(const QString& text) {
    // \w covers both cases, so no case option is needed; the host must have at least one dotted
    // part after its first word.
    static const QRegularExpression address(QStringLiteral(R"([\w.+-]+@[\w-]+(?:\.[\w-]+)+)"));
    QVector<TextSpan> spans;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        spans.append({int(match.capturedStart()), int(match.capturedLength())});
    }
    return spans;
}

QString WebAddressAt(const QString& text, int position) {
    for (const TextSpan& span : FindWebAddresses(text)) {
        if (position < span.start || position > span.start + span.length) continue;
        const QString found = text.mid(span.start, span.length);
        if (found.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            return QStringLiteral("http://") + found;
        return found;
    }
    return {};
}

} // namespace cl
