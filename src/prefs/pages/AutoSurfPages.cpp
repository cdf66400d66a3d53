// The Auto Surf pages (channel definitions, options, periods) and the Multi Launch page.

#include "PageLayout.h"
#include "prefs/PreferencesWindow.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace cl {

using namespace page_layout;

// Builds the Auto Surf page as tabs: ten channel tabs, an options tab of check boxes bound to
// settings, and a time tab of spin boxes.
QWidget* TbrowserPrefsForm::buildAutoSurf() {
    QTabWidget* tabs = addSubPages(pref_page::AutoSurf);
    channelTabs_ = new QTabWidget;
    channelTabs_->setObjectName(QStringLiteral("Channels"));
    for (int i = 0; i < kChannelCount; ++i)
        channelTabs_->addTab(buildChannelTab(i), QStringLiteral("Ch %1").arg(channelNumber(i)));
    tabs->addTab(channelTabs_, pref_page::RemoteDefinitions);

    QVBoxLayout* options;
    tabs->addTab(page(options), QStringLiteral("Options"));
    controls_->check(options, QStringLiteral("Silent mode"), QStringLiteral("Check to surf without sounds"),
                     &Settings::silentMode);
    // The pointer is kept so that the later "Hide Browser and Preview" box and the refresher can
    // enable or disable this box.
    QCheckBox* autoHide = controls_->check(
        options, QStringLiteral("Hide Browser when running"),
        QStringLiteral("Check to hide the Cardlinker browser while Auto Surf runs"), &Settings::autoHide);
    controls_->check(options, QStringLiteral("Keyboard and mouse resets time"),
                     QStringLiteral("Check to restart the period when the keyboard or mouse is used"),
                     &Settings::autoShowResetTime, [this](bool) {
                         if (hooks.keyboardWatchChanged) hooks.keyboardWatchChanged();
                     });
    controls_->check(options, QStringLiteral("Deactivate screen saver"),
                     QStringLiteral("Check to keep the screen saver off while Auto Surf runs"),
                     &Settings::autoShowscreenSaverOff);
    controls_->check(options, QStringLiteral("Include links from Link Page in Auto Surf"),
                     QStringLiteral("Check to visit the links of each Link Page too"), &Settings::useLinks);
    controls_->check(options, QStringLiteral("Hide Browser and Preview when running"),
                     QStringLiteral("Check to hide the browser and the preview windows while Auto Surf runs"),
                     &Settings::hideBrowserOnAutoSurf, [autoHide](bool on) { autoHide->setEnabled(!on); });
    controls_->check(options, QStringLiteral("Wait until browser has finished downloading"),
                     QStringLiteral("Check to count the period from the moment the page has loaded"),
                     &Settings::waitUntilBrowserDone);
    controls_->onRefresh([this, autoHide] { autoHide->setEnabled(settings_.hideBrowserOnAutoSurf != kYes); });
    finish(options);

    QVBoxLayout* times;
    tabs->addTab(page(times), QStringLiteral("Time Settings"));
    // Settings hold milliseconds while the spin box shows seconds, from 1 to 86400. A stored 30000
    // shows as 30, and entering 45 stores 45000.
    const auto period = [this, times](const QString& before, const QString& hint, int Settings::*member) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(before));
        auto* seconds = new QSpinBox;
        seconds->setObjectName(before);
        seconds->setRange(1, 86400);
        controls_->hint(seconds, hint);
        row->addWidget(seconds);
        row->addWidget(new QLabel(QStringLiteral("seconds.")));
        row->addStretch();
        times->addLayout(row);
        // The spin box is not made by check() or radios(), so the member is remembered here for
        // undo().
        controls_->remember(member);
        // Integer division drops part seconds, so a stored 1500 shows as 1.
        controls_->onRefresh([this, seconds, member] { seconds->setValue(settings_.*member / 1000); });
        connect(seconds, &QSpinBox::valueChanged, this, [this, member](int value) {
            // setValue in the refresher emits valueChanged too; without this guard a refresh would
            // write the value back and call the hook.
            if (controls_->refreshing()) return;
            settings_.*member = value * 1000;
            if (hooks.autoSurfTimesChanged) hooks.autoSurfTimesChanged();
        });
    };
    period(QStringLiteral("Change site every"),
           QStringLiteral("Period in seconds to time before changing to next Cardlinker"),
           &Settings::autoShowInterval);
    period(QStringLiteral("Set Back Period"),
           QStringLiteral("Period in seconds that the keyboard or mouse sets the time back"),
           &Settings::autoShowSetBackPeriod);
    finish(times);
    return tabs;
}

// Builds one channel tab and stores its name edit, collection list and Do It button in
// channels_[index] for the rest of the form to use.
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
    // textEdited fires only for edits by the user, not for setText, so filling the name from code
    // does not call channelRenamed.
    connect(channel.name, &QLineEdit::textEdited, this, [this, index](const QString& name) {
        if (hooks.channelRenamed) hooks.channelRenamed(index, name);
    });
    connect(channel.list, &QListWidget::itemChanged, this, [this, index] {
        // itemChanged also fires when items are checked from code during a refresh; only changes
        // the user makes are noted.
        if (!controls_->refreshing()) session_.noteChannelChanged(index);
    });
    connect(channel.doIt, &QPushButton::clicked, this, [this, index] { autoDefine(index); });
    return tab;
}

// Builds the Multi Launch page: a collection combo box and a list of cardlinkers. Both are filled
// elsewhere.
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
    // The favorites change through this page's own controls, not through check() or radios(), so
    // the member is remembered for undo().
    controls_->remember(&Settings::favorites);
    // activated fires only when the user picks an entry, not when the current index is set from
    // code.
    connect(multiCollection_, &QComboBox::activated, this, &TbrowserPrefsForm::chooseMultiLaunchCollection);
    return widget;
}

} // namespace cl
