// The user information, link page and capture pages.

#include "PageLayout.h"
#include "platform/GlobalHotKey.h"
#include "prefs/PreferencesWindow.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>

namespace cl {

using namespace page_layout;

// Builds the user information page: mail address and server edits, a connection choice, mail
// login, a copy option, and two buttons that call hooks.
QWidget* TbrowserPrefsForm::buildUserInformation() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    auto* form = new QFormLayout;
    email_ = new QLineEdit;
    email_->setObjectName(QStringLiteral("E-mail Address:"));
    controls_->hint(email_, QStringLiteral("Your e-mail address"));
    smtp_ = new QLineEdit;
    smtp_->setObjectName(QStringLiteral("SMTP Server:"));
    controls_->hint(smtp_, QStringLiteral("SMTP server address needed for sending e-mails"));
    form->addRow(QStringLiteral("E-mail Address:"), email_);
    form->addRow(QStringLiteral("SMTP Server:"), smtp_);
    layout->addLayout(form);
    // Fills the four mail edits from the settings each time the window shows.
    controls_->onRefresh([this] {
        email_->setText(QString::fromStdString(settings_.EmailAddress));
        smtp_->setText(QString::fromStdString(settings_.SMTPserver));
    });

    QVBoxLayout* connection = group(layout, QStringLiteral("How do you connect to the Internet?"));
    // The radios write "Modem" or "Network" into connectionType. The callback refreshes the modem
    // controls first and then calls the hook, if one is set.
    controls_->radios(connection,
                      {{QStringLiteral("Modem"), "Modem",
                        QStringLiteral("Select to have Cardlinker connect automatically when needed")},
                       {QStringLiteral("LAN, Local Area Network"), "Network",
                        QStringLiteral("Select when you are connected through a network")}},
                      &Settings::connectionType, [this] {
                          refreshModemControls();
                          if (hooks.connectionTypeChanged) hooks.connectionTypeChanged();
                      });

    QVBoxLayout* login = group(layout, QStringLiteral("If SMTP server requires user and password"));
    auto* loginForm = new QFormLayout;
    smtpUser_ = new QLineEdit;
    smtpUser_->setObjectName(QStringLiteral("User Id:"));
    controls_->hint(smtpUser_, QStringLiteral("User name for the mail server"));
    smtpPassword_ = new QLineEdit;
    smtpPassword_->setObjectName(QStringLiteral("Password:"));
    // Password echo mode masks the characters typed.
    smtpPassword_->setEchoMode(QLineEdit::Password);
    controls_->hint(smtpPassword_, QStringLiteral("Password for the mail server"));
    loginForm->addRow(QStringLiteral("User Id:"), smtpUser_);
    loginForm->addRow(QStringLiteral("Password:"), smtpPassword_);
    login->addLayout(loginForm);
    controls_->onRefresh([this] {
        smtpUser_->setText(QString::fromStdString(settings_.userIdSMTP));
        smtpPassword_->setText(QString::fromStdString(settings_.passwordSMTP));
    });

    // The copy, signature and profile groups stand side by side in this one row.
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    QVBoxLayout* copy = group(row, QStringLiteral("CC all e-mail"));
    controls_->check(copy, QStringLiteral("Yes!"),
                     QStringLiteral("Check to get a blind copy of every e-mail you send"),
                     &Settings::emailCopyme);
    QVBoxLayout* signature = group(row, QStringLiteral("Signature File"));
    auto* editSignature = new QPushButton(QStringLiteral("Edit"));
    editSignature->setObjectName(QStringLiteral("Edit signature"));
    controls_->hint(editSignature, QStringLiteral("Click to edit the signature of your e-mails"));
    signature->addWidget(editSignature);
    // A click does nothing when the hook is not set; the same holds for the profile button below.
    connect(editSignature, &QPushButton::clicked, this, [this] {
        if (hooks.editSignature) hooks.editSignature();
    });
    QVBoxLayout* profile = group(row, QStringLiteral("User Profile"));
    auto* editProfile = new QPushButton(QStringLiteral("Edit"));
    editProfile->setObjectName(QStringLiteral("Edit profile"));
    controls_->hint(editProfile, QStringLiteral("Click to edit your name and address"));
    profile->addWidget(editProfile);
    connect(editProfile, &QPushButton::clicked, this, [this] {
        if (hooks.openUserProfile) hooks.openUserProfile();
    });
    finish(layout);
    return widget;
}

