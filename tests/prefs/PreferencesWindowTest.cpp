/*
 * Tests the preferences window's controls against the Settings they edit: check boxes and radio
 * buttons write at once, spin boxes show seconds but store milliseconds, and hooks tell the rest
 * of the program about changed times, the keyboard watch, the connection type, channel names and
 * preview layout. Further tests cover Cancel and Escape undoing all of it without writing files,
 * the first-run warnings, the protected SMTP password and the multi-launch list saved to
 * favorites.ini. Controls are found by object name through the fixture's control helper, and
 * settings() reads the live Settings the window edits.
 */
#include "PrefsFixture.h"

#include "platform/GlobalHotKey.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

using namespace cl;
using namespace cl::test;

namespace {

using PreferencesWindowTest = PrefsFixture;

TEST_F(PreferencesWindowTest, EachCheckBoxWritesItsSettingAtOnce) {
    // Each case pairs a check box's object name with a pointer to the Settings text member it
    // writes.
    const std::pair<const char*, TextSetting> cases[] = {
        {"Silent mode", &Settings::silentMode},
        {"Use compression on backups", &Settings::compressionBackup},
        {"Use SmartFill", &Settings::useSmartFill},
        {"Count links", &Settings::countLinksGlobal},
        {"Close all Internet Explorer sessions when quitting Cardlinker", &Settings::closeIEonQuit},
        {"Show password encrypted", &Settings::passwordAsAsterisks},
        {"Yes!", &Settings::emailCopyme},
    };
    open();
    for (const auto& [caption, member] : cases) {
        SCOPED_TRACE(caption);
        auto* box = control<QCheckBox>(QString::fromLatin1(caption));
        ASSERT_NE(box, nullptr);
        // The member's text before the click; afterwards it must differ and be "Yes" when the box
        // ends checked, "No" otherwise.
        const std::string before = settings().*member;
        box->window()->activateWindow();
        box->click();
        EXPECT_NE(settings().*member, before);
        EXPECT_EQ(settings().*member, box->isChecked() ? "Yes" : "No");
    }
}

TEST_F(PreferencesWindowTest, RadioButtonsWriteTheirValues) {
    // Each case gives a button's name, the member it writes and the exact text; a caption may
    // differ from its value, so "Graphic preview Only" writes "Graphic".
    const std::tuple<const char*, TextSetting, const char*> cases[] = {
        {"Big", &Settings::previewSize, "Big"},
        {"Graphic preview Only", &Settings::previewMode, "Graphic"},
        {"Sort manually through \"Refresh\"", &Settings::sortPreviewMode, "Off"},
        {"Minimum Version", &Settings::autoUpdateMode, "Min"},
        {"Open in an existing browser window", &Settings::NewBrowserWindow, "No"},
        {"LAN, Local Area Network", &Settings::connectionType, "Network"},
        {"Off", &Settings::browserHotKeyCapture, "Off"},
    };
    open();
    for (const auto& [caption, member, value] : cases) {
        SCOPED_TRACE(caption);
        control<QRadioButton>(QString::fromLatin1(caption))->click();
        EXPECT_EQ(settings().*member, value);
    }
}

TEST_F(PreferencesWindowTest, CaptureKeySaysItIsUnavailableWithoutX11) {
    // The tests run on the offscreen platform, which has no key of the whole desktop.
    TbrowserPrefsForm& form = open(pref_page::Capture);
    QStringList texts;
    for (const QLabel* label : form.findChildren<QLabel*>())
        texts << label->text();
    // The page must show the kHotKeyUnavailable label, yet keep the "On" button enabled.
    EXPECT_TRUE(texts.contains(kHotKeyUnavailable));
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("On"))->isEnabled());
}

