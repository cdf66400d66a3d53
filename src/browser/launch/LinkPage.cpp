/*
 * Turns a cardlinker's link page field into an HTML page and writes it into the HTML folder.
 * WriteLinkPage gathers the input, which is the current time and the size of picture.gif when it
 * can be read. It picks a file name not yet on disk and hands input and options to BuildLinkPage.
 * BuildLinkPage splits the field into trimmed, non-blank lines and lets lineOf find an address in
 * each. It then puts together the head, the optional picture, header and time stamp, the table
 * rows and the footer. LinkPageOptionsFrom maps the preference strings onto the options.
 */
#include "LinkPage.h"

#include "browser/webbrowser/BrowserAddress.h"
#include "core/Settings.h"

#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>

namespace cl {

namespace {

// A setting counts as on only when it equals kYes exactly; any other text, the empty string
// included, turns the option off.
bool yes(const std::string& value) {
    return value == kYes;
}

// Besides what toHtmlEscaped replaces, the single quote becomes &#39;, so the result can stand
// inside attributes quoted with either kind of quote as well as in element content.
QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

struct LinkLine {
    QString text;
    std::optional<QString> target; // where a click goes; only addresses a browser may be given
};

std::optional<QString> targetOf(const QString& found) {
    if (found.contains(QLatin1Char('@')) && !found.contains(QLatin1String("://")))
        return QStringLiteral("mailto:") + found;
    return BrowserAddress(found);
}

LinkLine lineOf(const QString& text) {
    static const QRegularExpression address(
        QStringLiteral(R"((?:https?://|ftp://|www\.)[^\s<>"']+|[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = address.match(text);
    return {text, match.hasMatch() ? targetOf(match.captured()) : std::nullopt};
}

// number is the row's 1-based position, so with oddRowColoring rows 1, 3 and 5 get class odd. The
// anchor wraps the already escaped text, and the target is escaped again for the href attribute.
QString rowHtml(const LinkLine& line, int number, const LinkPageOptions& options) {
    QString cell = escaped(line.text);
    if (options.enableLinks && line.target) {
        const QString window = options.newWindowOnClick ? QStringLiteral(" target=\"_blank\"") : QString();
        cell = QStringLiteral("<a href=\"%1\"%2>%3</a>").arg(escaped(*line.target), window, cell);
    }
    const bool odd = options.oddRowColoring && number % 2 == 1;
    QString row = odd ? QStringLiteral("<tr class=\"odd\">") : QStringLiteral("<tr>");
    if (options.numberLinks) row += QStringLiteral("<td class=\"number\">%1.</td>").arg(number);
    return row + QStringLiteral("<td>") + cell + QStringLiteral("</td></tr>\n");
}

// The gridline and odd-row rules come after the base rules, so the td border adds to the padding
// rule instead of replacing it.
QString styleSheet(const LinkPageOptions& options) {
    QString style = QStringLiteral("body{font-family:sans-serif;margin:1.5em}"
                                   "table{border-collapse:collapse}td{padding:2px 8px}"
                                   "td.number{text-align:right}.footer{margin-top:1em}");
    if (options.showGridlines) style += QStringLiteral("td{border:1px solid #888}");
    if (options.oddRowColoring) style += QStringLiteral("tr.odd{background:#eef2f8}");
    return style;
}

} // namespace

// An empty stored footer falls back to the footer of a default-constructed Settings. The header
// text is passed as it is, and its fallback is applied later in BuildLinkPage.
LinkPageOptions LinkPageOptionsFrom(const Settings& settings) {
    return {.includeTitle = yes(settings.includeTitleGlobal),
            .numberLinks = yes(settings.numberLinksGlobal),
            .addDivider = yes(settings.addDividerGlobal),
            .showGridlines = yes(settings.ShowGridlinesGlobal),
            .oddRowColoring = yes(settings.OddRowColoringGlobal),
            .enableLinks = yes(settings.enableLinksGlobal),
            .newWindowOnClick = yes(settings.newBrowserOnClickedGlobal),
            .includeTimeStamp = yes(settings.timeShowGlobal),
            .includeGraphics = yes(settings.includeGraphicsGlobal),
            .includeHeader = yes(settings.includeHeaderGlobal),
            .includeFooter = yes(settings.includeFooterGlobal),
            .countLinks = yes(settings.countLinksGlobal),
            .headerText = QString::fromStdString(settings.headerTextGlobal),
            .footerText = QString::fromStdString(settings.footerTextGlobal.empty() ? Settings{}.footerTextGlobal
                                                                                    : settings.footerTextGlobal)};
}

QString BuildLinkPage(const LinkPageInput& input, const LinkPageOptions& options) {
    std::vector<LinkLine> lines;
    // Any of CR LF, LF or CR ends a line, and lines that are blank after trimming are dropped, so
    // row numbers and the link count cover only lines with content; "a\n\n b" gives row 1 "a" and
    // row 2 "b".
    for (const QString& text : input.lines.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!text.trimmed().isEmpty()) lines.push_back(lineOf(text.trimmed()));

    // Without includeTitle the title element is still written, only empty.
    const QString title = options.includeTitle ? input.siteName + QStringLiteral(" link page") : QString();
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "<style>%2</style></head>\n<body>\n")
                       .arg(escaped(title), styleSheet(options));
    // The image is referred to by relative name, which matches the picture.gif that WriteLinkPage
    // looks for in the folder it writes the page to.
    if (options.includeGraphics && input.picture)
        page += QStringLiteral("<img src=\"picture.gif\" width=\"%1\" height=\"%2\" alt=\"\"><br>\n")
                    .arg(input.picture->width())
                    .arg(input.picture->height());
    if (options.includeHeader) {
        // A header of only whitespace counts as empty and is replaced by kDefaultLinkPageHeader.
        const QString header = options.headerText.trimmed().isEmpty() ? QString::fromLatin1(kDefaultLinkPageHeader)
                                                                      : options.headerText;
        page += QStringLiteral("<p class=\"header\">%1</p>\n").arg(escaped(header));
    }
    if (options.includeTimeStamp)
        page += QStringLiteral("<p class=\"time\">%1</p>\n")
                    .arg(escaped(QLocale().toString(input.madeAt, QLocale::LongFormat)));
    if (options.addDivider) page += QStringLiteral("<hr>\n");
    page += QStringLiteral("<table class=\"links\">\n");
    for (size_t i = 0; i < lines.size(); ++i) page += rowHtml(lines[i], static_cast<int>(i) + 1, options);
    page += QStringLiteral("</table>\n");
    // addDivider puts a rule both before and after the table.
    if (options.addDivider) page += QStringLiteral("<hr>\n");
    if (options.includeFooter) {
        page += QStringLiteral("<div class=\"footer\"><br>\n");
        if (options.countLinks)
            page += QStringLiteral("<p>Total of %1 links on link page.</p>\n").arg(lines.size());
        page += QStringLiteral("<p>%1</p></div>\n").arg(escaped(options.footerText));
    }
    return page + QStringLiteral("</body></html>\n");
}

std::optional<std::filesystem::path> WriteLinkPage(const std::filesystem::path& htmlFolder,
                                                   const QString& siteName, const QString& lines,
                                                   const LinkPageOptions& options) {
    // picture stays empty unless picture.gif exists and QImageReader reports a valid size, so an
    // unreadable file leaves the image out.
    LinkPageInput input{siteName, lines, QDateTime::currentDateTime(), std::nullopt};
    const QString picture = QString::fromStdString((htmlFolder / "picture.gif").string());
    if (QFile::exists(picture)) {
        const QSize size = QImageReader(picture).size();
        if (size.isValid()) input.picture = size;
    }
    // A name of its own for each page, so a page still open in the browser keeps its content.
    static int pageNumber = 0;
    std::filesystem::path file;
    // pageNumber keeps rising across calls within one run, and existing names are skipped: with
    // "Link page 1.htm" and "Link page 2.htm" already there, the first call writes "Link page
    // 3.htm".
    do {
        file = htmlFolder / ("Link page " + std::to_string(++pageNumber) + ".htm");
    } while (std::filesystem::exists(file));
    // QSaveFile replaces the target only on commit, so a failed write leaves no partial page; a
    // failed open and a failed commit both give nullopt.
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) return std::nullopt;
    out.write(BuildLinkPage(input, options).toUtf8());
    if (!out.commit()) return std::nullopt;
    return file;
}

} // namespace cl
