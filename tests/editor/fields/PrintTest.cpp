// Printing a cardlinker: the page's layout rules, and real prints to PDF read back as text.

#include "FieldsFixture.h"
#include "support/TestFiles.h"

#include "editor/print/CardlinkerPrint.h"
#include "editor/print/PrintCommands.h"

#include <QProcess>

namespace cl::test {
namespace {

// Runs pdftotext with -layout and "-" so the text goes to standard output, and waits up to 30
// seconds. The checks are EXPECTs, so on failure the test goes on with whatever text was read.
QString pdfText(const std::filesystem::path& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"),
              {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    EXPECT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << "pdftotext (poppler-utils) must be installed";
    return QString::fromUtf8(run.readAllStandardOutput());
}

TEST(PrintLayout, ThePictureIsEnlargedByAWholeFactor) {
    // The factor is a whole number: 4800 over 468 is about 10.3 and 4960 over 468 about 10.6, and
    // both give 10. A picture wider than the page still gets 1.
    EXPECT_EQ(PrintScale(4800, 468), 10);
    EXPECT_EQ(PrintScale(4960, 468), 10);
    EXPECT_EQ(PrintScale(100, 468), 1) << "never smaller than the picture";
    EXPECT_EQ(PrintScale(4800, 100), 47);
}

TEST(PrintLayout, TextStartsBelowThePictureAndEmptyFieldsKeepTheirLabels) {
    CardlinkerRecord record;
    QStringList lines = PrintTextLines(record, 80);
    // An empty record gives 9 blank lines first, then each label followed by one empty line, with
    // the labels kept even though their fields are empty.
    ASSERT_GE(lines.size(), 10);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(lines[i].isEmpty());
    EXPECT_EQ(lines[9], QStringLiteral("Site: "));
    EXPECT_EQ(lines.mid(9),
              (QStringList{QStringLiteral("Site: "), QString(), QStringLiteral("www Address: "), QString(),
                           QStringLiteral("E-mail address: "), QString(), QStringLiteral("Address Info: "),
                           QString(), QStringLiteral("Comments: "), QString(),
                           QStringLiteral("Description: "), QString()}));
    // With a print text the labels move down by 6 lines, so "Site: " comes at index 15 with a
    // blank line before it.
    record.printText = "cut";
    lines = PrintTextLines(record, 80);
    EXPECT_EQ(lines[15], QStringLiteral("Site: "));
    EXPECT_TRUE(lines[14].isEmpty());
}

TEST(PrintLayout, LongTextsAreWrappedAtSpaces) {
    // At width 9, "one two three" would need 13, so the line breaks at the space. A word longer
    // than the width, as in the second case, is cut hard every 4 characters.
    EXPECT_EQ(WrapText(QStringLiteral("one two three four"), 9),
              (QStringList{QStringLiteral("one two"), QStringLiteral("three"), QStringLiteral("four")}));
    EXPECT_EQ(WrapText(QStringLiteral("abcdefghij"), 4),
              (QStringList{QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij")}));
    CardlinkerRecord record;
    // The 250 c's wrap to 100, 100 and 50. CRLF separates lines, and the trailing CRLF leaves an
    // empty line after "short".
    record.comments = std::string(250, 'c') + "\r\nshort\r\n";
    const QStringList lines = PrintTextLines(record, 100);
    const auto at = lines.indexOf(QStringLiteral("Comments: "));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at + 1, 5),
              (QStringList{QString(100, QLatin1Char('c')), QString(100, QLatin1Char('c')),
                           QString(50, QLatin1Char('c')), QStringLiteral("short"), QString()}));
}

// Writes a 468 by 60 GIF and sends the printer's output to a PDF file in the temporary folder. dir
// must be declared before picture and pdf, because members are initialised in declaration order
// and both paths are built from dir.
class PrintToPdf : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(picture, makeGif(468, 60));
        commands.printer().setOutputFormat(QPrinter::PdfFormat);
        commands.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    }
    TempDir dir;
    std::filesystem::path picture = dir / "Example.gif";
    std::filesystem::path pdf = dir / "page.pdf";
    RecordedDialogs dialogs;
    PrintCommands commands{dialogs};
};

TEST_F(PrintToPdf, PrintOneHoldsThePrintTextAndTheMainTexts) {
    CardlinkerRecord record;
    record.siteName = "Example Site";
    record.siteAddress = "http://www.example.com/";
    record.emailAddress = "mail@example.com";
    record.printText = "Cut along the line |x|x|";
    record.addressInfo = "Street 1\r\nTown\r\n";
    record.comments = "My comment";
    record.description = "A site about examples";
    ASSERT_TRUE(commands.printOne(picture, record));
    const QString text = pdfText(pdf);
    for (const char* expected :
         {"Cut along the line |x|x|", "Site: Example Site", "www Address: http://www.example.com/",
          "E-mail address: mail@example.com", "Address Info:", "Street 1", "Town", "Comments:", "My comment",
          "Description:", "A site about examples"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // The fields come in page order, so the site line is printed before the description.
    EXPECT_LT(text.indexOf(QStringLiteral("Site: Example Site")),
              text.indexOf(QStringLiteral("Description:")));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // Character U+2702 is the scissors of the cut line, printed only when a print text is set.
    EXPECT_TRUE(text.contains(QChar(0x2702))) << "the scissors of the cut line";
}

TEST_F(PrintToPdf, WithoutPrintTextNoCutLineIsPrinted) {
    CardlinkerRecord record;
    record.siteName = "Plain";
    ASSERT_TRUE(commands.printOne(picture, record));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Site: Plain")));
    EXPECT_FALSE(text.contains(QChar(0x2702)));
}

TEST_F(PrintToPdf, LongTextsRunOntoFurtherPages) {
    CardlinkerRecord record;
    for (int i = 0; i < 200; ++i)
        record.description += "Line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(commands.printOne(picture, record));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Line 199")));
    // pdftotext separates pages with a form feed, so 200 description lines must reach at least a
    // second page.
    EXPECT_GE(text.count(QChar(0x0C)), 1) << "a page break";
}

TEST_F(PrintToPdf, AMissingPictureFileIsReportedAndNothingPrinted) {
    // The deleted picture produces the message and no PDF file at all.
    std::filesystem::remove(picture);
    EXPECT_FALSE(commands.printOne(picture, CardlinkerRecord{}));
    EXPECT_EQ(dialogs.asked,
              QStringList{QStringLiteral(
                  "The file you are attempting to load cannot be located. Maybe it has been deleted?")});
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintToPdf, APrinterThatRefusesIsReported) {
    // A folder that does not exist makes the printer refuse the output.
    commands.printer().setOutputFileName(
        QString::fromStdString((dir / "missing folder" / "page.pdf").string()));
    EXPECT_FALSE(commands.printOne(picture, CardlinkerRecord{}));
    EXPECT_EQ(dialogs.asked,
              QStringList{QStringLiteral("The printer did not take the page, so nothing was printed.")});
}

} // namespace
} // namespace cl::test
