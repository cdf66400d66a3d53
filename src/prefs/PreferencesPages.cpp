// The pages of the preferences window and the settings their controls change.

#include "document/PasswordStore.h"
#include "PreferencesWindow.h"
#include "profile/CountryList.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

namespace cl {

namespace {

// A group box with a vertical layout, added to `parent`'s layout.
QVBoxLayout* group(QLayout* parent, const QString& caption) {
    // The box's parent is the widget that owns `parent`, reached directly or through enclosing
    // layouts. The returned layout is installed on the box, and callers add their controls to that
    // layout rather than to the box.
    auto* box = new QGroupBox(caption, parent->parentWidget());
    parent->addWidget(box);
    return new QVBoxLayout(box);
}

// Creates a parentless page widget and returns its vertical layout through the reference argument.
// Builders can then write `tabs->addTab(page(x), ...)` and fill `x` afterwards. Ownership passes
// to whatever the widget is added to.
QWidget* page(QVBoxLayout*& layout) {
    auto* widget = new QWidget;
    layout = new QVBoxLayout(widget);
    return widget;
}

// A trailing stretch takes the spare height, so the controls above stay packed at the top of the
// page instead of spreading out.
void finish(QVBoxLayout* layout) {
    layout->addStretch();
}

} // namespace

// The page name becomes the object name of the returned tab widget, which has no parent yet. The
// caller hands it back to be placed in the window, so this name is what identifies the page.
QTabWidget* TbrowserPrefsForm::addSubPages(const QString& pageName) {
    auto* tabs = new QTabWidget;
    tabs->setObjectName(pageName);
    return tabs;
}

// Builds the Auto Surf page: channel definitions, on/off options and two periods. Each setting is
// tied to a control through controls_, which also registers refresh callbacks that fill the
// controls back from settings_.
QWidget* TbrowserPrefsForm::buildAutoSurf() {
    QTabWidget* tabs = addSubPages(pref_page::AutoSurf);
    // Unlike the other sub tab widgets, channelTabs_ is kept as a member. One tab is built for
    // each index from 0 to kChannelCount - 1, and its label shows channelNumber(i) rather than i
    // itself.
    channelTabs_ = new QTabWidget;
    channelTabs_->setObjectName(QStringLiteral("Channels"));
    for (int i = 0; i < kChannelCount; ++i)
        channelTabs_->addTab(buildChannelTab(i), QStringLiteral("Ch %1").arg(channelNumber(i)));
    tabs->addTab(channelTabs_, pref_page::RemoteDefinitions);

    QVBoxLayout* options;
    tabs->addTab(page(options), QStringLiteral("Options"));
    controls_->check(options, QStringLiteral("Silent mode"), QStringLiteral("Check to surf without sounds"),
                     &Settings::silentMode);
    // The checkbox pointer is kept so the later "Hide Browser and Preview" check and the refresh
    // callback can enable or disable it.
    QCheckBox* autoHide = controls_->check(
        options, QStringLiteral("Hide Browser when running"),
        QStringLiteral("Check to hide the Cardlinker browser while Auto Surf runs"), &Settings::autoHide);
    controls_->check(options, QStringLiteral("Keyboard and mouse resets time"),
                     QStringLiteral("Check to restart the period when the keyboard or mouse is used"),
                     &Settings::autoShowResetTime, [this](bool) {
                         // Only the optional keyboardWatchChanged hook is told about the change.
                         // It is skipped when empty, and the bool argument is not used.
                         if (hooks.keyboardWatchChanged) hooks.keyboardWatchChanged();
                     });
    controls_->check(options, QStringLiteral("Deactivate screen saver"),
                     QStringLiteral("Check to keep the screen saver off while Auto Surf runs"),
                     &Settings::autoShowscreenSaverOff);
    controls_->check(options, QStringLiteral("Include links from Link Page in Auto Surf"),
                     QStringLiteral("Check to visit the links of each Link Page too"), &Settings::useLinks);
    // Turning this option on greys out the plain "Hide Browser" box, and turning it off enables
    // that box again.
    controls_->check(options, QStringLiteral("Hide Browser and Preview when running"),
                     QStringLiteral("Check to hide the browser and the preview windows while Auto Surf runs"),
                     &Settings::hideBrowserOnAutoSurf, [autoHide](bool on) { autoHide->setEnabled(!on); });
    controls_->check(options, QStringLiteral("Wait until browser has finished downloading"),
                     QStringLiteral("Check to count the period from the moment the page has loaded"),
                     &Settings::waitUntilBrowserDone);
    // Derives the same enabled state from settings_ whenever the controls are refilled. This way
    // the box matches hideBrowserOnAutoSurf after a load, without anyone clicking the other check.
    // Any value other than kYes leaves the box enabled.
    controls_->onRefresh([this, autoHide] { autoHide->setEnabled(settings_.hideBrowserOnAutoSurf != kYes); });
    finish(options);

    QVBoxLayout* times;
    tabs->addTab(page(times), QStringLiteral("Time Settings"));
    // Each call adds one "label, spin box, seconds." row bound to an integer setting. The setting
    // is held in milliseconds, while the page shows whole seconds.
    const auto period = [this, times](const QString& before, const QString& hint, int Settings::*member) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(before));
        auto* seconds = new QSpinBox;
        seconds->setObjectName(before);
        // The range runs from one second up to 86400 seconds. At the top the stored value is
        // 86,400,000 ms, which still fits in an int.
        seconds->setRange(1, 86400);
        controls_->hint(seconds, hint);
        row->addWidget(seconds);
        row->addWidget(new QLabel(QStringLiteral("seconds.")));
        row->addStretch();
        times->addLayout(row);
        // Integer division drops the remainder, so a stored 2500 ms shows as 2. A stored value
        // under 1000 ms becomes 0, which the spin box raises to its minimum of 1.
        controls_->onRefresh([this, seconds, member] { seconds->setValue(settings_.*member / 1000); });
        connect(seconds, &QSpinBox::valueChanged, this, [this, member](int value) {
            // The setValue in the refresh callback also emits valueChanged. This guard keeps that
            // signal from writing the displayed value back or firing the hook, so a stored 2500
            // stays 2500 rather than becoming 2000.
            if (controls_->refreshing()) return;
            // Converts back to milliseconds, so 30 is stored as 30000. The optional
            // autoSurfTimesChanged hook is then called.
            settings_.*member = value * 1000;
            if (hooks.autoSurfTimesChanged) hooks.autoSurfTimesChanged();
        });
    };
    // Both rows share the same conversion, guard and hook, and differ only in the setting they
    // write.
    period(QStringLiteral("Change site every"),
           QStringLiteral("Period in seconds to time before changing to next Cardlinker"),
           &Settings::autoShowInterval);
    period(QStringLiteral("Set Back Period"),
           QStringLiteral("Period in seconds that the keyboard or mouse sets the time back"),
           &Settings::autoShowSetBackPeriod);
    finish(times);
    return tabs;
}

