// Every field shown and stored again keeps its value, however hostile; typing reaches the record.

#include "FieldsFixture.h"

#include <QComboBox>
#include <QStackedWidget>

namespace cl::test {
namespace {

// 10000 characters, far longer than any typical value, to catch truncation.
const QString kLongText = QString(10000, QLatin1Char('w'));

// multiLine chooses which line-break sample hostileValues adds.
struct FieldCase {
    const char* field;
    bool multiLine;
};

// The names are the ones setField and field accept. There are 21 entries, including ccList and
// bccList, which have no typing control of their own.
const FieldCase kTextFields[] = {
    {"siteName", false},       {"siteAddress", false},    {"emailAddress", false},  {"addressInfo", true},
    {"respondAddress", false}, {"respondSubject", false}, {"respondMessage", true}, {"description", true},
    {"comments", true},        {"tickerText", false},     {"tickerAddress", false}, {"printText", false},
    {"linkPage", true},        {"language", false},       {"country", false},       {"channel", false},
    {"created", false},        {"creator", false},        {"distributor", false},   {"ccList", false},
    {"bccList", false},
};

// Returns seven values: six shared by all fields plus one line-break sample chosen by multiLine.
QStringList hostileValues(bool multiLine) {
    QStringList values{QStringLiteral("|"),
                       QStringLiteral("|x|x|"),
                       QStringLiteral("|z|z|"),
                       QStringLiteral("]"),
                       QStringLiteral("Ελληνικά 日本語 עברית"),
                       kLongText};
    // A single-line field shows a line break too (files made elsewhere may hold one).
    values << (multiLine ? QStringLiteral("first line\r\n\r\n|x|x| third\r\n")
                         : QStringLiteral("one\r\ntwo"));
    return values;
}

TEST_F(FieldsFixture, EveryTextFieldKeepsHostileTextFromShowToStore) {
    for (const FieldCase& c : kTextFields) {
        for (const QString& value : hostileValues(c.multiLine)) {
            CardlinkerRecord record;
            // setField returns false for an unknown name, so a misspelt entry in kTextFields fails
            // here.
            ASSERT_TRUE(record.setField(c.field, value.toStdString()));
            fields->show(record, QStringLiteral("today"));
            CardlinkerRecord stored;
            fields->storeInto(stored);
            EXPECT_EQ(stored.field(c.field), value.toStdString())
                << c.field << " with " << value.left(30).toStdString();
            // Whole-record equality also catches show or storeInto changing any field other than
            // the one under test.
            EXPECT_EQ(stored, record) << c.field;
        }
    }
    EXPECT_EQ(edits, 0) << "showing a record is no edit";
}

// refreshSeconds lies beyond the 32-bit range, so the seconds control must carry the full 64-bit
// value through its text. A referFlag of 0 shows as a checked no-referral box.
TEST_F(FieldsFixture, NumbersAndSwitchesKeepTheirValues) {
    CardlinkerRecord record;
    record.kind = "2";
    record.ccEnabled = "1";
    record.bccEnabled = "0";
    record.referFlag = "0";
    record.refreshSeconds = -12345678901LL;
    record.locationX = 180;
    record.locationY = 33;
    fields->show(record, {});
    CardlinkerRecord stored;
    fields->storeInto(stored);
    EXPECT_EQ(stored, record);
    EXPECT_TRUE(fields->address()->mp3Radio->isChecked());
    EXPECT_TRUE(fields->classification()->noReferral->isChecked());
    EXPECT_EQ(fields->autoRefresh()->seconds->text(), QStringLiteral("-12345678901"));
}

// No tab shows these fields, so stored is given the same values beforehand. Equality holds only if
// storeInto does not overwrite them with anything else.
TEST_F(FieldsFixture, FieldsThatNoTabShowsKeepTheirValues) {
    CardlinkerRecord record;
    record.netId = "12";
    record.productWord = "word";
    record.revision = "7";
    fields->show(record, {});
    CardlinkerRecord stored;
    stored.netId = "12";
    stored.productWord = "word";
    stored.revision = "7";
    fields->storeInto(stored);
    EXPECT_EQ(stored, record);
}

// Every typing control must write the typed text to its own record field, count as an edit, and
// become the paste target.
TEST_F(FieldsFixture, TypedTextReachesTheRecordAndCountsAsEdit) {
    fields->show(CardlinkerRecord{}, {});
    const QString typed = QStringLiteral("|x|x| ]Ωμέγα");
    struct Typed {
        QWidget* control;
        const char* field;
    };
    const Typed controls[] = {
        {fields->address()->siteName, "siteName"},
        {fields->address()->siteAddress, "siteAddress"},
        {fields->address()->emailAddress, "emailAddress"},
        {fields->address()->addressInfo, "addressInfo"},
        {fields->response()->respondAddress, "respondAddress"},
        {fields->response()->respondSubject, "respondSubject"},
        {fields->response()->respondMessage, "respondMessage"},
        {fields->description()->text, "description"},
        {fields->comments()->text, "comments"},
        {fields->ticker()->tickerText, "tickerText"},
        {fields->ticker()->tickerAddress, "tickerAddress"},
        {fields->print()->printText, "printText"},
        {fields->linkPage()->text, "linkPage"},
        {fields->classification()->language, "language"},
        {fields->classification()->country, "country"},
        {fields->classification()->channel, "channel"},
        {fields->classification()->created, "created"},
        {fields->classification()->creator, "creator"},
        {fields->classification()->distributor, "distributor"},
    };
    for (const Typed& t : controls) {
        // Bring the control's tab forward, as a user must before typing.
        for (QWidget* w = t.control; w; w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) stack->setCurrentWidget(w);
        const int before = edits;
        QWidget* target = t.control;
        // A combo box takes typed text through its line edit, but the paste target is still
        // expected to be the combo box itself.
        if (auto* list = qobject_cast<QComboBox*>(target)) target = list->lineEdit();
        typeText(target, typed);
        CardlinkerRecord stored;
        fields->storeInto(stored);
        EXPECT_EQ(stored.field(t.field), typed.toStdString()) << t.field;
        EXPECT_GT(edits, before) << t.field;
        EXPECT_EQ(fields->pasteTarget(), t.control) << t.field;
    }
}

// reset returns every field to the values of a default CardlinkerRecord, with the web kind, the Cc
// button off and the referral box unchecked, and it clears the last-modified text.
TEST_F(FieldsFixture, ResetRestoresTheDefaultsOfANewRecord) {
    CardlinkerRecord record;
    record.siteName = "Old";
    record.kind = "1";
    record.ccEnabled = "1";
    record.locationX = 50;
    record.locationY = 60;
    record.refreshSeconds = 30;
    record.referFlag = "0";
    fields->show(record, QStringLiteral("yesterday"));
    fields->reset();
    CardlinkerRecord stored;
    fields->storeInto(stored);
    EXPECT_EQ(stored, CardlinkerRecord{});
    EXPECT_TRUE(fields->address()->wwwRadio->isChecked());
    EXPECT_FALSE(fields->address()->ccButton->isEnabled());
    EXPECT_FALSE(fields->classification()->noReferral->isChecked());
    EXPECT_TRUE(fields->classification()->lastModified->text().isEmpty());
}

// The box is inverted: checked stores 0 and unchecked stores 1. Two clicks make two edits.
TEST_F(FieldsFixture, ReferralBoxStoresZeroWhenCheckedAndOneWhenUnchecked) {
    fields->show(CardlinkerRecord{}, {});
    QCheckBox* box = fields->classification()->noReferral;
    // Tab 6, Classification, is brought forward so the box can be clicked.
    clickTab(window, 6);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    CardlinkerRecord stored;
    fields->storeInto(stored);
    EXPECT_EQ(stored.referFlag, "0");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    fields->storeInto(stored);
    EXPECT_EQ(stored.referFlag, "1");
    EXPECT_EQ(edits, 2);
}

// Disabled line edits ignore key clicks, and enabling them again accepts typing.
TEST_F(FieldsFixture, DisabledFieldsTakeNoInput) {
    fields->show(CardlinkerRecord{}, {});
    fields->setFieldsEnabled(false);
    QTest::keyClicks(fields->address()->siteName, QStringLiteral("typed"));
    EXPECT_TRUE(fields->address()->siteName->text().isEmpty());
    fields->setFieldsEnabled(true);
    QTest::keyClicks(fields->address()->siteName, QStringLiteral("typed"));
    EXPECT_EQ(fields->address()->siteName->text(), QStringLiteral("typed"));
}

} // namespace
} // namespace cl::test
