// The ticker preview, copy and paste of text, the focus on tab changes and the hints.

#include "FieldsFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>

namespace cl::test {
namespace {

// Drives the editor's field tabs with real mouse and key events through QTest. It checks the
// ticker preview, the animate-ticker preference, which field gets focus and selection on a tab
// change, copy and paste through the clipboard, status hints, and the print, preferences and
// address-launch signals. Every test uses ActiveFieldsFixture, which activates the window and
// loads a record with a site name, language and reply address, so focus checks can compare the
// selected text against those values. Results are read from QSignalSpy on EditorFields signals,
// from the fixture's settings and edit counter, and from the widgets' own state.
constexpr int kContentTab = 1;
constexpr int kClassificationTab = 6;
// An index within the content sub-tabs, not the window's tabs; it is only passed together with
// contentTabs().
constexpr int kTickerSubTab = 2;

// Adds an active window and a loaded record to FieldsFixture, so the focus checks below run
// against a window that can hold keyboard focus.
class ActiveFieldsFixture : public FieldsFixture {
protected:
    void SetUp() override {
        FieldsFixture::SetUp();
        window.activateWindow();
        // An ASSERT in SetUp ends the test here if the window never becomes active, instead of
        // letting focus checks fail later for an unrelated reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        CardlinkerRecord record;
        record.siteName = "Example";
        record.language = "English -- EN";
        record.respondAddress = "reply@example.com";
        // These three values are what the focus tests expect to find selected when their tab is
        // entered.
        fields->show(record, {});
    }
};

TEST_F(ActiveFieldsFixture, TickerPreviewFollowsTheTextAndLaunchesItsAddress) {
    clickTab(window, kContentTab);
    clickTab(fields->contentTabs(), kTickerSubTab);
    TickerTab* tab = fields->ticker();
    QTest::keyClicks(tab->tickerText, QStringLiteral("News |x|x|"));
    // The expected preview is the typed text with two spaces appended, so the preview pads the
    // text rather than showing the field verbatim.
    EXPECT_EQ(tab->preview->shownText(), QStringLiteral("News |x|x|  "));

    // The spy is made before either click so that both are recorded; the first click, with no
    // address yet, must add nothing to it.
    QSignalSpy launched(fields.get(), &EditorFields::launchAddress);
    QTest::mouseClick(tab->preview, Qt::LeftButton);
    EXPECT_TRUE(launched.isEmpty()) << "no address, nothing to launch";
    QTest::keyClicks(tab->tickerAddress, QStringLiteral("http://example.com/news"));
    // After the address is typed, the same click must emit exactly once with that address
    // unchanged.
    QTest::mouseClick(tab->preview, Qt::LeftButton);
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched.first().at(0).toString(), QStringLiteral("http://example.com/news"));
}

TEST_F(ActiveFieldsFixture, AnimateTickerIsThePreferenceAndMovesThePreview) {
    clickTab(window, kContentTab);
    clickTab(fields->contentTabs(), kTickerSubTab);
    TickerTab* tab = fields->ticker();
    QTest::keyClicks(tab->tickerText, QStringLiteral("Moving text"));
    ASSERT_TRUE(tab->animate->isChecked()) << "the preference starts as Yes";
    // The edit count after typing is the baseline that toggling the preference must leave as it
    // is.
    const int typedEdits = edits;
    // The box starts checked, so the preview should start moving on its own; qWaitFor gives up
    // after its default timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tab->preview->offset() > 0; }));
    // A point 6 pixels from the left, halfway down, so the click lands on the box itself whatever
    // the width of its label.
    QTest::mouseClick(tab->animate, Qt::LeftButton, {}, QPoint(6, tab->animate->height() / 2));
    EXPECT_EQ(settings.animateTicker, "No");
    EXPECT_FALSE(tab->preview->animated());
    // Turning animation off puts the preview back at offset 0, not merely pausing it where it was.
    EXPECT_EQ(tab->preview->offset(), 0);
    QTest::mouseClick(tab->animate, Qt::LeftButton, {}, QPoint(6, tab->animate->height() / 2));
    EXPECT_EQ(settings.animateTicker, "Yes");
    EXPECT_TRUE(tab->preview->animated());
    EXPECT_EQ(edits, typedEdits) << "the preference is no field of the cardlinker";
}

TEST_F(ActiveFieldsFixture, TabChangesFocusTheFirstFieldAndMakeItThePasteTarget) {
    // The spy is made before the tab change so the hint sent by that change is caught.
    QSignalSpy hints(fields.get(), &EditorFields::statusHint);
    clickTab(window, kClassificationTab);
    QComboBox* language = fields->classification()->language;
    EXPECT_TRUE(language->lineEdit()->hasFocus());
    // Entering a tab selects the whole text of its first field, here the language loaded in SetUp,
    // so typing replaces it.
    EXPECT_EQ(language->lineEdit()->selectedText(), QStringLiteral("English -- EN"));
    // The focused field also becomes the paste target, so a paste straight after a tab change goes
    // there without a click.
    EXPECT_EQ(fields->pasteTarget(), language);
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_TRUE(hints.last().at(0).toString().isEmpty()) << "a tab change clears the status bar";

    clickTab(window, 0);
    EXPECT_TRUE(fields->address()->siteName->hasFocus());
    EXPECT_EQ(fields->address()->siteName->selectedText(), QStringLiteral("Example"));
    // Switching the inner address-info tabs focuses the first field of the sub-tab now shown, just
    // as the outer tabs do.
    clickTab(fields->addressInfoTabs(), 1);
    EXPECT_TRUE(fields->response()->respondAddress->hasFocus());
    EXPECT_EQ(fields->response()->respondAddress->selectedText(), QStringLiteral("reply@example.com"));
    clickTab(window, kContentTab);
    EXPECT_TRUE(fields->description()->text->hasFocus());
}

TEST_F(ActiveFieldsFixture, NothingIsFocusedWhileNoCardlinkerIsLoaded) {
    // With the fields disabled, as while no cardlinker is loaded, a tab change must leave focus
    // where it is.
    fields->setFieldsEnabled(false);
    clickTab(window, kClassificationTab);
    EXPECT_FALSE(fields->classification()->language->lineEdit()->hasFocus());
}

TEST_F(ActiveFieldsFixture, FocusFirstFieldBringsAddressInfoForward) {
    clickTab(window, kClassificationTab);
    // Brings both the outer tab and the inner address-info tab back to index 0 from wherever the
    // window was.
    fields->focusFirstField();
    EXPECT_EQ(window.currentIndex(), 0);
    EXPECT_EQ(fields->addressInfoTabs()->currentIndex(), 0);
    EXPECT_TRUE(fields->address()->siteName->hasFocus());
    EXPECT_EQ(fields->address()->siteName->selectedText(), QStringLiteral("Example"));
}

TEST_F(ActiveFieldsFixture, CopyTextTakesTheSelectionOfTheCurrentTab) {
    QLineEdit* address = fields->address()->siteAddress;
    QTest::keyClicks(address, QStringLiteral("http://example.com"));
    // Ctrl+A selects the whole typed address, and copyText then copies the selection of the field
    // focused on the current tab.
    QTest::keyClick(address, Qt::Key_A, Qt::ControlModifier);
    fields->copyText();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("http://example.com"));
}