// `index` must be a valid index into channels_, because the tab's widgets are stored in
// channels_[index]. Each slot captures index by value, so every channel reports its own number.
QWidget* TbrowserPrefsForm::buildChannelTab(int index) {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Channel Name:")));
    ChannelTab& channel = channels_[index];
    channel.name = new QLineEdit;
    controls_->hint(channel.name, QStringLiteral("Name of this channel on the remote control"));
    nameRow->addWidget(channel.name);
    layout->addLayout(nameRow);
    auto* collections = new QTabWidget;
    channel.list = new QListWidget;
    controls_->hint(channel.list, QStringLiteral("Check the collections this channel surfs"));
    collections->addTab(channel.list, QStringLiteral("Collections"));
    collections->setFixedWidth(217);
    auto* row = new QHBoxLayout;
    row->addWidget(collections);
    auto* autoBox = new QGroupBox(QStringLiteral("Auto Define"));
    auto* autoLayout = new QVBoxLayout(autoBox);
    channel.doIt = new QPushButton(QStringLiteral("Do It!"));
    controls_->hint(channel.doIt,
                    QStringLiteral("Fill this channel with the collections of the open preview windows"));
    autoLayout->addWidget(channel.doIt);
    autoLayout->addStretch();
    row->addWidget(autoBox);
    layout->addLayout(row);
    // textEdited is emitted only for user typing, not for setText. So filling the name from code
    // never reports a rename, and this slot needs no refreshing() guard.
    connect(channel.name, &QLineEdit::textEdited, this, [this, index](const QString& name) {
        if (hooks.channelRenamed) hooks.channelRenamed(index, name);
    });
    // itemChanged also fires when items or their check states are set from code. The guard keeps a
    // refresh from marking the channel as changed in session_.
    connect(channel.list, &QListWidget::itemChanged, this, [this, index] {
        if (!controls_->refreshing()) session_.noteChannelChanged(index);
    });
    // autoDefine is given the index of the channel this tab belongs to.
    connect(channel.doIt, &QPushButton::clicked, this, [this, index] { autoDefine(index); });
    return tab;
}

