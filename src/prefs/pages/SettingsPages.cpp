// The pages whose controls only change settings: packages, classification, previews, miscellaneous.

#include "PageLayout.h"
#include "prefs/PreferencesWindow.h"
#include "prefs/profile/CountryList.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSlider>

namespace cl {

using namespace page_layout;

// Each page made of several tabs is a bare QTabWidget named with the page's name. It has no parent
// until the caller places the returned page.
QTabWidget* TbrowserPrefsForm::addSubPages(const QString& pageName) {
    auto* tabs = new QTabWidget;
    tabs->setObjectName(pageName);
    return tabs;
}

QWidget* TbrowserPrefsForm::buildPackageBackup() {
    QTabWidget* tabs = addSubPages(pref_page::PackageBackup);
    QVBoxLayout* compression;
    // page() sets `compression` to the new tab's layout, so the pointer is only usable after this
    // call. The same applies to every layout on these pages.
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
        if (on) after->setChecked(false);
    });
    connect(after, &QCheckBox::toggled, this, [zip](bool on) {
        if (on) zip->setChecked(false);
    });
    finish(files);
    return tabs;
}

QWidget* TbrowserPrefsForm::buildClassification() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    auto* form = new QFormLayout;
    const QString captions[] = {QStringLiteral("Language"), QStringLiteral("Country"),
                                QStringLiteral("Distributor"), QStringLiteral("Created by")};
    TextSetting members[] = {&Settings::DefaultLanguage, &Settings::DefaultCountry,
                             &Settings::DefaultDistributor, &Settings::DefaultCreator};
    for (int i = 0; i < 4; ++i) {
        QLineEdit* edit = nullptr;
        // Index 1 is Country, the only row that offers a list.
        if (i == 1) {
            auto* country = new QComboBox;
            country->setEditable(true);
            // NoInsert means a country typed in by hand is not added to the list, while the typed
            // text still stands in the line edit.
            country->setInsertPolicy(QComboBox::NoInsert);
            country->addItems(CountryList());
            form->addRow(captions[i], country);
            // The combo's own line edit is used like the plain edits in the other rows, so the
            // refresh below fills every row the same way.
            edit = country->lineEdit();
            // classification_ keeps the row's outer control, the combo for Country, and that
            // control is what receives the hint.
            classification_[i] = country;
        } else {
            edit = new QLineEdit;
            form->addRow(captions[i], edit);
            classification_[i] = edit;
        }
        edit->setObjectName(captions[i]);
        // The caption is lowered for the hint, for example "Default country of new Cardlinkers".
        controls_->hint(classification_[i],
                        QStringLiteral("Default %1 of new Cardlinkers").arg(captions[i].toLower()));
        // The member pointer is copied into a local so each refresh callback keeps its own field.
        // The callback only copies the setting into the edit.
        TextSetting member = members[i];
        controls_->onRefresh(
            [this, edit, member] { edit->setText(QString::fromStdString(settings_.*member)); });
    }
    layout->addLayout(form);
    finish(layout);
    return widget;
}

QWidget* TbrowserPrefsForm::buildPreview() {
    QTabWidget* tabs = addSubPages(pref_page::Preview);
    QVBoxLayout* size;
    tabs->addTab(page(size), QStringLiteral("Size"));
    // The middle string of each triple stands for that choice in the setting, while the first is
    // only the caption. For example, "Graphic and name preview" below is "Mixed".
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
    // "Off" is the manual choice: previews are sorted only on Refresh.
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

QWidget* TbrowserPrefsForm::buildMiscellaneous() {
    QTabWidget* tabs = addSubPages(pref_page::Miscellaneous);
    QVBoxLayout* modem;
    tabs->addTab(page(modem), QStringLiteral("Modem"));
    // Here "Yes" means always ask and "No" means connect on its own. The returned buttons join
    // modemControls_ along with the phone book and the check box below.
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
    controls_->remember(&Settings::defaultPhoneBookNumber);
    // itemClicked fires only for user clicks, so this write needs no refreshing() guard. The
    // clicked item's text becomes the default phone book number at once.
    connect(phoneBook_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { settings_.defaultPhoneBookNumber = item->text().toStdString(); });
    // Each toggle calls refreshModemControls(), which acts on the controls collected in
    // modemControls_.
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
    // The values run the other way from the captions' order: "No" reuses an open window and "Yes"
    // always opens a new one.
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
    // The tab title is the same pref_page constant used as a page name.
    tabs->addTab(page(attachments), pref_page::Attachments);
    controls_->check(attachments, QStringLiteral("Disable site sounds"),
                     QStringLiteral("Check to never play the sounds attached to Cardlinkers"),
                     &Settings::disableAllSiteSounds);
    auto* quality = new QHBoxLayout;
    quality->addWidget(new QLabel(QStringLiteral("Screen Capture Quality")));
    quality->addWidget(new QLabel(QStringLiteral("Low")));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("Screen Capture Quality"));
    // The range 1 to 100 is the JPEG quality scale named in the hint.
    slider->setRange(1, 100);
    controls_->hint(slider, QStringLiteral("JPEG quality of screen captures"));
    quality->addWidget(slider);
    quality->addWidget(new QLabel(QStringLiteral("High")));
    attachments->addLayout(quality);
    connect(slider, &QSlider::valueChanged, this, [this](int value) {
        // valueChanged also fires when the refresh below calls setValue. The guard keeps a refresh
        // from writing a clamped value back. For example, a stored 150 shows as 100, but the
        // setting stays 150.
        if (!controls_->refreshing()) settings_.JpegQuality = value;
    });
    controls_->remember(&Settings::JpegQuality);
    // Writes settings_.JpegQuality into the slider on each refresh, clamped to the range set
    // above.
    controls_->onRefresh([this, slider] { slider->setValue(settings_.JpegQuality); });
    controls_->check(attachments, QStringLiteral("Pause music with screen saver"),
                     QStringLiteral("Check to pause the MP3 player while the screen saver runs"),
                     &Settings::pauseOnScreenSaver);
    finish(attachments);
    return tabs;
}

} // namespace cl