TEST_F(ActiveFieldsFixture, PasteTextGoesIntoTheFieldLastClickedOrTypedIn) {
    QApplication::clipboard()->setText(QStringLiteral("pasted |z|z| 日本"));
    QLineEdit* email = fields->address()->emailAddress;
    QTest::mouseClick(email, Qt::LeftButton);
    // The radio button takes the last click but is not a text field, so the paste target stays on
    // the e-mail field.
    QTest::mouseClick(fields->address()->wwwRadio, Qt::LeftButton, {}, QPoint(6, 6)); // not a text field
    fields->pasteText();
    EXPECT_EQ(email->text(), QStringLiteral("pasted |z|z| 日本"));

    QPlainTextEdit* info = fields->address()->addressInfo;
    // A click on the viewport of the plain-text edit makes it the target; the e-mail field keeps
    // the text it already received.
    QTest::mouseClick(info->viewport(), Qt::LeftButton);
    fields->pasteText();
    CardlinkerRecord stored;
    // Storing into a record shows that both pastes reached the fields the record is built from,
    // not only what the widgets display.
    fields->storeInto(stored);
    EXPECT_EQ(stored.addressInfo, "pasted |z|z| 日本");
    EXPECT_EQ(stored.emailAddress, "pasted |z|z| 日本");
}