// Builds the Package/Backup page: three tabs of checks bound to settings, including a pair of
// installer options kept mutually exclusive.
QWidget* TbrowserPrefsForm::buildPackageBackup() {
    QTabWidget* tabs = addSubPages(pref_page::PackageBackup);
    QVBoxLayout* compression;
    tabs->addTab(page(compression), QStringLiteral("Compression"));
    controls_->check(compression, QStringLiteral("Use compression on packages"),
                     QStringLiteral("Check to compress the files of packages"),
                     &Settings::compressionPackage);
    controls_->check(compression, QStringLiteral("Use compression on backups"),
                     QStringLiteral("Check to compress the files of backups"), &Settings::compressionBackup);
    finish(compression);
    QVBoxLayout* protection;
    tabs->addTab(page(protection), QStringLiteral("Password Protection"));
    controls_->check(protection, QStringLiteral("Password protect packages"),
                     QStringLiteral("Check to ask for a password for every package"),
                     &Settings::passwordProtectPackage);
    controls_->check(protection, QStringLiteral("Password protect backups"),
                     QStringLiteral("Check to ask for a password for every backup"),
                     &Settings::passwordProtectBackup);
    finish(protection);
    QVBoxLayout* files;
    tabs->addTab(page(files), QStringLiteral("File Options"));
    // Both checkbox pointers are kept so that each one's toggled slot can clear the other.
    QCheckBox* zip =
        controls_->check(files, QStringLiteral("Create Zip file instead of Installer"),
                         QStringLiteral("Check to create a zip file instead of an installer program"),
                         &Settings::zipInstaller);
    QCheckBox* after =
        controls_->check(files, QStringLiteral("Create installer and zip installer afterwards"),
                         QStringLiteral("Check to zip the installer after creating the installer program"),
                         &Settings::zipInstallerAfter);
    // At most one of the two is "Yes".
    connect(zip, &QCheckBox::toggled, this, [after](bool on) {
        // Unchecking the other box makes it emit toggled(false), which its own slot ignores, so
        // the pair never bounces back and forth. For example, with "afterwards" checked, checking
        // "Zip file" unchecks "afterwards".
        if (on) after->setChecked(false);
    });
    connect(after, &QCheckBox::toggled, this, [zip](bool on) {
        // This is the mirror of the slot above: checking "afterwards" clears "Zip file".
        if (on) zip->setChecked(false);
    });
    finish(files);
    return tabs;
}

// Builds the classification form with four default text settings. Index 1 (Country) is an editable
// combo that offers the entries of CountryList(), and the other three are plain line edits.
QWidget* TbrowserPrefsForm::buildClassification() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    auto* form = new QFormLayout;
    const QString captions[] = {QStringLiteral("Language"), QStringLiteral("Country"),
                                QStringLiteral("Distributor"), QStringLiteral("Created by")};
    // captions, members and classification_ are parallel by index, and the loop bound of 4 must
    // match all of them.
    TextSetting members[] = {&Settings::DefaultLanguage, &Settings::DefaultCountry,
                             &Settings::DefaultDistributor, &Settings::DefaultCreator};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* edit = nullptr;
        if (i == 1) {
            auto* country = new QComboBox;
            country->setEditable(true);
            // NoInsert keeps typed names out of the combo's item list, while the text itself stays
            // in the combo's line edit.
            country->setInsertPolicy(QComboBox::NoInsert);
            country->addItems(CountryList());
            form->addRow(captions[i], country);
            // Taking the combo's own line edit lets the shared code below set the object name and
            // the refresh text the same way for all four fields.
            edit = country->lineEdit();
            // classification_ keeps the outer widget, either the combo or the line edit, so its
            // entry at index 1 is the combo.
            classification_[i] = country;
        } else {
            edit = new QLineEdit;
            form->addRow(captions[i], edit);
            classification_[i] = edit;
        }
        edit->setObjectName(captions[i]);
        // The lowered caption fills the placeholder, so index 1 reads "Default country of new
        // Cardlinkers".
        controls_->hint(classification_[i],
                        QStringLiteral("Default %1 of new Cardlinkers").arg(captions[i].toLower()));
        TextSetting member = members[i];
        // member is copied on each iteration, so each callback reads its own setting and converts
        // it from the std::string in settings_.
        controls_->onRefresh(
            [this, edit, member] { edit->setText(QString::fromStdString(settings_.*member)); });
    }
    layout->addLayout(form);
    finish(layout);
    return widget;
}

