/*
 * Builds the ten-page preferences dialog and drives it. prepare records settings through
 * SettingControls and PreferencesSession, reloads the channel and Multi Launch lists from disk and
 * picks a page. pressOk checks the first-run fields; it writes the channels, the Multi Launch
 * ticks and the settings, applies rebuilds and reports changes through hooks. Every rejection runs
 * cancelChanges, which undoes the controls' immediate edits and reloads the channels. The password
 * controls are redrawn from masterPage_'s step after each change, and each hook is tested before
 * it is called.
 */
#include "PreferencesWindow.h"

#include "base/IniFile.h"
#include "browser/menus/CollectionTree.h"
#include "collections/store/StoreFolders.h"
#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"
#include "document/PasswordStore.h"
#include "multilaunch/MultiLaunchSelection.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace cl {

namespace {
constexpr int kBelowBrowser = 10;
constexpr int kBelowEditor = 60;
const QString kExchangeQuestion = QStringLiteral(
    "Are you sure you want to exchange the contents of this channel with the currently open collections?");

// Returns the texts of ticked items in list order; fillCheckList forces names that cannot be keys
// to unticked, so they never appear here.
QStringList checkedEntries(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) names << list->item(i)->text();
    return names;
}

// The folder of a collection named relative to the CollectionsRoot ("Sport\\Football").
std::filesystem::path collectionFolder(const DataFolders& folders, QString relative) {
    // Backslashes become slashes before joining, so "Sport\\Football" gives
    // CollectionsRoot/Sport/Football; lexically_normal folds "." and ".." textually, without
    // touching the disk.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return (folders.CollectionsRoot / relative.toStdString()).lexically_normal();
}

const QString kNameNotKept = QStringLiteral(
    "This name cannot be kept in the settings: it contains \"=\", begins with \"[\" or \";\", or "
    "begins or ends with a space. Rename it to choose it.");

// The lists' names become keys of settings files; a name that cannot be one is shown but cannot be
// ticked, rather than lost when saving.
bool keptAsKey(const QString& name) {
    // Besides the IniFile key rule, a name whose trimmed form differs is refused; e.g. " Music" is
    // listed but cannot be ticked.
    return IniFile::isValidKey(name.toStdString()) && name.trimmed() == name;
}

// Refills the list; an entry is ticked only when ticked holds exactly its text. Entries that
// cannot be keys lose checkability and enablement, are forced unchecked even if ticked held them,
// and carry kNameNotKept as their tooltip.
void fillCheckList(QListWidget* list, const QStringList& entries, const QStringList& ticked) {
    list->clear();
    for (const QString& entry : entries) {
        auto* item = new QListWidgetItem(entry, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(entry) ? Qt::Checked : Qt::Unchecked);
        if (keptAsKey(entry)) continue;
        item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(kNameNotKept);
    }
}
} // namespace