TEST_F(PreferencesWindowTest, TickingZipInsteadOfInstallerUnticksZipAfterwards) {
    // zipInstallerAfter starts at "Yes"; ticking the zip-instead box sets zipInstaller to "Yes"
    // and must clear zipInstallerAfter and untick its box, so both are never on at once.
    settings().zipInstallerAfter = "Yes";
    open(pref_page::PackageBackup, QStringLiteral("File Options"));
    control<QCheckBox>(QStringLiteral("Create Zip file instead of Installer"))->click();
    EXPECT_EQ(settings().zipInstaller, "Yes");
    EXPECT_EQ(settings().zipInstallerAfter, "No");
    EXPECT_FALSE(
        control<QCheckBox>(QStringLiteral("Create installer and zip installer afterwards"))->isChecked());
}

TEST_F(PreferencesWindowTest, PeriodsShowSecondsAndKeepMilliseconds) {
    // 45'000 ms shows as 45 in the spin box; one Up step adds a second, stored as 46'000.
    settings().autoShowInterval = 45'000;
    open(pref_page::AutoSurf, QStringLiteral("Time Settings"));
    auto* seconds = control<QSpinBox>(QStringLiteral("Change site every"));
    EXPECT_EQ(seconds->value(), 45);
    seconds->setFocus();
    QTest::keyClick(seconds, Qt::Key_Up);
    EXPECT_EQ(settings().autoShowInterval, 46'000);
}

TEST_F(PreferencesWindowTest, ChangedTimesAndTheKeyboardWatchReachAutoSurfAtOnce) {
    open();
    int timeChanges = 0;
    int watchChanges = 0;
    // The hooks are set after the first open, so only changes made afterwards are counted.
    window->hooks.autoSurfTimesChanged = [&] { ++timeChanges; };
    window->hooks.keyboardWatchChanged = [&] { ++watchChanges; };
    open(pref_page::AutoSurf, QStringLiteral("Time Settings"));
    auto* setBack = control<QSpinBox>(QStringLiteral("Set Back Period"));
    setBack->setFocus();
    // One Up step on Set Back Period must call autoSurfTimesChanged exactly once.
    QTest::keyClick(setBack, Qt::Key_Up);
    EXPECT_EQ(timeChanges, 1);
    open(pref_page::AutoSurf, QStringLiteral("Options"));
    auto* watch = control<QCheckBox>(QStringLiteral("Keyboard and mouse resets time"));
    QTest::mouseClick(watch, Qt::LeftButton, {}, QPoint(8, watch->height() / 2)); // on the tick box
    EXPECT_EQ(watchChanges, 1);
    EXPECT_EQ(timeChanges, 1); // showing the page again changed nothing
}

TEST_F(PreferencesWindowTest, TheCaptureFontsComeFromTheDefaultFontDialogs) {
    open(pref_page::Capture);
    // Before chooseDefaultFont is set, the title font button is disabled; once the hook is set and
    // the page reopened, both font buttons reach it.
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("Select Font Title"))->isEnabled());
    std::vector<bool> asked;
    // The hook records which dialog was asked, sets a non-Latin headline font, and returns false
    // for the address font to mean cancelled, so the address font must stay unchanged while a
    // label shows the new headline name.
    window->hooks.chooseDefaultFont = [&](bool headline, QWidget*) {
        asked.push_back(headline);
        if (headline) settings().HeadlineFontDefault = "Серифный Ж";
        return headline; // the address dialog is cancelled
    };
    open(pref_page::Capture);
    const std::string addressFont = settings().TextFontDefault;
    clickOn(control<QPushButton>(QStringLiteral("Select Font Title")));
    clickOn(control<QPushButton>(QStringLiteral("Select Font Address")));
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    QStringList shown;
    for (QLabel* label : window->findChildren<QLabel*>()) shown << label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Серифный Ж")));
    EXPECT_EQ(settings().TextFontDefault, addressFont);
}