// Builds the link page. One master check box enables or disables every control that is collected
// into linkPageControls_.
QWidget* TbrowserPrefsForm::buildLinkPage() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    controls_->check(layout, QStringLiteral("Open link page directly in web browser!"),
                     QStringLiteral("Check to open generated link pages in the web browser"),
                     &Settings::openLinkPageInWebBrowser, [this](bool on) {
                         for (QWidget* control : linkPageControls_)
                             control->setEnabled(on);
                     });
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(new QLabel(QStringLiteral("Template:")));
    auto* templates = new QComboBox;
    templates->setObjectName(QStringLiteral("Template:"));
    templates->addItems({QStringLiteral("Classic"), QStringLiteral("Simple"), QStringLiteral("Plain"),
                         QStringLiteral("Murky"), QStringLiteral("MS_Money"), QStringLiteral("Colorful"),
                         QStringLiteral("Gray"), QStringLiteral("Olive"), QStringLiteral("BW")});
    controls_->hint(templates, QStringLiteral("Look of the generated link page"));
    templateRow->addWidget(templates);
    templateRow->addStretch();
    layout->addLayout(templateRow);
    linkPageControls_.push_back(templates);
    // The combo box is not made by check(), so the template is remembered here for undo().
    controls_->remember(&Settings::TemplateGlobal);
    // setCurrentText in the refresher emits currentTextChanged; the guard keeps a refresh from
    // writing the setting. On this non-editable box, a stored name that is not in the list leaves
    // the shown entry unchanged.
    connect(templates, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!controls_->refreshing()) settings_.TemplateGlobal = name.toStdString();
    });
    controls_->onRefresh(
        [this, templates] { templates->setCurrentText(QString::fromStdString(settings_.TemplateGlobal)); });
    // Each pair becomes one check box bound to its setting, in this order.
    const std::pair<const char*, TextSetting> checks[] = {
        {"Include title", &Settings::includeTitleGlobal},
        {"Include header", &Settings::includeHeaderGlobal},
        {"Include footer", &Settings::includeFooterGlobal},
        {"Include graphics", &Settings::includeGraphicsGlobal},
        {"Add divider before and after links", &Settings::addDividerGlobal},
        {"Activate links, make them clickable", &Settings::enableLinksGlobal},
        {"Launch site in new browser window", &Settings::newBrowserOnClickedGlobal},
        {"Include time stamp", &Settings::timeShowGlobal},
        {"Odd row coloring", &Settings::OddRowColoringGlobal},
        {"Count links", &Settings::countLinksGlobal},
        {"Show gridlines", &Settings::ShowGridlinesGlobal},
        {"Number all links", &Settings::numberLinksGlobal},
    };
    auto* grid = new QGridLayout;
    auto* column = new QVBoxLayout;
    auto* column2 = new QVBoxLayout;
    grid->addLayout(column, 0, 0);
    grid->addLayout(column2, 0, 1);
    int n = 0;
    for (const auto& [caption, member] : checks) {
        const QString text = QString::fromLatin1(caption);
        linkPageControls_.push_back(
            controls_->check(n++ < 6 ? column : column2, text,
                             QStringLiteral("Check to %1 on the link page").arg(text.toLower()), member));
    }
    layout->addLayout(grid);
    // Adds a captioned line edit bound to a text setting, collected with the other link page
    // controls and remembered for undo().
    const auto textRow = [this, layout](const QString& caption, TextSetting member) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(caption));
        auto* edit = new QLineEdit;
        edit->setObjectName(caption);
        controls_->hint(edit, QStringLiteral("Text of the link page"));
        row->addWidget(edit);
        layout->addLayout(row);
        linkPageControls_.push_back(edit);
        controls_->remember(member);
        connect(edit, &QLineEdit::textChanged, this, [this, member](const QString& text) {
            // textChanged also fires for setText in the refresher, so the guard keeps a refresh
            // from writing the setting back.
            if (!controls_->refreshing()) settings_.*member = text.toStdString();
        });
        controls_->onRefresh(
            [this, edit, member] { edit->setText(QString::fromStdString(settings_.*member)); });
    };
    textRow(QStringLiteral("Header text:"), &Settings::headerTextGlobal);
    textRow(QStringLiteral("Footer text:"), &Settings::footerTextGlobal);
    // Registered after all the link page controls were appended, so every one of them takes its
    // enabled state from the stored setting.
    controls_->onRefresh([this] {
        for (QWidget* control : linkPageControls_)
            control->setEnabled(settings_.openLinkPageInWebBrowser == kYes);
    });
    finish(layout);
    return widget;
}

