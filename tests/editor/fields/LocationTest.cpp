// The "Location" tab: the map, the position switch and the marker.

#include "FieldsFixture.h"

#include "core/widgets/TextFit.h"
#include "editor/fields/MapLocation.h"
#include "media/info/InfoPictures.h"

namespace cl::test {
namespace {

// The Location page sits at index 5 of the fixture's tabs, after Address Info, Content, Password,
// Link Page and Selector.
constexpr int kLocationTab = 5;

class LocationFixture : public FieldsFixture {
protected:
    void SetUp() override {
        FieldsFixture::SetUp();
        // The map is drawn only while the picture is shown; NoPictureNoMap turns it off again.
        fields->setPictureShown(true);
    }
    LocationTab* tab() { return fields->location(); }
    void switchEditingOn() {
        QCheckBox* box = tab()->editPosition;
        // The click at x 6, mid-height, lands on the box's indicator rather than its label.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        ASSERT_TRUE(box->isChecked());
    }
    // Reads the position the way saving does, by storing the fields into a fresh record.
    QPoint stored() {
        CardlinkerRecord record;
        fields->storeInto(record);
        return {int(record.locationX), int(record.locationY)};
    }
};

TEST_F(LocationFixture, AClickWithEditingOnStoresThePlaceMinusFour) {
    fields->show(CardlinkerRecord{}, {});
    clickTab(window, kLocationTab);
    switchEditingOn();
    QTest::mouseClick(tab()->map, Qt::LeftButton, {}, QPoint(100, 50));
    // Each coordinate is stored 4 less than the click: (100, 50) becomes (96, 46), and the change
    // is reported as one edit.
    EXPECT_EQ(stored(), QPoint(96, 46));
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(tab()->map->blinking());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab()->map->markerLit(); }));
    // The marker is drawn 4 pixels right of and below the stored place, so the stored (96, 46) is
    // compared at (100, 50) with pixel (4, 4) of the marker picture. The lit and unlit pictures
    // differ, so waiting for each state in turn shows the blinking.
    EXPECT_EQ(tab()->map->shownImage().pixelColor(96 + 4, 46 + 4), MarkerPicture(true).pixelColor(4, 4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tab()->map->markerLit(); })) << "it blinks";
    EXPECT_EQ(tab()->map->shownImage().pixelColor(96 + 4, 46 + 4), MarkerPicture(false).pixelColor(4, 4));
}

TEST_F(LocationFixture, WithoutEditingAClickChangesNothingAndShowingTheTabSwitchesEditingOff) {
    CardlinkerRecord record;
    record.locationX = 150;
    record.locationY = 70;
    fields->show(record, {});
    clickTab(window, kLocationTab);
    QTest::mouseClick(tab()->map, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(stored(), QPoint(150, 70));
    switchEditingOn();
    // Leaving the tab and showing it again switches editing off, so the later click changes
    // nothing and no edit is counted.
    clickTab(window, 0);
    clickTab(window, kLocationTab);
    EXPECT_FALSE(tab()->editPosition->isChecked());
    QTest::mouseClick(tab()->map, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(stored(), QPoint(150, 70));
    EXPECT_EQ(edits, 0);
}

TEST_F(LocationFixture, AClickNearTheLeftEdgeStoresThePlaceButShowsNoMarker) {
    fields->show(CardlinkerRecord{}, {});
    clickTab(window, kLocationTab);
    switchEditingOn();
    QTest::mouseClick(tab()->map, Qt::LeftButton, {}, QPoint(3, 40));
    // The click at x 3 stores -1, and with that value no marker blinks.
    EXPECT_EQ(stored(), QPoint(-1, 36));
    EXPECT_FALSE(tab()->map->blinking());
}

TEST_F(LocationFixture, AnUnknownPlaceShowsTheNoteAndAKnownOneDoesNot) {
    // The region covered by the no-location sign.
    const QRect sign(kNoLocationPlace, NoLocationPicture().size());
    fields->show(CardlinkerRecord{}, {});
    const QImage unknown = tab()->map->shownImage();
    EXPECT_FALSE(tab()->map->blinking());
    CardlinkerRecord record;
    record.locationX = 300;
    record.locationY = 20;
    fields->show(record, {});
    const QImage known = tab()->map->shownImage();
    EXPECT_TRUE(tab()->map->blinking());
    // With a known place, that region is plain map.
    EXPECT_EQ(known.copy(sign), WorldMap(kWorldMapSize).copy(sign)) << "no sign over the map";
    EXPECT_NE(unknown.copy(sign), known.copy(sign)) << "the sign stands at its place";
}

TEST_F(LocationFixture, NoPictureNoMap) {
    CardlinkerRecord record;
    record.locationX = 300;
    record.locationY = 20;
    fields->show(record, {});
    fields->setPictureShown(false);
    EXPECT_FALSE(tab()->map->blinking());
    const QImage shown = tab()->map->shownImage();
    // With the picture off, two distant pixels have the same colour and the area keeps the map's
    // size.
    EXPECT_EQ(shown.pixelColor(10, 10), shown.pixelColor(200, 100)) << "an empty area";
    EXPECT_EQ(shown.size(), kWorldMapSize);
}

TEST_F(LocationFixture, TheAddressLineFollowsTheKind) {
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    bold.setPointSize(9);
    CardlinkerRecord record;
    record.siteAddress = "http://www.example.com/" + std::string(200, 'p');
    record.emailAddress = "mail@example.com";
    fields->show(record, {});
    const QString site = QString::fromStdString(record.siteAddress);
    // The site address is 223 characters long, so it is cut to 210 pixels in bold 9-point Arial
    // and ends in "...". The address line then follows the kind: the e-mail radio shows the mail
    // address and the mp3 radio shows nothing.
    EXPECT_EQ(tab()->map->addressLine(), ShortenToWidth(site, 210, bold));
    EXPECT_TRUE(tab()->map->addressLine().endsWith(QStringLiteral("...")));
    QTest::mouseClick(fields->address()->emailRadio, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(tab()->map->addressLine(), QStringLiteral("mail@example.com"));
    QTest::mouseClick(fields->address()->mp3Radio, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(tab()->map->addressLine().isEmpty());
}

} // namespace
} // namespace cl::test
