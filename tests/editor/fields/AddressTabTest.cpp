// The Address sub-tab: kinds and their captions, the Cc and Bcc switches and lists, the address
// prefixes and the values taken from the web browser.

#include "FieldsFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>

namespace cl::test {
namespace {

// Clicks near the left edge at half height, on the box's indicator, so the click toggles it
// whatever the label's width.
void clickCheckBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Opens the control's context menu as a right click does and gives the menu that popped up.
QMenu* openContextMenu(QWidget* control) {
    // sendEvent delivers the event synchronously, and the menu the control opens becomes the
    // active popup. EXPECT_NE only records the failure and still returns null, so callers assert
    // on the result.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(menu, nullptr);
    return menu;
}

// Clicks the first entry whose text matches exactly. If no entry matches, it records a failure and
// clicks nothing.
void chooseFromMenu(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() != caption) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
    }
    ADD_FAILURE() << "no entry " << caption.toStdString();
}

// The cases end on the web kind, the default after showing an empty record, so every click changes
// the selection. The three clicks therefore give exactly three edits.
TEST_F(FieldsFixture, EachKindShowsItsCaptionsAndIsStored) {
    struct KindCase {
        // A pointer to member picks which radio button of the AddressTab each case clicks; it is
        // applied with ->*.
        QRadioButton* AddressTab::*radio;
        const char* kind;
        const char* group;
        const char* label;
    };
    const KindCase cases[] = {
        {&AddressTab::emailRadio, "1", "E-mail Contact", "Contact:"},
        {&AddressTab::mp3Radio, "2", "MP3 Album", "Album Name:"},
        {&AddressTab::wwwRadio, "0", "Site", "Site Name:"},
    };
    fields->show(CardlinkerRecord{}, {});
    QSignalSpy chosen(fields.get(), &EditorFields::kindChosen);
    for (const KindCase& c : cases) {
        // Clicking at (6, 6) lands on the radio indicator.
        QTest::mouseClick(fields->address()->*c.radio, Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(fields->address()->siteGroup->title(), QString::fromLatin1(c.group));
        EXPECT_EQ(fields->address()->nameLabel->text(), QString::fromLatin1(c.label));
        ASSERT_FALSE(chosen.isEmpty());
        // kindChosen carries the stored code as a string: 1 for e-mail, 2 for MP3 and 0 for web.
        EXPECT_EQ(chosen.takeLast().at(0).toString(), QString::fromLatin1(c.kind));
        CardlinkerRecord stored;
        fields->storeInto(stored);
        EXPECT_EQ(stored.kind, c.kind);
    }
    EXPECT_EQ(edits, 3);
}

TEST_F(FieldsFixture, LoadedKindShowsItsCaptions) {
    CardlinkerRecord record;
    record.kind = "2";
    fields->show(record, {});
    EXPECT_EQ(fields->address()->nameLabel->text(), QStringLiteral("Album Name:"));
    EXPECT_EQ(fields->address()->siteGroup->title(), QStringLiteral("MP3 Album"));
}

// The Cc button needs both the e-mail kind and the Cc box checked. Checking the box first and
// choosing e-mail afterwards must still enable the button. The switches are stored as the strings
// 1 and 0.
TEST_F(FieldsFixture, ChoosingEmailWithCcCheckedEnablesCcAndUncheckingDisablesIt) {
    fields->show(CardlinkerRecord{}, {});
    AddressTab* tab = fields->address();
    EXPECT_FALSE(tab->ccButton->isEnabled());
    clickCheckBox(tab->ccCheck);
    QTest::mouseClick(tab->emailRadio, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(tab->ccButton->isEnabled());
    EXPECT_FALSE(tab->bccButton->isEnabled());
    CardlinkerRecord stored;
    fields->storeInto(stored);
    EXPECT_EQ(stored.ccEnabled, "1");
    EXPECT_EQ(stored.bccEnabled, "0");
    clickCheckBox(tab->ccCheck);
    EXPECT_FALSE(tab->ccButton->isEnabled());
    fields->storeInto(stored);
    EXPECT_EQ(stored.ccEnabled, "0");
}

// listAnswer is what the fixture's list dialog returns, and nullopt stands for Cancel. Only the Cc
// change counts as an edit. The Bcc list was never set, so it stays empty.
TEST_F(FieldsFixture, CcAndBccButtonsEditTheirLists) {
    CardlinkerRecord record;
    record.ccEnabled = record.bccEnabled = "1";
    record.ccList = "old@example.com";
    fields->show(record, {});
    listAnswer = QStringLiteral("a@example.com, |x|x|");
    QTest::mouseClick(fields->address()->ccButton, Qt::LeftButton);
    listAnswer = std::nullopt; // cancelled: the Bcc list stays
    QTest::mouseClick(fields->address()->bccButton, Qt::LeftButton);
    EXPECT_EQ(listCaptions, (QStringList{QStringLiteral("Cc"), QStringLiteral("Bcc")}));
    CardlinkerRecord stored;
    fields->storeInto(stored);
    EXPECT_EQ(stored.ccList, "a@example.com, |x|x|");
    EXPECT_EQ(stored.bccList, "");
    EXPECT_EQ(edits, 1);
}

TEST_F(FieldsFixture, AddressPrefixGoesWhereTheCursorStands) {
    struct PrefixCase {
        const char* caption;
        const char* expected;
    };
    const PrefixCase cases[] = {
        {"http://www.", "examhttp://www.ple.com"},
        {"https://www.", "examhttps://www.ple.com"},
        {"http://", "examhttp://ple.com"},
        {"ftp://", "examftp://www.ple.com"},
    };
    for (const PrefixCase& c : cases) {
        fields->show(CardlinkerRecord{}, {});
        QLineEdit* address = fields->address()->siteAddress;
        QTest::keyClicks(address, QStringLiteral("example.com"));
        QTest::keyClick(address, Qt::Key_Home);
        // Home then four Right presses put the cursor at position 4.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(address, Qt::Key_Right);
        QMenu* menu = openContextMenu(address);
        ASSERT_NE(menu, nullptr);
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << action->text();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("http://www."), QStringLiteral("https://www."),
                                         QStringLiteral("http://"), QStringLiteral("ftp://")}));
        chooseFromMenu(menu, QString::fromLatin1(c.caption));
        EXPECT_EQ(address->text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(address->selectedText(), address->text()) << "the whole field is selected";
        CardlinkerRecord stored;
        fields->storeInto(stored);
        EXPECT_EQ(stored.siteAddress, c.expected);
    }
}