TEST_F(PreferencesWindowTest, FirstRunWarnsOfEachMissingFieldOnce) {
    // makeFirstRun must come before open, since the window reads preferencesMissing only when it
    // is first built.
    makeFirstRun();
    open();
    EXPECT_EQ(window->pages()->tabText(window->pages()->currentIndex()), pref_page::UserInformation);
    const QString expected[] = {first_run_text::Email, first_run_text::Smtp, first_run_text::Connection};
    // Each of the first three OK presses must show one warning, in the order email, SMTP,
    // connection, and keep the window open.
    for (const QString& warning : expected) {
        pressOk();
        ASSERT_FALSE(dialogs.asked.empty());
        EXPECT_EQ(dialogs.asked.back().text, warning);
        EXPECT_TRUE(window->isVisible());
    }
    // The fourth OK asks nothing new, closes the window and writes Preferences.ini.
    pressOk();
    EXPECT_EQ(dialogs.asked.size(), 3u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(std::filesystem::exists(folders.SettingsFolder / "Preferences.ini"));
}

TEST_F(PreferencesWindowTest, CancelPutsBackWhatTheControlsChangedAndWritesNothing) {
    // The file's bytes and a copy of Settings are kept, and the same edits are undone once by
    // Cancel and once by Escape.
    const std::string file = readFile(folders.SettingsFolder / "Preferences.ini");
    const Settings before = settings();
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Cancel");
        std::vector<std::pair<int, QString>> renamed;
        int connectionChanges = 0;
        int timeChanges = 0;
        open(pref_page::Preview);
        window->hooks.channelRenamed = [&](int index, const QString& name) {
            renamed.emplace_back(index, name);
        };
        window->hooks.connectionTypeChanged = [&] { ++connectionChanges; };
        window->hooks.autoSurfTimesChanged = [&] { ++timeChanges; };
        // Changes a radio button, a check box, the connection type, the template, a period and a
        // channel name, each of which writes or signals at once.
        control<QRadioButton>(QStringLiteral("Big"))->click();
        control<QCheckBox>(QStringLiteral("Silent mode"))->click();
        control<QRadioButton>(QStringLiteral("Modem"))->click();
        control<QComboBox>(QStringLiteral("Template:"))->setCurrentText(QStringLiteral("Olive"));
        auto* period = control<QSpinBox>(QStringLiteral("Change site every"));
        period->setFocus();
        QTest::keyClick(period, Qt::Key_Up);
        typeInto(window->channelName(2), QStringLiteral("News|x"));
        ASSERT_EQ(settings().previewSize, "Big");
        ASSERT_EQ(settings().connectionType, "Modem");
        ASSERT_EQ(timeChanges, 1);
        // Reset so that only the call made while cancelling counts: putting the connection type
        // back must call the hook once.
        connectionChanges = 0;

        if (byEscape)
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            clickOn(window->findChild<QPushButton*>(QStringLiteral("Cancel")));
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(settings().previewSize, before.previewSize);
        EXPECT_EQ(settings().silentMode, before.silentMode);
        EXPECT_EQ(settings().connectionType, before.connectionType);
        EXPECT_EQ(settings().TemplateGlobal, before.TemplateGlobal);
        EXPECT_EQ(settings().autoShowInterval, before.autoShowInterval);
        EXPECT_EQ(connectionChanges, 1);
        // Two time changes: one for the Up step and one for putting the period back.
        EXPECT_EQ(timeChanges, 2);
        ASSERT_FALSE(renamed.empty());
        // Undoing the rename reports channel 2 with an empty name.
        EXPECT_EQ(renamed.back(), std::make_pair(2, QString()));
        // Nothing is written: Preferences.ini keeps its bytes and autoSurf.ini is never created.
        EXPECT_EQ(readFile(folders.SettingsFolder / "Preferences.ini"), file);
        EXPECT_FALSE(std::filesystem::exists(folders.SettingsFolder / "autoSurf.ini"));
        open(pref_page::Preview);
        EXPECT_EQ(control<QRadioButton>(QStringLiteral("Big"))->isChecked(), before.previewSize == "Big");
        EXPECT_TRUE(window->channelName(2)->text().isEmpty());
        // Closes the window reopened for these checks before the next round.
        window->reject();
    }
}