// settings_ and session_ take references out of setup_, so setup_ must be built first; the
// declaration order in the class keeps that.
TbrowserPrefsForm::TbrowserPrefsForm(PreferencesSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), settings_(setup_.settings),
      session_(settings_, setup_.firstRun), masterPage_(setup_.passwords, setup_.dialogs) {
    setWindowTitle(QStringLiteral("Preferences"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status line"));
    status_->setFrameShape(QFrame::StyledPanel);
    controls_ = new SettingControls(settings_, status_, this);
    pages_ = new QTabWidget(this);
    // showPage and applyPageRules find pages by these captions, so a tab's text must stay equal to
    // its pref_page string.
    pages_->addTab(buildAutoSurf(), pref_page::AutoSurf);
    pages_->addTab(buildPackageBackup(), pref_page::PackageBackup);
    pages_->addTab(buildClassification(), pref_page::Classification);
    pages_->addTab(buildPreview(), pref_page::Preview);
    pages_->addTab(buildUserInformation(), pref_page::UserInformation);
    pages_->addTab(buildLinkPage(), pref_page::LinkPage);
    pages_->addTab(buildMiscellaneous(), pref_page::Miscellaneous);
    pages_->addTab(buildCapture(), pref_page::Capture);
    pages_->addTab(buildPassword(), pref_page::Password);
    pages_->addTab(buildMultiLaunch(), pref_page::MultiLaunch);
    // Channel 0 is in range, so this also selects the first channel tab; channelTabs_ and email_
    // must already be set by the build functions.
    showPage(pref_page::UserInformation, {}, 0);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    controls_->hint(ok_, QStringLiteral("Save these preferences and close"));
    controls_->hint(cancel, QStringLiteral("Close without saving"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    // Wide enough for every page's tab.
    setMinimumWidth(qMax(pages_->tabBar()->sizeHint().width() + 40, 640));
    // Every step change of the master page redraws the password controls; a newly set master
    // password is passed on to the hook when one is set.
    masterPage_.stepChanged = [this] { refreshPasswordPage(); };
    masterPage_.masterPasswordSet = [this] {
        if (hooks.masterPasswordSet) hooks.masterPasswordSet();
    };
    connect(ok_, &QPushButton::clicked, this, &TbrowserPrefsForm::pressOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, &TbrowserPrefsForm::cancelChanges);
    connect(pages_, &QTabWidget::currentChanged, this, &TbrowserPrefsForm::applyPageRules);
    // Sub-page tab widgets found among the descendants trigger the page rules too, so switching to
    // a channel tab focuses that channel's name.
    for (QTabWidget* tabs : pages_->findChildren<QTabWidget*>())
        connect(tabs, &QTabWidget::currentChanged, this, &TbrowserPrefsForm::applyPageRules);

    // Kept in front of the editor while that is the foreground window.
    frontTimer_ = new QTimer(this);
    // Every half second the dialog is raised while the editor is the active window; the timer
    // starts with each modal run and stops on finished.
    frontTimer_->setInterval(500);
    connect(frontTimer_, &QTimer::timeout, this, [this] {
        if (appState().editorWindow && QApplication::activeWindow() == appState().editorWindow) raise();
    });
    connect(this, &QDialog::finished, frontTimer_, &QTimer::stop);
}

TbrowserPrefsForm::~TbrowserPrefsForm() = default;

QTabWidget* TbrowserPrefsForm::subPages(const QString& page) const {
    return pages_->findChild<QTabWidget*>(page);
}

void TbrowserPrefsForm::ShowPreferences(const QString& page, const QString& subPage, int channel) {
    // While the window is already showing, only the page changes and the window comes to the
    // front; prepare is not run again, so edits in progress stay.
    if (isVisible()) {
        showPage(page, subPage, channel);
        raise();
        return;
    }
    // prepare runs before adjustSize, so the size used for placement reflects the refilled lists
    // and the chosen page.
    prepare(page, subPage, channel);
    adjustSize();
    const MainWindowPlaces places = currentMainWindowPlaces();
    move(dialogPosition(places, frameGeometry().size(), kBelowBrowser, kBelowEditor, currentScreenGeometry(),
                        currentTaskBarTop()));
    frontTimer_->start();
    if (session_.firstRun())
        QTimer::singleShot(0, this, [this] { setup_.dialogs.inform(first_run_text::Welcome); });
    exec();
}

void TbrowserPrefsForm::prepare(const QString& page, const QString& subPage, int channel) {
    // Order matters: keep records the settings that undo puts back before anything can change
    // them, and session_.shown records what previewRebuild compares against after "OK".
    controls_->keep();
    RebuildLists();
    // refresh runs with refreshing_ set, so moving the controls to the stored values writes
    // nothing back.
    controls_->refresh();
    refreshModemControls();
    session_.shown();
    // Locked before refreshPasswordPage, so the page is drawn for the locked step.
    masterPage_.lock();
    refreshPasswordPage();
    // On the first run the requested page is ignored; User Information is shown with focus on the
    // first empty field, e-mail before SMTP server.
    showPage(session_.firstRun() ? pref_page::UserInformation : page, subPage, channel);
    if (session_.firstRun()) {
        // E.g. e-mail filled and server empty focuses smtp_; with both filled, focus stays where
        // applyPageRules left it.
        QLineEdit* empty = email_->text().isEmpty() ? email_ : smtp_->text().isEmpty() ? smtp_ : nullptr;
        if (empty) empty->setFocus();
    }
}

void TbrowserPrefsForm::showPage(const QString& page, const QString& subPage, int channel) {
    // Captions are compared, so an empty or unknown page leaves the current tab, which is how the
    // page last shown is used again.
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->tabText(i) == page) pages_->setCurrentIndex(i);
    // Sub-pages are found by an object name equal to the current page's caption; a page without
    // them gives null and is skipped.
    if (QTabWidget* tabs = subPages(pages_->tabText(pages_->currentIndex())); tabs && !subPage.isEmpty())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == subPage) tabs->setCurrentIndex(i);
    // Out-of-range channels, such as the default -1, leave the channel tab as it is.
    if (channel >= 0 && channel < kChannelCount) channelTabs_->setCurrentIndex(channel);
    applyPageRules();
}

void TbrowserPrefsForm::applyPageRules() {
    const QString page = pages_->tabText(pages_->currentIndex());
    if (page == pref_page::UserInformation && email_->text().isEmpty()) email_->setFocus();
    if (page == pref_page::Miscellaneous) refreshModemControls();
    // subPages is not checked here, so the Auto Surf page must own a QTabWidget named after its
    // caption; focus moves only while the channel tabs are the shown sub-page.
    if (page == pref_page::AutoSurf && subPages(page)->currentWidget() == channelTabs_)
        channels_[channelTabs_->currentIndex()].name->setFocus();
    if (page == pref_page::Password) refreshPasswordPage();
}

void TbrowserPrefsForm::refreshModemControls() {
    // The modem controls follow the connection type on each call; the phone book is refilled from
    // the hook only for Modem, and without a hook it stays empty.
    const bool modem = settings_.connectionType == "Modem";
    for (QWidget* control : modemControls_)
        control->setEnabled(modem);
    if (!modem) return;
    const QStringList entries = hooks.phoneBookEntries ? hooks.phoneBookEntries() : QStringList();
    phoneBook_->clear();
    phoneBook_->addItems(entries);
    // The entry equal to the stored default is selected; if several match, the last one wins.
    for (int i = 0; i < phoneBook_->count(); ++i)
        if (phoneBook_->item(i)->text().toStdString() == settings_.defaultPhoneBookNumber)
            phoneBook_->setCurrentRow(i);
    // While the user is always asked for an entry, the list is disabled, and saveEverything then
    // keeps defaultPhoneBookNumber as it was.
    phoneBook_->setEnabled(settings_.alwaysAskPhoneBookEntry != kYes);
}

void TbrowserPrefsForm::refreshPasswordPage() {
    using Step = MasterPasswordPage::Step;
    // The whole page follows the step: the settings button only in SettingsButton; label, entry
    // and OK in every other step; the group whenever entering or a notice is shown.
    const Step step = masterPage_.step();
    masterSettings_->setVisible(step == Step::SettingsButton);
    // In Unlock the fixed access prompt replaces the page's own missing-password notice.
    const QString notice = step == Step::Unlock ? master_text::AccessPrompt : masterPage_.missingNotice();
    masterNotice_->setText(notice);
    masterNotice_->setVisible(!notice.isEmpty());
    const bool entering = step != Step::SettingsButton;
    masterLabel_->setText(masterPage_.entryLabel());
    for (QWidget* control : {static_cast<QWidget*>(masterLabel_), static_cast<QWidget*>(masterEntry_),
                             static_cast<QWidget*>(masterOk_)})
        control->setVisible(entering);
    masterGroup_->setTitle(masterPage_.changing() ? master_text::ChangeCaption
                                                  : QStringLiteral("Master Password"));
    masterGroup_->setVisible(entering || !notice.isEmpty());
    modeGroup_->setEnabled(masterPage_.modeGroupEnabled());
}

bool TbrowserPrefsForm::eventFilter(QObject* watched, QEvent* event) {
    // Return or Enter in the master entry is consumed here, so it confirms the password instead of
    // pressing the default OK button and closing the dialog.
    if (watched == masterEntry_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirmMasterEntry();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TbrowserPrefsForm::confirmMasterEntry() {
    // The text is taken and the field cleared before confirm, so the typed password leaves the
    // control whatever confirm decides.
    const std::string text = masterEntry_->text().toStdString();
    masterEntry_->clear();
    masterPage_.confirm(text);
    refreshPasswordPage();
    // Focus returns to the entry only if the new step still shows it.
    if (masterEntry_->isVisible()) masterEntry_->setFocus();
}

QString TbrowserPrefsForm::collectionsRootText() const {
    return QString::fromStdString(setup_.folders.CollectionsRoot.string());
}

void TbrowserPrefsForm::RebuildLists() {
    collections_.clear();
    // Two levels are listed: each top collection and its direct sub-collections, joined as
    // "Top\\Sub".
    for (const CollectionNode& node : ReadCollectionTree(setup_.folders.CollectionsRoot)) {
        collections_ << node.name;
        for (const CollectionNode& sub : node.subCollections)
            collections_ << node.name + QLatin1Char('\\') + sub.name;
    }
    // Channels are reloaded after collections_ is rebuilt, so their lists show the current names,
    // with ticks matched by exact text.
    loadChannels();
    multiCollection_->clear();
    multiCollection_->addItem(QString::fromLatin1(kNoMultiLaunchCollection));
    multiCollection_->addItems(collections_);
    // favorites holds either the no-collection marker or a folder path; a path is turned into a
    // name relative to the collections root to match the combo texts.
    const QString chosen =
        settings_.favorites == kNoMultiLaunchCollection
            ? QString::fromLatin1(kNoMultiLaunchCollection)
            : RelativeName(QString::fromStdString(settings_.favorites), collectionsRootText());
    const int index = multiCollection_->findText(chosen);
    // A stored collection missing from the combo (findText gives -1) falls back to index 0, the
    // marker; multiShown_ is then empty and the list gets no names.
    multiCollection_->setCurrentIndex(std::max(0, index));
    multiShown_ = index > 0 ? chosen : QString();
    const QStringList names = multiShown_.isEmpty()
                                  ? QStringList()
                                  : CardlinkerNamesIn(collectionFolder(setup_.folders, multiShown_));
    // Ticks come from the selection saved for that collection; with none shown, an empty name list
    // clears the list.
    fillCheckList(multiList_, names, MultiLaunchSelection(setup_.folders.SettingsFolder).ticked(multiShown_));
}

void TbrowserPrefsForm::loadChannels() {
    const ChannelDefinitions channels = ReadChannelDefinitions(setup_.folders.SettingsFolder);
    for (int i = 0; i < kChannelCount; ++i) {
        channels_[i].name->setText(QString::fromStdString(channels[i].name));
        QStringList ticked;
        for (const std::string& collection : channels[i].collections)
            ticked << QString::fromStdString(collection);
        // Signals are blocked while refilling, so loading ticks emits no item-change signals to
        // whatever is connected to the list.
        channels_[i].list->blockSignals(true);
        fillCheckList(channels_[i].list, collections_, ticked);
        channels_[i].list->blockSignals(false);
    }
}

ChannelDefinitions TbrowserPrefsForm::channelsFromControls() const {
    ChannelDefinitions channels;
    for (int i = 0; i < kChannelCount; ++i) {
        // Only ticked entries are written, sorted by text, so the saved order does not depend on
        // the list order.
        channels[i].name = channels_[i].name->text().toStdString();
        for (const QString& name : checkedEntries(channels_[i].list))
            channels[i].collections.push_back(name.toStdString());
        std::sort(channels[i].collections.begin(), channels[i].collections.end());
    }
    return channels;
}

void TbrowserPrefsForm::autoDefine(int index) {
    QListWidget* list = channels_[index].list;
    // The user is asked only when some entries are already ticked; any answer but Yes leaves the
    // channel untouched.
    if (!checkedEntries(list).isEmpty() &&
        setup_.dialogs.ask(kExchangeQuestion, {answer::Yes, answer::No}, Alignment::Center) != answer::Yes)
        return;
    const QStringList open = hooks.openPreviewCollections ? hooks.openPreviewCollections() : QStringList();
    // Each checkable entry is ticked exactly when its text is among the open preview collections;
    // the channel is then noted as changed even if the ticks are the same.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->flags() & Qt::ItemIsUserCheckable)
            list->item(i)->setCheckState(open.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    session_.noteChannelChanged(index);
}

void TbrowserPrefsForm::chooseMultiLaunchCollection(int index) {
    // The ticks of the collection being left are saved first, because RebuildLists refills the
    // list from disk for the new choice.
    saveMultiLaunch();
    // Index 0 is the marker entry; -1 from an empty combo is treated the same.
    if (index <= 0) {
        settings_.favorites = std::string(kNoMultiLaunchCollection);
    } else {
        // E.g. "Sport\\Football" is stored as the normalized path CollectionsRoot/Sport/Football,
        // which RebuildLists turns back into the relative name.
        settings_.favorites = collectionFolder(setup_.folders, multiCollection_->itemText(index)).string();
    }
    RebuildLists();
}

void TbrowserPrefsForm::saveMultiLaunch() {
    if (multiShown_.isEmpty()) return;
    // A failed write only informs the user; this returns nothing, so saveEverything and pressOk go
    // on.
    if (!MultiLaunchSelection(setup_.folders.SettingsFolder).save(multiShown_, checkedEntries(multiList_)))
        setup_.dialogs.inform(
            QStringLiteral("Error writing to ") +
            QString::fromStdString((setup_.folders.SettingsFolder / kFavoritesFileName).string()));
}

void TbrowserPrefsForm::pressOk() {
    // Each failing first-run check stops "OK" once and shows User Information; the same problem on
    // a later "OK" is let through.
    if (const QString warning = session_.firstRunWarning(email_->text(), smtp_->text()); !warning.isEmpty()) {
        setup_.dialogs.inform(warning);
        showPage(pref_page::UserInformation, {}, -1);
        return;
    }
    // If a write failed, nothing below runs: the dialog stays open and the session keeps its
    // state.
    if (!saveEverything()) return;
    applyRebuilds();
    masterPage_.lock();
    // The per-channel flags are copied before finished clears them.
    const bool channelsChanged = session_.anyChannelChanged();
    std::array<bool, kChannelCount> changed{};
    for (int i = 0; i < kChannelCount; ++i)
        changed[i] = session_.channelChanged(i);
    session_.finished();
    if (channelsChanged && hooks.channelsChanged) hooks.channelsChanged(changed);
    // Sent on every "OK", whether or not the connection type changed.
    if (hooks.connectionTypeChanged) hooks.connectionTypeChanged();
    accept();
}

// False keeps the window open: something could not be written and the user was told.
bool TbrowserPrefsForm::saveEverything() {
    // E-mail and server are stored trimmed; the SMTP user and password are stored as typed.
    settings_.SMTPserver = smtp_->text().trimmed().toStdString();
    settings_.EmailAddress = email_->text().trimmed().toStdString();
    settings_.userIdSMTP = smtpUser_->text().toStdString();
    settings_.passwordSMTP = smtpPassword_->text().toStdString();
    // Member pointers in the same order as classification_; each control is a line edit or a combo
    // box whose lineEdit supplies the text.
    TextSetting classification[] = {&Settings::DefaultLanguage, &Settings::DefaultCountry,
                                    &Settings::DefaultDistributor, &Settings::DefaultCreator};
    for (int i = 0; i < 4; ++i) {
        auto* edit = qobject_cast<QLineEdit*>(classification_[i]);
        if (!edit) edit = static_cast<QComboBox*>(classification_[i])->lineEdit();
        settings_.*classification[i] = edit->text().toStdString();
    }
    // A phone book entry is taken only when one is current and the list is enabled.
    if (QListWidgetItem* entry = phoneBook_->currentItem(); entry && phoneBook_->isEnabled())
        settings_.defaultPhoneBookNumber = entry->text().toStdString();
    saveMultiLaunch();
    std::vector<std::string> skipped;
    const QString autoSurfFile =
        QString::fromStdString((setup_.folders.SettingsFolder / kAutoSurfFileName).string());
    // Channels are written first; a failure returns before saveAllSettings and the password mode
    // are stored.
    if (!WriteChannelDefinitions(setup_.folders.SettingsFolder, channelsFromControls(), &skipped)) {
        setup_.dialogs.inform(QStringLiteral("Error writing to ") + autoSurfFile);
        return false;
    }
    if (hooks.saveAllSettings && !hooks.saveAllSettings()) {
        setup_.dialogs.inform(
            QStringLiteral("Error writing to ") +
            QString::fromStdString((setup_.folders.SettingsFolder / "Preferences.ini").string()));
        return false;
    }
    // The password mode is stored last, and its result decides whether "OK" may close.
    return masterPage_.storeMode();
}

// Cancel (also Escape and the close box) puts back what the controls changed at once, and what
// followed the changes at once: the connection type, the Auto Surf times, the remote's labels.
void TbrowserPrefsForm::cancelChanges() {
    // settings_ is copied before undo, so the checks below compare the edited values with the
    // values kept at showing.
    masterPage_.lock();
    session_.cancelled();
    const Settings changed = settings_;
    controls_->undo();
    const Settings& kept = controls_->kept();
    // The typed names are kept, then loadChannels restores the stored ones; each differing name is
    // reported, e.g. channelRenamed(2, stored name) for channel 2.
    std::array<QString, kChannelCount> typedNames;
    for (int i = 0; i < kChannelCount; ++i)
        typedNames[i] = channels_[i].name->text();
    loadChannels();
    for (int i = 0; i < kChannelCount; ++i)
        if (channels_[i].name->text() != typedNames[i] && hooks.channelRenamed)
            hooks.channelRenamed(i, channels_[i].name->text());
    if (changed.connectionType != kept.connectionType && hooks.connectionTypeChanged)
        hooks.connectionTypeChanged();
    if ((changed.autoShowInterval != kept.autoShowInterval ||
         changed.autoShowSetBackPeriod != kept.autoShowSetBackPeriod) &&
        hooks.autoSurfTimesChanged)
        hooks.autoSurfTimesChanged();
    if (changed.autoShowResetTime != kept.autoShowResetTime && hooks.keyboardWatchChanged)
        hooks.keyboardWatchChanged();
}

void TbrowserPrefsForm::applyRebuilds() {
    // Compares with what session_.shown recorded, so it must run before session_.finished records
    // the new values, or nothing would differ.
    const PreviewRebuild rebuild = session_.previewRebuild();
    if (rebuild.copyMoveMenus && hooks.rebuildCopyMoveMenus)
        hooks.rebuildCopyMoveMenus(settings_.enableCopyMoveMenus == kYes);
    if (rebuild.reopen && hooks.reopenPreviews) hooks.reopenPreviews();
}

} // namespace cl
