/*
 * Tests the drop-info panel. ReadDropInfoFields turns a profile ini plus a separate email address
 * into a fixed list of labelled fields. StartsFieldDrag decides whether a press may start dragging
 * a field's text. DropInfoWindow shows the fields read-only in a window that stays on top and can
 * be dragged by its background.
 */
#include "SearchFixture.h"

#include "search/dropinfo/DropInfoFields.h"
#include "search/dropinfo/DropInfoWindow.h"

#include <QTest>

namespace cl::test {
namespace {

TEST(DropInfoTest, ReadsTheProfileInTheWindowsOrderAndTheSettingsEmail) {
    TempDir dir;
    writeFile(dir / "userProfile.ini",
              "[userProfile]\nFirst Name=Åsa\nLast Name=O'Brien | x\nZip=12345\nCountry=日本\nFax=\n");
    // The email comes from the second argument and is not taken from the profile file.
    const DropInfoFields fields = ReadDropInfoFields(dir / "userProfile.ini", "me@example.org");
    QStringList labels;
    for (const auto& f : fields)
        labels.append(f.label);
    // All labels appear in a fixed order, including those the file does not contain. Email sits
    // near the end and Country comes last.
    EXPECT_EQ(labels, (QStringList{"First Name:", "Last Name:", "Company:", "Street Address:  ", "City: ",
                                   "State:", "Zip/Postal code:", "Phone:", "Mobile Phone:", "Business Phone:",
                                   "Fax:", "Email:", "Country:"}));
    EXPECT_EQ(fields[0].value, QString::fromUtf8("Åsa"));
    // Apostrophes, pipes and non-ASCII text come back exactly as written.
    EXPECT_EQ(fields[1].value, "O'Brien | x");
    EXPECT_EQ(fields[2].value, "");
    EXPECT_EQ(fields[6].value, "12345");
    EXPECT_EQ(fields[11].value, "me@example.org");
    EXPECT_EQ(fields[12].value, QString::fromUtf8("日本"));

    // A missing profile still yields labelled fields, each with an empty value.
    const DropInfoFields none = ReadDropInfoFields(dir / "missing.ini", {});
    for (const auto& f : none)
        EXPECT_TRUE(f.value.isEmpty());
}

TEST(DropInfoTest, ADragStartsOnlyFromAFilledFieldAwayFromItsCorner) {
    // A press is refused only when both coordinates are small, as at (9, 9). Moving out along
    // either axis, to (30, 5) or (5, 12), allows a drag. Empty text never starts one.
    EXPECT_TRUE(StartsFieldDrag({30, 5}, "text"));
    EXPECT_TRUE(StartsFieldDrag({5, 12}, "text"));
    EXPECT_FALSE(StartsFieldDrag({9, 9}, "text"));
    EXPECT_FALSE(StartsFieldDrag({30, 5}, ""));
}

TEST(DropInfoTest, FieldsAreReadOnlyAndTheBackgroundMovesTheWindow) {
    DropInfoFields fields;
    // The other fields stay default-constructed and empty.
    fields[0] = {"First Name:", "Ann"};
    DropInfoWindow window(fields);
    window.move(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.field(0)->isReadOnly());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Typed keys must leave a read-only field unchanged.
    QTest::keyClicks(window.field(0), "x");
    EXPECT_EQ(window.field(0)->text(), "Ann");
    // Three pixels inside the bottom-right corner, a point on the background rather than on a
    // field.
    const QPoint background(window.width() - 3, window.height() - 3);
    QTest::mousePress(&window, Qt::LeftButton, {}, background);
    // The move event is built by hand so that it carries the held left button along with both
    // local and global positions.
    QMouseEvent move(QEvent::MouseMove, QPointF(background + QPoint(40, 25)),
                     QPointF(window.mapToGlobal(background + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, background + QPoint(40, 25));
    // The window follows the 40 by 25 pixel drag, from (100, 100) to (140, 125).
    EXPECT_EQ(window.pos(), QPoint(140, 125));
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

} // namespace
} // namespace cl::test