// Only preview layout changes call reopenPreviews: a template change saved with OK must not, while
// a switch to the Small preview size must, once.
TEST_F(PreferencesWindowTest, OnlyPreviewLayoutChangesReopenThePreviews) {
    int reopened = 0;
    open();
    window->hooks.reopenPreviews = [&] { ++reopened; };
    auto* templates = control<QComboBox>(QStringLiteral("Template:"));
    templates->setCurrentText(QStringLiteral("Olive"));
    pressOk();
    EXPECT_EQ(settings().TemplateGlobal, "Olive");
    EXPECT_EQ(reopened, 0);
    open(pref_page::Preview);
    control<QRadioButton>(QStringLiteral("Small"))->click();
    pressOk();
    EXPECT_EQ(reopened, 1);
}

TEST_F(PreferencesWindowTest, TheSmtpPasswordIsStoredProtectedAndComesBack) {
    // The secret mixes a pipe, a bracket and a non-ASCII letter; with connection type, email and
    // SMTP server set, OK closes the window without first-run warnings.
    const QString secret = QStringLiteral("s3cr3t|ÿ]");
    settings().connectionType = "Network";
    settings().EmailAddress = "ann@example.com";
    settings().SMTPserver = "127.0.0.1";
    open(pref_page::UserInformation);
    EXPECT_EQ(window->smtpPassword()->echoMode(), QLineEdit::Password);
    typeInto(window->smtpPassword(), secret);
    pressOk();
    ASSERT_FALSE(window->isVisible());
    // No regular file under home may hold the secret's UTF-8 bytes, yet a fresh load of the
    // settings must return it unchanged.
    for (const auto& item : std::filesystem::recursive_directory_iterator(home.path())) {
        if (!item.is_regular_file()) continue;
        EXPECT_EQ(readFile(item.path()).find(secret.toStdString()), std::string::npos) << item.path();
    }
    loadSettings();
    EXPECT_EQ(settings().passwordSMTP, secret.toStdString());
}

TEST_F(PreferencesWindowTest, MultiLaunchTicksAreSavedWhenTheCollectionChanges) {
    // favorites points at Sport, whose list shows its two cardlinkers, a and b.
    settings().favorites = (folders.CollectionsRoot / "Sport").string();
    open(pref_page::MultiLaunch);
    QListWidget* list = window->multiLaunchList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("a"));
    list->item(1)->setCheckState(Qt::Checked);
    QComboBox* collections = window->multiLaunchCollection();
    collections->setFocus();
    // Changing the collection must write Sport's ticks to favorites.ini at once, in CRLF lines,
    // and then show Football's single item unticked, with favorites now pointing at Football.
    QTest::keyClick(collections, Qt::Key_Down); // "Sport" -> "Sport\Football"
    EXPECT_EQ(collections->currentText(), QStringLiteral("Sport\\Football"));
    EXPECT_EQ(readFile(folders.SettingsFolder / "favorites.ini"), "[Sport]\r\nb=Favorite\r\n");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(std::filesystem::path(settings().favorites),
              (folders.CollectionsRoot / "Sport" / "Football").lexically_normal());
}

TEST_F(PreferencesWindowTest, NamesThatCannotBeKeysCannotBeTickedAndTheOthersAreSaved) {
    // Two more files whose names hold brackets or an equals sign, which cannot serve as INI keys.
    for (const char* file : {"Sport/[Draft] e.gif", "Sport/f=g.gif"})
        writeFile(folders.CollectionsRoot / file, makeGif(8, 8));
    settings().favorites = (folders.CollectionsRoot / "Sport").string();
    open(pref_page::MultiLaunch);
    QListWidget* list = window->multiLaunchList();
    ASSERT_EQ(list->count(), 4);
    list->setFocus();
    // Space toggles each row in turn; only a and b may become checked, while the other two stay
    // unchecked and carry a tooltip.
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }
    for (int row = 0; row < list->count(); ++row) {
        const QString name = list->item(row)->text();
        const bool keyable = name == QStringLiteral("a") || name == QStringLiteral("b");
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(list->item(row)->checkState(), keyable ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(list->item(row)->toolTip().isEmpty(), keyable);
    }
    // OK must ask nothing and write only a and b under the Sport section.
    pressOk();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(readFile(folders.SettingsFolder / "favorites.ini"), "[Sport]\r\na=Favorite\r\nb=Favorite\r\n");
}

} // namespace
