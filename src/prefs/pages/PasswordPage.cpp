// The master password page.

#include "document/PasswordStore.h"
#include "PageLayout.h"
#include "prefs/PreferencesWindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>

namespace cl {

using namespace page_layout;

// Builds the password page: a button that opens the master password settings, a group for typing
// the master password, mode radios driven by masterPage_, and two check boxes for the password
// dialog.
QWidget* TbrowserPrefsForm::buildPassword() {
    QVBoxLayout* layout;
    QWidget* widget = page(layout);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    masterSettings_ = new QPushButton(QStringLiteral("Password"));
    masterSettings_->setObjectName(QStringLiteral("Master password settings"));
    controls_->hint(masterSettings_, QStringLiteral("Click to set or change the master password"));
    // Its own width, also while it stands alone in the row.
    row->addWidget(masterSettings_, 0, Qt::AlignTop | Qt::AlignLeft);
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
    masterOk_->setAutoDefault(false);
    entryRow->addWidget(masterEntry_);
    entryRow->addWidget(masterOk_);
    entry->addLayout(entryRow);
    // Stretch factor 1 gives the group all the row width the button leaves.
    row->addWidget(masterGroup_, 1);
    connect(masterSettings_, &QPushButton::clicked, this, [this] {
        // After the settings dialog, the page is refreshed from masterPage_ and the focus goes to
        // the entry, ready for typing.
        masterPage_.openSettings();
        refreshPasswordPage();
        masterEntry_->setFocus();
    });
    connect(masterOk_, &QPushButton::clicked, this, &TbrowserPrefsForm::confirmMasterEntry);
    // Enter confirms the entry, not the whole dialog.
    masterEntry_->installEventFilter(this);

    modeGroup_ = new QGroupBox(QStringLiteral("Password Function Mode"));
    auto* modes = new QVBoxLayout(modeGroup_);
    // These radios go through masterPage_ instead of radios(), which binds only to a Settings
    // member.
    const std::pair<QString, std::string_view> choices[] = {
        {QStringLiteral("Always prompt for master password"), kModeAlwaysPrompt},
        {QStringLiteral("Prompt only for first password"), kModePromptOnce}};
    // Parented to modeGroup_, the button group makes the two radios exclusive.
    auto* modeButtons = new QButtonGroup(modeGroup_);
    for (const auto& [caption, mode] : choices) {
        auto* radio = new QRadioButton(caption);
        radio->setObjectName(caption);
        controls_->hint(radio, caption);
        modeButtons->addButton(radio);
        modes->addWidget(radio);
        const std::string value(mode);
        // toggled fires for the radio turning off as well as the one turning on. Only the one
        // turning on picks a mode, and never during a refresh.
        connect(radio, &QRadioButton::toggled, this, [this, value](bool on) {
            if (on && !controls_->refreshing()) masterPage_.chooseMode(value);
        });
        // Each refresh checks the radio whose value equals the mode masterPage_ reports.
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

} // namespace cl