// Builds the Preview page. Each radios() entry is a triple: the button text, the string stored in
// the setting when that button is chosen, and a hint. The stored string can differ from the text;
// for example, "Graphic preview Only" stores "Graphic".
QWidget* TbrowserPrefsForm::buildPreview() {
    QTabWidget* tabs = addSubPages(pref_page::Preview);
    QVBoxLayout* size;
    tabs->addTab(page(size), QStringLiteral("Size"));
    // previewSize receives "Small", "Medium" or "Big".
    controls_->radios(size,
                      {{QStringLiteral("Small"), "Small", QStringLiteral("Select small previews")},
                       {QStringLiteral("Medium"), "Medium", QStringLiteral("Select medium previews")},
                       {QStringLiteral("Big"), "Big", QStringLiteral("Select big previews")}},
                      &Settings::previewSize);
    finish(size);
    QVBoxLayout* content;
    tabs->addTab(page(content), QStringLiteral("Content"));
    controls_->radios(
        content,
        {{QStringLiteral("Graphic and name preview"), "Mixed",
          QStringLiteral("Show banners with their names")},
         {QStringLiteral("Graphic preview Only"), "Graphic", QStringLiteral("Show banners only")}},
        &Settings::previewMode);
    finish(content);
    QVBoxLayout* sort;
    tabs->addTab(page(sort), QStringLiteral("Sort"));
    controls_->radios(
        sort,
        {{QStringLiteral("Sort automatically"), "Auto", QStringLiteral("Keep previews sorted by name")},
         {QStringLiteral("Sort manually through \"Refresh\""), "Off",
          QStringLiteral("Sort previews only when refreshed")}},
        &Settings::sortPreviewMode);
    finish(sort);
    QVBoxLayout* fill;
    tabs->addTab(page(fill), QStringLiteral("Fill"));
    controls_->check(fill, QStringLiteral("Use SmartFill"),
                     QStringLiteral("Check to fill previews as they scroll"), &Settings::useSmartFill);
    finish(fill);
    QVBoxLayout* menus;
    tabs->addTab(page(menus), QStringLiteral("Menus"));
    controls_->check(menus, QStringLiteral("Enable \"Copy To\" and \"Move To\" menus in preview windows"),
                     QStringLiteral("Check to offer copying and moving to other collections"),
                     &Settings::enableCopyMoveMenus);
    finish(menus);
    return tabs;
}