TEST_F(ActiveFieldsFixture, ControlsCarryTheirHints) {
    struct HintCase {
        QWidget* control;
        const char* hint;
    };
    const HintCase cases[] = {
        {fields->address()->siteName, "Site, e-mail or MP3 name"},
        {fields->address()->siteAddressButton, "Click to update site address from web browser"},
        {fields->address()->ccCheck,
         "Check to use defined Cc e-mail addresses in this Cardlinkers e-mail function"},
        {fields->address()->mp3Radio, "Select to make this Cardlinker an MP3 Cardlinker"},
        {fields->response()->respondMessage, "Put this message in response e-mail"},
        {fields->ticker()->preview, "This is how the ticker will appear"},
        {fields->print()->printOneButton, "Click to print one copy of this Cardlinker"},
        {fields->autoRefresh()->seconds,
         "Sets number of seconds between refreshing the Internet Explorer window"},
        {fields->linkPage()->settingsButton, "Click to launch Link Page preferences"},
        {fields->location()->editPosition, "Check to edit the server position. Click the map to position"},
        {fields->classification()->lastModified, "Specifies when this Cardlinker was last modified"},
    };
    for (const HintCase& c : cases)
        EXPECT_EQ(c.control->statusTip(), QString::fromUtf8(c.hint));
    EXPECT_EQ(fields->address()->siteGroup->statusTip(), QStringLiteral(" "));
    QSignalSpy hints(fields.get(), &EditorFields::statusHint);
    // Delivers by hand the kind of status tip event Qt sends when the pointer enters a widget; the
    // fields must pass its text on as statusHint.
    QStatusTipEvent tip(fields->address()->siteName->statusTip());
    QApplication::sendEvent(fields->address()->siteName, &tip);
    ASSERT_FALSE(hints.isEmpty());
    EXPECT_EQ(hints.last().at(0).toString(), QStringLiteral("Site, e-mail or MP3 name"));
}

TEST_F(ActiveFieldsFixture, ButtonsAskTheWindowForPrintingAndPreferences) {
    QSignalSpy prints(fields.get(), &EditorFields::printRequested);
    QSignalSpy preferences(fields.get(), &EditorFields::preferencesRequested);
    clickTab(window, kContentTab);
    // Content sub-tab 3 is the one that holds the three print buttons.
    clickTab(fields->contentTabs(), 3);
    QTest::mouseClick(fields->print()->printButton, Qt::LeftButton);
    QTest::mouseClick(fields->print()->printOneButton, Qt::LeftButton);
    QTest::mouseClick(fields->print()->printSetupButton, Qt::LeftButton);
    // Each button emits one printRequested carrying its own command, in the order of the clicks.
    ASSERT_EQ(prints.size(), 3);
    EXPECT_EQ(prints[0].at(0).value<PrintCommand>(), PrintCommand::Print);
    EXPECT_EQ(prints[1].at(0).value<PrintCommand>(), PrintCommand::PrintOne);
    EXPECT_EQ(prints[2].at(0).value<PrintCommand>(), PrintCommand::PrintSetup);
    // Window tab 3 shows the Link Page controls, whose settings button asks for the preferences
    // page named "Link Page".
    clickTab(window, 3);
    QTest::mouseClick(fields->linkPage()->settingsButton, Qt::LeftButton);
    ASSERT_EQ(preferences.size(), 1);
    EXPECT_EQ(preferences.first().at(0).toString(), QStringLiteral("Link Page"));
}

TEST_F(ActiveFieldsFixture, CtrlClickOnAnAddressInATextLaunchesIt) {
    clickTab(window, kContentTab);
    QPlainTextEdit* description = fields->description()->text;
    description->setPlainText(QStringLiteral("Visit www.example.com today"));
    QSignalSpy launched(fields.get(), &EditorFields::launchAddress);
    const QRect word = description->cursorRect([&] {
        QTextCursor at(description->document());
        at.setPosition(10);
        return at;
    }());
    QTest::mouseClick(description->viewport(), Qt::LeftButton, Qt::ControlModifier, word.center());
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched.first().at(0).toString(), QStringLiteral("http://www.example.com"));
    QTest::mouseClick(description->viewport(), Qt::LeftButton, {}, word.center());
    EXPECT_EQ(launched.size(), 1) << "a plain click only places the caret";
}

} // namespace
} // namespace cl::test
