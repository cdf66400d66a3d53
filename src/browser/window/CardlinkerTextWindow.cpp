/*
 * Shows one of a cardlinker's three texts in a read-only dialog. The kind picks the caption and
 * the record field, and only the description window adds shortened site name and address lines
 * above the text. The text becomes escaped HTML with its addresses as anchors, and clicks on them
 * go to the launchAddress and launchMail callbacks instead of being followed.
 */
#include "browser/window/CardlinkerTextWindow.h"

#include "core/dialogs/Placement.h"
#include "core/widgets/TextFit.h"
#include "core/text/WebAddresses.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QVBoxLayout>

namespace cl {

namespace {

QString captionOf(CardlinkerTextWindow::Kind kind) {
    switch (kind) {
    case CardlinkerTextWindow::Kind::Description:
        return QStringLiteral("Description");
    case CardlinkerTextWindow::Kind::Comments:
        return QStringLiteral("Comments");
    case CardlinkerTextWindow::Kind::LinkPage:
        return QStringLiteral("Link Page");
    }
    return {};
}

// Returns a reference into the record, so the record must outlive it; the constructor converts it
// at once.
const std::string& textOf(CardlinkerTextWindow::Kind kind, const CardlinkerRecord& record) {
    switch (kind) {
    case CardlinkerTextWindow::Kind::Description:
        return record.description;
    case CardlinkerTextWindow::Kind::Comments:
        return record.comments;
    case CardlinkerTextWindow::Kind::LinkPage:
        break;
    }
    return record.linkPage;
}

// Plain text keeps any markup in a site name from being rendered.
QLabel* shortenedLine(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    label->setText(ShortenToWidth(QString::fromStdString(text), 200, font));
    return label;
}

} // namespace

QString TextWithLinksHtml(const QString& text) {
    QString plain = text;
    // CRLF pairs must become LF before lone CRs do; the other order would turn each CRLF into two
    // line breaks.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    struct Link {
        TextSpan span;
        QString target;
    };
    QVector<Link> links;
    for (const TextSpan& span : FindWebAddresses(plain))
        links.append({span, WebAddressAt(plain, span.start)});
    for (const TextSpan& span : FindMailAddresses(plain))
        links.append({span, QStringLiteral("mailto:") + plain.mid(span.start, span.length)});
    std::sort(links.begin(), links.end(),
              [](const Link& a, const Link& b) { return a.span.start < b.span.start; });
    QString html;
    int at = 0;
    for (const Link& link : links) {
        if (link.span.start < at) continue; // inside a link already made, as a mail name in a web address
        html += plain.mid(at, link.span.start - at).toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1\">%2</a>")
                    .arg(link.target.toHtmlEscaped(),
                         plain.mid(link.span.start, link.span.length).toHtmlEscaped());
        // at marks the end of the last anchor; e.g. a web link spanning 10 to 25 sets it to 25,
        // and a mail span starting at 18 is then skipped.
        at = link.span.start + link.span.length;
    }
    html += plain.mid(at).toHtmlEscaped();
    // pre-wrap keeps the text's own line breaks and runs of spaces, which HTML would otherwise
    // collapse.
    return QStringLiteral("<div style=\"white-space: pre-wrap\">") + html + QStringLiteral("</div>");
}

CardlinkerTextWindow::CardlinkerTextWindow(Kind kind, const CardlinkerRecord& record, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(captionOf(kind));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(440, 320);
    auto* column = new QVBoxLayout(this);
    if (kind == Kind::Description) {
        name_ = shortenedLine(record.siteName, this);
        address_ = shortenedLine(record.siteAddress, this);
        column->addWidget(name_);
        column->addWidget(address_);
    }
    view_ = new QTextBrowser(this);
    // Stops the browser from following a clicked anchor itself; clicks reach only the handler
    // below, and an unset callback makes them do nothing.
    view_->setOpenLinks(false);
    view_->setHtml(TextWithLinksHtml(QString::fromStdString(textOf(kind, record))));
    connect(view_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.scheme() == QLatin1String("mailto")) {
            if (launchMail) launchMail(link.path());
        } else if (launchAddress) {
            launchAddress(link.toString());
        }
    });
    column->addWidget(view_);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    column->addLayout(buttons);
    placeDialog(*this, 0, 0);
}

// accept and reject both end in done, so closed runs however the dialog is ended, and before the
// base class hides it.
void CardlinkerTextWindow::done(int result) {
    if (closed) closed();
    QDialog::done(result);
}

} // namespace cl