// Builds the user information page: mail address and server fields, the connection type, the SMTP
// login, and buttons that pass on to hooks for editing the signature and the profile.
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
    // Refreshing fills both fields from settings_, converting each std::string to a QString.
    controls_->onRefresh([this] {
        email_->setText(QString::fromStdString(settings_.EmailAddress));
        smtp_->setText(QString::fromStdString(settings_.SMTPserver));
    });

    QVBoxLayout* connection = group(layout, QStringLiteral("How do you connect to the Internet?"));
    // connectionType receives "Modem" or "Network".
    controls_->radios(connection,
                      {{QStringLiteral("Modem"), "Modem",
                        QStringLiteral("Select to have Cardlinker connect automatically when needed")},
                       {QStringLiteral("LAN, Local Area Network"), "Network",
                        QStringLiteral("Select when you are connected through a network")}},
                      &Settings::connectionType, [this] {
                          // A change runs refreshModemControls first and then the optional
                          // connectionTypeChanged hook.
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
    // Password echo mode masks the characters on screen. The refresh below still puts the stored
    // passwordSMTP into the field with setText.
    smtpPassword_->setEchoMode(QLineEdit::Password);
    controls_->hint(smtpPassword_, QStringLiteral("Password for the mail server"));
    loginForm->addRow(QStringLiteral("User Id:"), smtpUser_);
    loginForm->addRow(QStringLiteral("Password:"), smtpPassword_);
    login->addLayout(loginForm);
    controls_->onRefresh([this] {
        smtpUser_->setText(QString::fromStdString(settings_.userIdSMTP));
        smtpPassword_->setText(QString::fromStdString(settings_.passwordSMTP));
    });

    // row joins the page layout before group() is called on it. That way the three group boxes get
    // the page widget as their parent at once and sit side by side.
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    QVBoxLayout* copy = group(row, QStringLiteral("CC all e-mail"));
    // The single check is captioned "Yes!", while its group caption "CC all e-mail" carries the
    // meaning. It is bound to emailCopyme.
    controls_->check(copy, QStringLiteral("Yes!"),
                     QStringLiteral("Check to get a blind copy of every e-mail you send"),
                     &Settings::emailCopyme);
    QVBoxLayout* signature = group(row, QStringLiteral("Signature File"));
    auto* editSignature = new QPushButton(QStringLiteral("Edit"));
    editSignature->setObjectName(QStringLiteral("Edit signature"));
    controls_->hint(editSignature, QStringLiteral("Click to edit the signature of your e-mails"));
    signature->addWidget(editSignature);
    // Both Edit buttons only forward to optional hooks, and nothing on this page changes when they
    // are clicked.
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

// Builds the link page settings: a master check, the template choice, twelve checks and two text
// rows. Every control after the master check is collected in linkPageControls_, so the check can
// enable or disable them together.
QWidget* TbrowserPrefsForm::buildLinkPage() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    controls_->check(layout, QStringLiteral("Open link page directly in web browser!"),
                     QStringLiteral("Check to open generated link pages in the web browser"),
                     &Settings::openLinkPageInWebBrowser, [this](bool on) {
                         // The loop reads linkPageControls_ when the check toggles, so it also
                         // covers the controls pushed after this point.
                         for (QWidget* control : linkPageControls_)
                             control->setEnabled(on);
                     });
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(new QLabel(QStringLiteral("Template:")));
    auto* templates = new QComboBox;
    templates->setObjectName(QStringLiteral("Template:"));
    // The combo offers only these nine template names and is not editable.
    templates->addItems({QStringLiteral("Classic"), QStringLiteral("Simple"), QStringLiteral("Plain"),
                         QStringLiteral("Murky"), QStringLiteral("MS_Money"), QStringLiteral("Colorful"),
                         QStringLiteral("Gray"), QStringLiteral("Olive"), QStringLiteral("BW")});
    controls_->hint(templates, QStringLiteral("Look of the generated link page"));
    templateRow->addWidget(templates);
    templateRow->addStretch();
    layout->addLayout(templateRow);
    linkPageControls_.push_back(templates);
    // currentTextChanged also fires for the setCurrentText in the refresh callback below. The
    // guard keeps that signal from rewriting TemplateGlobal.
    connect(templates, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!controls_->refreshing()) settings_.TemplateGlobal = name.toStdString();
    });
    // On a non-editable combo, setCurrentText selects only an item whose text matches. A stored
    // name outside the nine therefore leaves the previous selection showing.
    controls_->onRefresh(
        [this, templates] { templates->setCurrentText(QString::fromStdString(settings_.TemplateGlobal)); });
    // Each pair holds a caption and the setting it binds. The caption is used both as the check's
    // text and, lowered, inside its hint.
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
    // n counts the checks: the first six (n = 0 to 5) go to the left column and n = 6 to 11 go to
    // the right. As an example, the first hint reads "Check to include title on the link page".
    for (const auto& [caption, member] : checks) {
        const QString text = QString::fromLatin1(caption);
        linkPageControls_.push_back(
            controls_->check(n++ < 6 ? column : column2, text,
                             QStringLiteral("Check to %1 on the link page").arg(text.toLower()), member));
    }
    layout->addLayout(grid);
    // Each text row joins linkPageControls_ like the checks, so it follows the master check.
    const auto textRow = [this, layout](const QString& caption, TextSetting member) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(caption));
        auto* edit = new QLineEdit;
        edit->setObjectName(caption);
        controls_->hint(edit, QStringLiteral("Text of the link page"));
        row->addWidget(edit);
        layout->addLayout(row);
        linkPageControls_.push_back(edit);
        // textChanged is emitted for setText as well as for typing, hence the guard. The channel
        // name field avoids this by listening to textEdited instead.
        connect(edit, &QLineEdit::textChanged, this, [this, member](const QString& text) {
            if (!controls_->refreshing()) settings_.*member = text.toStdString();
        });
        controls_->onRefresh(
            [this, edit, member] { edit->setText(QString::fromStdString(settings_.*member)); });
    };
    textRow(QStringLiteral("Header text:"), &Settings::headerTextGlobal);
    textRow(QStringLiteral("Footer text:"), &Settings::footerTextGlobal);
    // This callback is registered after every control has been pushed, so one refresh applies
    // openLinkPageInWebBrowser to all of them. Only kYes enables them.
    controls_->onRefresh([this] {
        for (QWidget* control : linkPageControls_)
            control->setEnabled(settings_.openLinkPageInWebBrowser == kYes);
    });
    finish(layout);
    return widget;
}

