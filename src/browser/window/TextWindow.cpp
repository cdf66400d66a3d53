/*
 * Builds the hub's description, comments and link page dialogs. captionOf supplies the title, and
 * LinkPageHtml turns link page text into escaped HTML with anchors. The dialog shows that HTML or
 * the plain text in a read-only browser. Clicked links are never followed by the browser; they go
 * to the openAddress or openMail callbacks.
 */
#include "browser/window/TextWindow.h"

#include <QDialogButtonBox>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace cl {

namespace {

QString captionOf(TextWindow::Kind kind) {
    switch (kind) {
    case TextWindow::Kind::Description:
        return QStringLiteral("Description");
    case TextWindow::Kind::Comments:
        return QStringLiteral("User Comments");
    case TextWindow::Kind::LinkPage:
        return QStringLiteral("Link Page");
    }
    // Reached only for a value outside the three kinds; the caption is then empty.
    return {};
}

} // namespace

QString LinkPageHtml(const QString& text) {
    static const QRegularExpression address(
        QStringLiteral(R"((?:https?://|www\.)[^\s<>"]+|[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString html;
    qsizetype at = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Text between matches is escaped on its own, so only the generated anchors stay markup.
        html += text.mid(at, match.capturedStart() - at).toHtmlEscaped();
        const QString found = match.captured();
        QString target = found;
        if (found.contains(QLatin1Char('@')) && !found.contains(QLatin1String("//")))
            target = QStringLiteral("mailto:") + found;
        else if (found.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            target = QStringLiteral("http://") + found;
        html += QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), found.toHtmlEscaped());
        at = match.capturedEnd();
    }
    html += text.mid(at).toHtmlEscaped();
    // Every line ending becomes "\n", and the pre-wrap div keeps those breaks and runs of spaces
    // visible in the HTML.
    html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    html.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QStringLiteral("<div style=\"white-space: pre-wrap\">") + html + QStringLiteral("</div>");
}

TextWindow::TextWindow(Kind kind, const QString& siteName, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(siteName.isEmpty() ? captionOf(kind) : captionOf(kind) + QStringLiteral(" : ") + siteName);
    setModal(true);
    resize(440, 300);
    view_ = new QTextBrowser(this);
    view_->setReadOnly(true);
    // The browser must not navigate itself; the anchorClicked handler routes each link instead.
    view_->setOpenLinks(false);
    if (kind == Kind::LinkPage)
        view_->setHtml(LinkPageHtml(text));
    else
        view_->setPlainText(text);
    connect(view_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("mailto")) {
            // For a mailto link the URL's path is the bare e-mail address; an unset callback drops
            // the click.
            if (openMail) openMail(url.path());
        } else if (openAddress) {
            openAddress(url.toString());
        }
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(buttons);
}

} // namespace cl
