/*
 * Checks PreviewRow, the record behind one window row. It covers the row's pipe-separated text in
 * two field orders and the date text that FileDateText builds. It also checks that a row built
 * when a window opens matches the file on disk: name, date, size, path, index and stamp.
 */
#include "StoreFixture.h"

#include "document/PipeRecord.h"

using namespace cl;
using namespace cl::test;

namespace {

const PreviewRow kRow{"site.gif", "02.01.04 10:15:30", 12345, "/data/Travel/site.gif", 3, {}};

TEST(PreviewRowText, HasTheFieldsInTheirPlaces) {
    // dateFirstText swaps only the first two fields; the empty fourth field and the trailing " | "
    // stay in place.
    EXPECT_EQ(kRow.text(), " site.gif | 02.01.04 10:15:30 | 12345 |  | /data/Travel/site.gif | 3 | ");
    EXPECT_EQ(kRow.dateFirstText(),
              " 02.01.04 10:15:30 | site.gif | 12345 |  | /data/Travel/site.gif | 3 | ");

    const std::string text = kRow.text().toStdString();
    const std::pair<int, std::string> fields[] = {{1, "site.gif"}, {2, "02.01.04 10:15:30"},     {3, "12345"},
                                                  {4, ""},         {5, "/data/Travel/site.gif"}, {6, "3"}};
    // PipeField counts fields from 1 and returns them without the surrounding spaces.
    for (const auto& [n, value] : fields)
        EXPECT_EQ(PipeField(text, n), value) << "field " << n;
}

// The time is left out only at exactly midnight: 00:00:01 already shows it. Under the US locale
// the same date becomes "1/2/04" with a 12-hour time.
TEST(PreviewRowText, DateIsShortDateAndLongTimeWithoutTheTimeAtMidnight) {
    struct Case {
        QLocale locale;
        QTime time;
        QString text;
    };
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const Case cases[] = {{german, QTime(10, 15, 30), "02.01.04 10:15:30"},
                          {german, QTime(0, 0, 0), "02.01.04"},
                          {german, QTime(0, 0, 1), "02.01.04 00:00:01"},
                          {american, QTime(22, 5, 0), "1/2/04 10:05:00 PM"}};
    for (const auto& c : cases)
        EXPECT_EQ(FileDateText(QDateTime(QDate(2004, 1, 2), c.time), c.locale), c.text)
            << c.text.toStdString();
}

TEST_F(StoreTest, ARowDescribesTheFileAsItIsOnDisk) {
    const QString folder = collection("Rows");
    const QString path = addCardlinker(folder, "site.gif", 40);
    addCardlinker(folder, "another.gif");
    const QDateTime modified(QDate(2003, 12, 15), QTime(8, 30, 0));
    setModified(path, modified);

    const PreviewItems& window = openWindow(folder);
    const PreviewItem& item = window.at(*window.indexOfName("site.gif"));
    // The index is 1 because "another.gif" sorts before "site.gif" in the window. The date text
    // follows the store's own locale setting.
    const PreviewRow expected{"site.gif", FileDateText(modified, store.settings().locale),
                              static_cast<qint64>(bytes(path).size()), path, 1, *StampOf(path)};
    EXPECT_EQ(item.row, expected);
    EXPECT_EQ(item.path, path);
    EXPECT_EQ(LabellingRenderer::madeFor(item.thumbnail), path);
}

} // namespace