// Builds the Miscellaneous page with five tabs: modem, various, auto update, browser and
// attachments.
QWidget* TbrowserPrefsForm::buildMiscellaneous() {
    QTabWidget* tabs = addSubPages(pref_page::Miscellaneous);
    QVBoxLayout* modem;
    tabs->addTab(page(modem), QStringLiteral("Modem"));
    // radios() returns the buttons it created. They are collected in modemControls_ together with
    // the phone book list and the check below.
    for (QRadioButton* radio :
         controls_->radios(modem,
                           {{QStringLiteral("Always ask before connecting to the Internet"), "Yes",
                             QStringLiteral("Select to be asked before Cardlinker connects")},
                            {QStringLiteral("Connect automatically when needed"), "No",
                             QStringLiteral("Select to have Cardlinker connect automatically when needed")}},
                           &Settings::askBeforeConnectingModem))
        modemControls_.push_back(radio);
    phoneBook_ = new QListWidget;
    phoneBook_->setObjectName(QStringLiteral("Phone book"));
    controls_->hint(phoneBook_, QStringLiteral("The dial-up connection to use"));
    modem->addWidget(phoneBook_);
    modemControls_.push_back(phoneBook_);
    // itemClicked comes only from clicks, so no refreshing() guard is needed. The clicked item's
    // own text is stored as defaultPhoneBookNumber.
    connect(phoneBook_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { settings_.defaultPhoneBookNumber = item->text().toStdString(); });
    // Toggling this check also runs refreshModemControls.
    modemControls_.push_back(
        controls_->check(modem, QStringLiteral("Always ask which phonebook entry to use  before connecting"),
                         QStringLiteral("Check to choose the connection each time"),
                         &Settings::alwaysAskPhoneBookEntry, [this](bool) { refreshModemControls(); }));
    finish(modem);

    QVBoxLayout* various;
    tabs->addTab(page(various), QStringLiteral("Various"));
    controls_->check(various, QStringLiteral("Close navigate window after each use"),
                     QStringLiteral("Check to close the navigate window after each use"),
                     &Settings::closeNavigateOnGo);
    finish(various);

    QVBoxLayout* update;
    tabs->addTab(page(update), QStringLiteral("Auto Update"));
    // autoUpdateMode receives "Full" or "Min".
    controls_->radios(update,
                      {{QStringLiteral("Full Version"), "Full",
                        QStringLiteral("Select to fetch enhanced versions with everything attached")},
                       {QStringLiteral("Minimum Version"), "Min",
                        QStringLiteral("Select to fetch the smallest enhanced version")}},
                      &Settings::autoUpdateMode);
    controls_->check(update, QStringLiteral("Check for enhanced versions after a drag and drop"),
                     QStringLiteral("Check to look for an enhanced version of each dropped Cardlinker"),
                     &Settings::CheckEnhanced);
    controls_->check(update, QStringLiteral("Always ask before checking for enhanced Cardlinker"),
                     QStringLiteral("Check to be asked before each check"),
                     &Settings::alwaysAskbeforeEnhancedCheck);
    finish(update);

    QVBoxLayout* browser;
    tabs->addTab(page(browser), QStringLiteral("Internet Explorer"));
    // The first option stores "No" and the second stores "Yes", because NewBrowserWindow answers
    // whether a new window is opened.
    controls_->radios(browser,
                      {{QStringLiteral("Open in an existing browser window"), "No",
                        QStringLiteral("Select to reuse an open browser window")},
                       {QStringLiteral("Always open a new browser window"), "Yes",
                        QStringLiteral("Select to open every site in a new browser window")}},
                      &Settings::NewBrowserWindow);
    controls_->check(browser, QStringLiteral("Close all Internet Explorer sessions when quitting Cardlinker"),
                     QStringLiteral("Check to close the browser windows when Cardlinker ends"),
                     &Settings::closeIEonQuit);
    finish(browser);

    QVBoxLayout* attachments;
    tabs->addTab(page(attachments), pref_page::Attachments);
    controls_->check(attachments, QStringLiteral("Disable site sounds"),
                     QStringLiteral("Check to never play the sounds attached to Cardlinkers"),
                     &Settings::disableAllSiteSounds);
    auto* quality = new QHBoxLayout;
    quality->addWidget(new QLabel(QStringLiteral("Screen Capture Quality")));
    quality->addWidget(new QLabel(QStringLiteral("Low")));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("Screen Capture Quality"));
    // Quality runs from 1 to 100. A stored value outside that range is clamped by the slider when
    // it is refreshed, but thanks to the guard below it is not written back.
    slider->setRange(1, 100);
    controls_->hint(slider, QStringLiteral("JPEG quality of screen captures"));
    quality->addWidget(slider);
    quality->addWidget(new QLabel(QStringLiteral("High")));
    attachments->addLayout(quality);
    // The refresh callback's setValue emits valueChanged too, so the guard keeps it from storing
    // the displayed value.
    connect(slider, &QSlider::valueChanged, this, [this](int value) {
        if (!controls_->refreshing()) settings_.JpegQuality = value;
    });
    controls_->onRefresh([this, slider] { slider->setValue(settings_.JpegQuality); });
    controls_->check(attachments, QStringLiteral("Pause music with screen saver"),
                     QStringLiteral("Check to pause the MP3 player while the screen saver runs"),
                     &Settings::pauseOnScreenSaver);
    finish(attachments);
    return tabs;
}

