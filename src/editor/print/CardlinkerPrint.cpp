/*
 * Prints a cardlinker: its picture, enlarged by a whole factor and centred at the top of the first
 * page, then an optional dotted cut line with scissors and the print comment. After that come the
 * record's fields as text lines that flow onto further pages when needed. Text uses 8 point Arial
 * bound to the printer. It is wrapped to a column count estimated from the screen's average
 * character width over the page width in inches. PrintTextPages prints any list of lines with the
 * same line writer.
 */
#include "editor/print/CardlinkerPrint.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace cl {

namespace {

QFont printFont(QPaintDevice* device) {
    QFont font(QStringLiteral("Arial"), 8);
    // Binding the font to the paint device makes its point size resolve at the printer's
    // resolution rather than the screen's.
    return QFont(font, device);
}

// A font that has the scissors character; the first installed one that does.
QFont scissorsFont(QPaintDevice* device) {
    const QChar scissors(0x2702);
    for (const QString& family :
         {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols2"), QStringLiteral("Symbola")}) {
        QFont font(family, 20);
        // The glyph test uses metrics that are not bound to a device; only the chosen family is
        // then bound to the printer. The last fallback is used without checking that it has the
        // glyph.
        if (QFontMetrics(font).inFont(scissors)) return QFont(font, device);
    }
    return QFont(QFont(QStringLiteral("Sans"), 20), device);
}

void appendField(QStringList& lines, const QString& label, const std::string& value) {
    // Each field takes one line, label and value joined, followed by an empty spacer line.
    lines << label + QString::fromStdString(value);
    lines << QString();
}

void appendBlock(QStringList& lines, const QString& label, const std::string& value, int columns) {
    lines << label;
    QString text = QString::fromStdString(value);
    // CR LF and lone CR both become LF, so that splitting gives one entry per line. A single
    // trailing newline is dropped so that it prints no extra empty line. An empty value prints
    // only the label and the spacer.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines << WrapText(line, columns);
    lines << QString();
}

void drawCutLine(QPainter& painter, int pageWidth, int bottom, int scale, const QString& comment) {
    // The cut line lies 40 scale units below the picture and the comment's top 26 units below it.
    // The scissors are centred vertically on the cut line at x 70. The comment ends 50 pixels from
    // the page's right edge.
    const int cutY = bottom + 40 * scale;
    painter.setPen(Qt::black);
    painter.setFont(scissorsFont(painter.device()));
    const QFontMetrics scissorsMetrics(painter.font());
    painter.drawText(70, cutY - scissorsMetrics.height() / 2 + scissorsMetrics.ascent(),
                     QString(QChar(0x2702)));
    painter.setFont(printFont(painter.device()));
    const QFontMetrics metrics(painter.font());
    const int right = pageWidth - 50;
    painter.drawText(right - metrics.horizontalAdvance(comment), bottom + 26 * scale + metrics.ascent(),
                     comment);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(0, cutY, pageWidth, cutY);
}

// Writes the lines from the top of the page down, starting a new page when one is full.
bool writeLines(QPrinter& printer, QPainter& painter, const QStringList& lines) {
    painter.setPen(Qt::black);
    painter.setFont(printFont(&printer));
    const QFontMetrics metrics(painter.font());
    // Every page is written from y 0, the page top. On the first page, the blank lines that
    // PrintTextLines puts first are what push the text below the picture.
    const int pageHeight = printer.pageRect(QPrinter::DevicePixel).toRect().height();
    int y = 0;
    for (const QString& line : lines) {
        if (y + metrics.height() > pageHeight) {
            // If the printer cannot start a new page, writing stops and the failure is passed up.
            if (!printer.newPage()) return false;
            y = 0;
        }
        painter.drawText(0, y + metrics.ascent(), line);
        y += metrics.lineSpacing();
    }
    return true;
}

} // namespace

int PrintScale(int pageWidth, int pictureWidth) {
    if (pictureWidth <= 0) return 1;
    // At least one eightieth of the page width is kept as margin, and the factor never drops below
    // 1, so a picture wider than the page is not shrunk. Example: page 4800, picture 400 gives
    // (4800 - 60) / 400 = 11.
    return std::max(1, (pageWidth - pageWidth / 80) / pictureWidth);
}

QStringList WrapText(const QString& text, int columns) {
    // A non-positive column count or a short text comes back as a single line.
    if (columns <= 0 || text.size() <= columns) return {text};
    QStringList lines;
    QString rest = text;
    while (rest.size() > columns) {
        // The break goes at the last space at or before index `columns`. With no usable space the
        // line is cut hard at `columns`. Example: "aaa bbb ccc" with 5 columns gives "aaa", "bbb",
        // "ccc".
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), columns);
        if (cut <= 0) cut = columns;
        lines << rest.left(cut);
        rest = rest.mid(cut);
        // Only one space is removed at the start of the next line; further spaces stay.
        if (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
    }
    lines << rest;
    return lines;
}

QStringList PrintTextLines(const CardlinkerRecord& record, int columns) {
    QStringList lines;
    // With a print comment, 15 blank lines lead instead of 9, leaving room for the cut line under
    // the picture.
    const int clearing = record.printText.empty() ? 9 : 15;
    for (int i = 0; i < clearing; ++i)
        lines << QString();
    appendField(lines, QStringLiteral("Site: "), record.siteName);
    appendField(lines, QStringLiteral("www Address: "), record.siteAddress);
    appendField(lines, QStringLiteral("E-mail address: "), record.emailAddress);
    appendBlock(lines, QStringLiteral("Address Info: "), record.addressInfo, columns);
    appendBlock(lines, QStringLiteral("Comments: "), record.comments, columns);
    appendBlock(lines, QStringLiteral("Description: "), record.description, columns);
    return lines;
}

int ScreenColumnsForPage(double pageWidthInches) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 dpi is assumed. Example: an 8 inch page at 96 dpi with an average width
    // of 6 pixels gives 128 columns.
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 8));
    return std::max(1, int(pageWidthInches * dpi / std::max(1, metrics.averageCharWidth())));
}

bool PrintCardlinkerPage(QPrinter& printer, const QImage& picture, const CardlinkerRecord& record) {
    QPainter painter;
    if (!painter.begin(&printer)) return false; // ending the painter ends the job, whatever happens
    const int pageWidth = printer.pageRect(QPrinter::DevicePixel).toRect().width();
    const int scale = PrintScale(pageWidth, picture.width());
    // The picture is centred horizontally and starts 50 device pixels below the top of the page.
    const QRect pictureRect(pageWidth / 2 - scale * picture.width() / 2, 50, scale * picture.width(),
                            scale * picture.height());
    painter.drawImage(pictureRect, picture);
    const QString comment = QString::fromStdString(record.printText);
    // QRect's bottom is its last row, so adding 1 gives the first row under the picture.
    if (!comment.isEmpty()) drawCutLine(painter, pageWidth, pictureRect.bottom() + 1, scale, comment);
    const double widthInches = printer.pageRect(QPrinter::Inch).width();
    const bool written =
        writeLines(printer, painter, PrintTextLines(record, ScreenColumnsForPage(widthInches)));
    // The painter is ended even when writing failed, and the result is true only if both steps
    // succeeded.
    return painter.end() && written;
}

bool PrintTextPages(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const bool written = writeLines(printer, painter, lines);
    return painter.end() && written;
}

} // namespace cl
