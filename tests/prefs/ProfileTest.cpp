/*
 * Tests the user profile form and the signature editor over files in the fixture's settings and
 * signature folders. openProfile builds a new form from the files each time, so a second form
 * shows what the first one saved. The tests check the exact INI text, the round trip of unusual
 * values, and that closing by the title bar or rejecting writes nothing.
 */
#include "prefs/profile/SignatureEditor.h"
#include "prefs/profile/UserProfileWindow.h"
#include "PrefsFixture.h"

#include <QComboBox>
#include <QLineEdit>

using namespace cl;
using namespace cl::test;

namespace {

class ProfileTest : public PrefsFixture {
protected:
    // Each call reads the profile and signature afresh; the caller owns the returned form.
    std::unique_ptr<TuserProfileForm> openProfile() {
        auto form = std::make_unique<TuserProfileForm>(UserProfile(folders.SettingsFolder),
                                                       SignatureFile(folders.signatureFolder), dialogs);
        form->show();
        return form;
    }
    // "Ann", Enter for a new line, then "Street 1" give the two-line text "Ann\nStreet 1".
    void typeSignature(TsignatureForm& editor) {
        typeInto(editor.text(), QStringLiteral("Ann"));
        QTest::keyClick(editor.text(), Qt::Key_Return);
        QTest::keyClicks(editor.text(), QStringLiteral("Street 1"));
    }
    std::filesystem::path profileFile() const { return folders.SettingsFolder / "userProfile.ini"; }
};

TEST_F(ProfileTest, AFirstOkWritesAllTwelveKeysInOrderWithEmptyValues) {
    auto form = openProfile();
    for (const ProfileField& f : kProfileFields)
        EXPECT_TRUE(form->field(f.key)->text().isEmpty());
    clickOn(form->okButton());
    // The section header, then all twelve keys in kProfileFields order with empty values and CRLF
    // line ends.
    EXPECT_EQ(
        readFile(profileFile()),
        "[userProfile]\r\nFirst Name=\r\nLast Name=\r\nCompany=\r\nStreet Address=\r\nCity=\r\nState=\r\n"
        "Zip=\r\nCountry=\r\nPhone=\r\nFax=\r\nMobile Phone=\r\nBusiness Phone=\r\n");
}

TEST_F(ProfileTest, TypedValuesComeBackAsTypedAndTheTitleBarWritesNothing) {
    // A run of pipes, a lone bracket, non-Latin letters and ten thousand characters must each come
    // back exactly as entered.
    const QString hostile[] = {QStringLiteral("|x|x|"), QStringLiteral("]"), QStringLiteral("Ünïcødé 東京"),
                               QString(10000, QLatin1Char('z'))};
    auto form = openProfile();
    typeInto(form->field("First Name"), hostile[0]);
    typeInto(form->field("Company"), hostile[1]);
    form->field("City")->insert(hostile[2]);   // the test's key events carry Latin letters only
    form->field("Phone")->setText(hostile[3]); // typing ten thousand keys adds nothing but time
    // The country is typed into the combo box's line edit and must come back as the Country field.
    typeInto(form->country()->lineEdit(), QStringLiteral("Atlantis -- AT"));
    clickOn(form->okButton());
    const std::string saved = readFile(profileFile());

    auto again = openProfile();
    EXPECT_EQ(again->field("First Name")->text(), hostile[0]);
    EXPECT_EQ(again->field("Company")->text(), hostile[1]);
    EXPECT_EQ(again->field("City")->text(), hostile[2]);
    EXPECT_EQ(again->field("Phone")->text(), hostile[3]);
    EXPECT_EQ(again->field("Country")->text(), QStringLiteral("Atlantis -- AT"));
    // An edit closed by the title bar must leave the file's bytes as they were and a new form with
    // Last Name empty.
    typeInto(again->field("Last Name"), QStringLiteral("never saved"));
    again->close(); // the title bar's close
    EXPECT_EQ(readFile(profileFile()), saved);
    EXPECT_TRUE(openProfile()->field("Last Name")->text().isEmpty());
}

TEST_F(ProfileTest, TheSignatureEditorSavesOnlyOnOk) {
    const SignatureFile file(folders.signatureFolder);
    {
        TsignatureForm editor(file, dialogs);
        // With no signature file, a new editor starts empty.
        EXPECT_TRUE(editor.text()->toPlainText().isEmpty()); // no file yet: an empty signature
        editor.show();
        typeSignature(editor);
        // A rejected editor writes nothing, so the file must still not exist.
        editor.reject();
    }
    EXPECT_FALSE(std::filesystem::exists(file.file()));
    TsignatureForm editor(file, dialogs);
    editor.show();
    typeSignature(editor);
    clickOn(editor.okButton());
    // A third editor built over the same file shows the saved two-line text.
    EXPECT_EQ(TsignatureForm(file, dialogs).text()->toPlainText(), QStringLiteral("Ann\nStreet 1"));
}

} // namespace