// Builds the capture page: a font row each for title and address, a default-use check box, and the
// Ctrl-D radios.
QWidget* TbrowserPrefsForm::buildCapture() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    // Returns the label that shows the font name, which the caller stores in headlineFont_ or
    // textFont_.
    const auto fontRow = [this, layout](const QString& caption, TextSetting font, int Settings::*color) {
        QVBoxLayout* box = group(layout, caption);
        auto* row = new QHBoxLayout;
        box->addLayout(row);
        auto* name = new QLabel;
        auto* select = new QPushButton(QStringLiteral("Select Font"));
        select->setObjectName(QStringLiteral("Select Font ") + caption);
        controls_->hint(select, QStringLiteral("Click to choose the default font"));
        auto* colour = new QPushButton(QStringLiteral("Color"));
        colour->setObjectName(QStringLiteral("Color ") + caption);
        controls_->hint(colour, QStringLiteral("Click to choose the default colour"));
        row->addWidget(select);
        row->addWidget(name);
        row->addStretch();
        row->addWidget(colour);
        // Fonts and colours change through hooks and the colour dialog, not through check(), so
        // both members are remembered for undo().
        controls_->remember(font);
        controls_->remember(color);
        controls_->onRefresh([this, name, font] { name->setText(QString::fromStdString(settings_.*font)); });
        // Comparing member pointers tells the font hook which of the two fonts this row stands
        // for.
        const bool headline = font == &Settings::HeadlineFontDefault;
        // The button is enabled only while a font hook is set, checked again at each refresh.
        controls_->onRefresh([this, select] { select->setEnabled(bool(hooks.chooseDefaultFont)); });
        connect(select, &QPushButton::clicked, this, [this, name, font, headline] {
            // The label is updated only when the hook returns true.
            if (hooks.chooseDefaultFont && hooks.chooseDefaultFont(headline, this))
                name->setText(QString::fromStdString(settings_.*font));
        });
        connect(colour, &QPushButton::clicked, this, [this, color] {
            // Stored as the platform's colour number: red in the low byte.
            const int bgr = settings_.*color;
            // For example, a stored 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
            const QColor current(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
            const QColor picked = QColorDialog::getColor(current, this);
            // A cancelled dialog returns an invalid colour, and the setting is then left as it
            // was.
            if (picked.isValid())
                settings_.*color = picked.red() | (picked.green() << 8) | (picked.blue() << 16);
        });
        return name;
    };
    // The two name labels are kept in members so that other code of the form can set their text.
    headlineFont_ =
        fontRow(QStringLiteral("Title"), &Settings::HeadlineFontDefault, &Settings::HeadlineColorDefault);
    textFont_ = fontRow(QStringLiteral("Address"), &Settings::TextFontDefault, &Settings::TextColorDefault);
    // The default-font dialogs change these too.
    for (int Settings::*member : {&Settings::HeadlineStyleDefault, &Settings::TextStyleDefault,
                                  &Settings::headlineShrinkFactor, &Settings::textShrinkFactor})
        controls_->remember(member);
    controls_->check(layout, QStringLiteral("Use settings by default when capturing from browser."),
                     QStringLiteral("Check to use these fonts when capturing"),
                     &Settings::useDefaultFontCaptureValues);
    QVBoxLayout* hotKey = group(layout, QStringLiteral("Active Keyboard Capture"));
    hotKey->addWidget(new QLabel(QStringLiteral("Ctrl-D Initiates Capture from Browser")));
    // The radios write "On" or "Off" into browserHotKeyCapture.
    controls_->radios(
        hotKey,
        {{QStringLiteral("On"), "On", QStringLiteral("Select to capture with Ctrl-D")},
         {QStringLiteral("Off"), "Off", QStringLiteral("Select to switch the capture key off")}},
        &Settings::browserHotKeyCapture);
    // The choice stays: the same settings may serve a session on a desktop that has the key.
    if (!GlobalHotKeyPossible(QGuiApplication::platformName()))
        hotKey->addWidget(new QLabel(kHotKeyUnavailable));
    finish(layout);
    return widget;
}

} // namespace cl