// With no browser found, the update action reports that and leaves the name empty. Once frontPage
// is set, the first entry of each button's menu copies the page's title or address verbatim,
// including the bar in the title.
TEST_F(FieldsFixture, SiteNameAndAddressComeFromTheBrowsersFrontPage) {
    fields->show(CardlinkerRecord{}, {});
    fields->address()->updateSiteName->trigger();
    EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("Could not find any running web browser!")});
    EXPECT_TRUE(fields->address()->siteName->text().isEmpty());

    // frontPage is the title and address that the fixture reports for the browser's front page.
    frontPage = FrontPage{QStringLiteral("Example Domain | Home"), QStringLiteral("https://example.com/")};
    fields->address()->siteNameButton->menu()->actions().first()->trigger();
    fields->address()->siteAddressButton->menu()->actions().first()->trigger();
    CardlinkerRecord stored;
    fields->storeInto(stored);
    EXPECT_EQ(stored.siteName, "Example Domain | Home");
    EXPECT_EQ(stored.siteAddress, "https://example.com/");
    EXPECT_EQ(fields->address()->siteNameButton->menu()->actions().first()->text(),
              QStringLiteral("Update Site Name"));
    EXPECT_EQ(fields->address()->siteAddressButton->menu()->actions().first()->text(),
              QStringLiteral("Update Site Address"));
}

// The creator and distributor fields each offer a single context entry made of "Paste : " and the
// preferred value, and choosing it fills the field. Non-ASCII text passes through unchanged.
TEST_F(FieldsFixture, CreatorAndDistributorOfferThePreferredValues) {
    settings.DefaultCreator = "me@example.com |x|x|";
    settings.DefaultDistributor = "Bramblewick Ωμέγα";
    fields->show(CardlinkerRecord{}, {});
    // Tab 6 is Classification; it must be in front for the context menus to open on visible
    // fields.
    clickTab(window, 6);
    struct DefaultCase {
        QLineEdit* field;
        QString entry;
        const char* value;
    };
    const DefaultCase cases[] = {
        {fields->classification()->creator, QStringLiteral("Paste : me@example.com |x|x|"),
         "me@example.com |x|x|"},
        {fields->classification()->distributor, QStringLiteral("Paste : Bramblewick Ωμέγα"),
         "Bramblewick Ωμέγα"},
    };
    for (const DefaultCase& c : cases) {
        QMenu* menu = openContextMenu(c.field);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), c.entry);
        chooseFromMenu(menu, c.entry);
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.value));
    }
    CardlinkerRecord stored;
    fields->storeInto(stored);
    EXPECT_EQ(stored.creator, "me@example.com |x|x|");
    EXPECT_EQ(stored.distributor, "Bramblewick Ωμέγα");
}

} // namespace
} // namespace cl::test