// Builds the capture page: two font-and-colour groups for titles and addresses, a check to use
// them by default, and the Ctrl-D on/off choice.
QWidget* TbrowserPrefsForm::buildCapture() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    // fontRow builds one group and returns its font-name label for the caller to keep. `font` is a
    // text setting holding a family name, and `color` is an int setting.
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
        // The label shows the stored family name. The colour has no display on the page and is
        // read only when its button is clicked.
        controls_->onRefresh([this, name, font] { name->setText(QString::fromStdString(settings_.*font)); });
        connect(select, &QPushButton::clicked, this, [this, name, font] {
            bool chosen = false;
            // The dialog starts from a font built from the stored family. If the user cancels,
            // chosen stays false and nothing changes.
            const QFont picked = QFontDialog::getFont(&chosen, QFont(QString::fromStdString(settings_.*font)),
                                                      this, QStringLiteral("Font"));
            if (!chosen) return;
            // Only the family name is stored, so any size, weight or style picked in the dialog is
            // dropped.
            settings_.*font = picked.family().toStdString();
            name->setText(picked.family());
        });
        connect(colour, &QPushButton::clicked, this, [this, color] {
            // Stored as the platform's colour number: red in the low byte.
            const int bgr = settings_.*color;
            // Unpacks the int: bits 0 to 7 are red, 8 to 15 green, and 16 to 23 blue. For example,
            // 0x563412 gives red 0x12, green 0x34 and blue 0x56.
            const QColor current(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
            // getColor returns an invalid colour on cancel, which the check below uses to leave
            // the setting untouched.
            const QColor picked = QColorDialog::getColor(current, this);
            // Repacks the colour in the same order, so red 0x12, green 0x34 and blue 0x56 are
            // stored as 0x563412.
            if (picked.isValid())
                settings_.*color = picked.red() | (picked.green() << 8) | (picked.blue() << 16);
        });
        return name;
    };
    // Both returned labels are kept as members, from the groups captioned Title and Address.
    headlineFont_ =
        fontRow(QStringLiteral("Title"), &Settings::HeadlineFontDefault, &Settings::HeadlineColorDefault);
    textFont_ = fontRow(QStringLiteral("Address"), &Settings::TextFontDefault, &Settings::TextColorDefault);
    controls_->check(layout, QStringLiteral("Use settings by default when capturing from browser."),
                     QStringLiteral("Check to use these fonts when capturing"),
                     &Settings::useDefaultFontCaptureValues);
    QVBoxLayout* hotKey = group(layout, QStringLiteral("Active Keyboard Capture"));
    hotKey->addWidget(new QLabel(QStringLiteral("Ctrl-D Initiates Capture from Browser")));
    // browserHotKeyCapture receives "On" or "Off".
    controls_->radios(
        hotKey,
        {{QStringLiteral("On"), "On", QStringLiteral("Select to capture with Ctrl-D")},
         {QStringLiteral("Off"), "Off", QStringLiteral("Select to switch the capture key off")}},
        &Settings::browserHotKeyCapture);
    finish(layout);
    return widget;
}

// Builds the password page: a box for entering the master password, the password function mode,
// and two password dialog checks. The master password work goes through masterPage_, and this code
// only forwards clicks and shows its mode.
QWidget* TbrowserPrefsForm::buildPassword() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    masterSettings_ = new QPushButton(QStringLiteral("Password"));
    masterSettings_->setObjectName(QStringLiteral("Master password settings"));
    controls_->hint(masterSettings_, QStringLiteral("Click to set or change the master password"));
    row->addWidget(masterSettings_, 0, Qt::AlignTop);
    masterGroup_ = new QGroupBox(QStringLiteral("Master Password"));
    auto* entry = new QVBoxLayout(masterGroup_);
    masterNotice_ = new QLabel;
    masterNotice_->setWordWrap(true);
    entry->addWidget(masterNotice_);
    masterLabel_ = new QLabel;
    entry->addWidget(masterLabel_);
    auto* entryRow = new QHBoxLayout;
    masterEntry_ = new QLineEdit;
    masterEntry_->setEchoMode(QLineEdit::Password);
    masterEntry_->setObjectName(QStringLiteral("Master password"));
    controls_->hint(masterEntry_, QStringLiteral("Enter the master password"));
    masterOk_ = new QPushButton(QStringLiteral("OK"));
    masterOk_->setObjectName(QStringLiteral("Master password OK"));
    // Without autoDefault, focusing this button does not make it the dialog's default button.
    masterOk_->setAutoDefault(false);
    entryRow->addWidget(masterEntry_);
    entryRow->addWidget(masterOk_);
    entry->addLayout(entryRow);
    row->addWidget(masterGroup_, 1);
    // The order matters here: masterPage_ opens its settings first, the page is then refreshed,
    // and only after that does focus move to the entry field.
    connect(masterSettings_, &QPushButton::clicked, this, [this] {
        masterPage_.openSettings();
        refreshPasswordPage();
        masterEntry_->setFocus();
    });
    // Clicking OK runs confirmMasterEntry.
    connect(masterOk_, &QPushButton::clicked, this, &TbrowserPrefsForm::confirmMasterEntry);
    // Enter confirms the entry, not the whole dialog.
    masterEntry_->installEventFilter(this);

    modeGroup_ = new QGroupBox(QStringLiteral("Password Function Mode"));
    auto* modes = new QVBoxLayout(modeGroup_);
    const std::pair<QString, std::string_view> choices[] = {
        {QStringLiteral("Always prompt for master password"), kModeAlwaysPrompt},
        {QStringLiteral("Prompt only for first password"), kModePromptOnce}};
    // The button group, owned by modeGroup_, makes the two mode radios exclusive.
    auto* modeButtons = new QButtonGroup(modeGroup_);
    for (const auto& [caption, mode] : choices) {
        auto* radio = new QRadioButton(caption);
        radio->setObjectName(caption);
        controls_->hint(radio, caption);
        modeButtons->addButton(radio);
        modes->addWidget(radio);
        // The mode is copied into a std::string, so each lambda holds its own value rather than a
        // view.
        const std::string value(mode);
        // toggled fires for the radio turning off as well as the one turning on. Only on == true
        // calls chooseMode, and never while a refresh is setting the buttons.
        connect(radio, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on && !controls_->refreshing()) masterPage_.chooseMode(value);
        });
        // The checked state comes from masterPage_.mode() rather than from settings_.
        controls_->onRefresh([this, radio, value] { radio->setChecked(masterPage_.mode() == value); });
    }
    layout->addWidget(modeGroup_);
    QVBoxLayout* window = group(layout, QStringLiteral("Password Dialog"));
    controls_->check(window, QStringLiteral("Enable copy buttons in password dialog"),
                     QStringLiteral("Check to offer copy buttons in the password window"),
                     &Settings::copyButtons);
    controls_->check(window, QStringLiteral("Show password encrypted"),
                     QStringLiteral("Check to show passwords as asterisks"), &Settings::passwordAsAsterisks);
    finish(layout);
    return widget;
}

// Builds the Multi Launch page: a collection combo and a list of items to launch. No trailing
// stretch is added, so the spare height goes to the list.
QWidget* TbrowserPrefsForm::buildMultiLaunch() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    layout->addWidget(new QLabel(QStringLiteral("Select Collection to house Multi Launch")));
    multiCollection_ = new QComboBox;
    multiCollection_->setObjectName(QStringLiteral("Select Collection to house Multi Launch"));
    controls_->hint(multiCollection_, QStringLiteral("The collection whose Cardlinkers Multi Launch opens"));
    layout->addWidget(multiCollection_);
    layout->addWidget(new QLabel(QStringLiteral("Check Items to Automatically Launch :")));
    multiList_ = new QListWidget;
    multiList_->setObjectName(QStringLiteral("Check Items to Automatically Launch :"));
    controls_->hint(multiList_, QStringLiteral("Check the Cardlinkers to launch together"));
    layout->addWidget(multiList_);
    // activated is emitted only when the user picks an entry, so filling the combo from code does
    // not call chooseMultiLaunchCollection.
    connect(multiCollection_, &QComboBox::activated, this, &TbrowserPrefsForm::chooseMultiLaunchCollection);
    return widget;
}

} // namespace cl
