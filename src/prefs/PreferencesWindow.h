#pragma once
// The preferences window: every setting on its page, the Auto Surf channel definitions, the Multi
// Launch list and the master password. Created once at start and shown modally on request, often on
// a given page. Most controls change their setting at once; "OK" saves everything and applies what
// needs rebuilding.

#include "autosurf/ChannelDefinitions.h"
#include "collections/store/UserDialogs.h"
#include "core/DataFolders.h"
#include "passwords/MasterPasswordPage.h"
#include "PreferencesSession.h"
#include "SettingControls.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>

namespace cl {

class PasswordStore;

struct PreferencesSetup {
    Settings& settings;
    DataFolders folders;
    PasswordStore& passwords;
    UserDialogs& dialogs;
    bool firstRun = false;
};

// What the window asks of the rest of the program; each may stay empty.
struct PreferencesHooks {
    std::function<bool()> saveAllSettings;
    std::function<QStringList()> phoneBookEntries;
    std::function<QStringList()> openPreviewCollections; // relative names of the collections shown
    std::function<void(bool add)> rebuildCopyMoveMenus;
    std::function<void()> reopenPreviews;
    std::function<void()> connectionTypeChanged;
    std::function<void()> autoSurfTimesChanged;
    std::function<void(int index, const QString& name)> channelRenamed;
    // After "OK" with changed channels: whether the shown channel of the remote changed.
    std::function<void(const std::array<bool, kChannelCount>& changed)> channelsChanged;
    std::function<void()> masterPasswordSet;
    std::function<void()> openUserProfile;
    std::function<void()> editSignature;
    std::function<void()> keyboardWatchChanged;
    // The default-font dialog of the title ("Headline Default") or the address ("Text Default");
    // true when the user chose. Empty: the font buttons are not offered.
    std::function<bool(bool headline, QWidget* parent)> chooseDefaultFont;
};

namespace pref_page {
inline const QString AutoSurf = QStringLiteral("Auto Surf");
inline const QString RemoteDefinitions = QStringLiteral("Remote Definitions");
inline const QString PackageBackup = QStringLiteral("Package/Backup");
inline const QString Classification = QStringLiteral("Classification");
inline const QString Preview = QStringLiteral("Preview");
inline const QString UserInformation = QStringLiteral("User Information");
inline const QString LinkPage = QStringLiteral("Link Page");
inline const QString Miscellaneous = QStringLiteral("Miscellaneous");
inline const QString Attachments = QStringLiteral("Attachments");
inline const QString Capture = QStringLiteral("Capture");
inline const QString Password = QStringLiteral("Password");
inline const QString MultiLaunch = QStringLiteral("Multi Launch");
} // namespace pref_page

class TbrowserPrefsForm : public QDialog {
    Q_OBJECT
public:
    explicit TbrowserPrefsForm(PreferencesSetup setup, QWidget* parent = nullptr);
    ~TbrowserPrefsForm() override;

    PreferencesHooks hooks;

    // Shows the window modally on a page (empty: the page it last showed), a sub-page and, on
    // "Remote Definitions", a channel index.
    void ShowPreferences(const QString& page = {}, const QString& subPage = {}, int channel = -1);
    // Prepares the window as showing does, without running it (for the modal run and for tests).
    void prepare(const QString& page = {}, const QString& subPage = {}, int channel = -1);
    // Rebuilds the collection lists (a collection was added, renamed or removed).
    void RebuildLists();

    QTabWidget* pages() const { return pages_; }
    QTabWidget* subPages(const QString& page) const;
    QTabWidget* channelTabs() const { return channelTabs_; }
    QLineEdit* channelName(int index) const { return channels_[index].name; }
    QListWidget* channelList(int index) const { return channels_[index].list; }
    QPushButton* doItButton(int index) const { return channels_[index].doIt; }
    QLineEdit* emailAddress() const { return email_; }
    QLineEdit* smtpServer() const { return smtp_; }
    QLineEdit* smtpPassword() const { return smtpPassword_; }
    QComboBox* multiLaunchCollection() const { return multiCollection_; }
    QListWidget* multiLaunchList() const { return multiList_; }
    QListWidget* phoneBookList() const { return phoneBook_; }
    QLineEdit* masterEntry() const { return masterEntry_; }
    QPushButton* masterSettingsButton() const { return masterSettings_; }
    QLabel* masterLabel() const { return masterLabel_; }
    QLabel* masterNotice() const { return masterNotice_; }
    QGroupBox* modeGroup() const { return modeGroup_; }
    QLabel* statusLine() const { return status_; }
    QPushButton* okButton() const { return ok_; }
    const PreferencesSession& session() const { return session_; }
    MasterPasswordPage& masterPage() { return masterPage_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ChannelTab {
        QLineEdit* name = nullptr;
        QListWidget* list = nullptr;
        QPushButton* doIt = nullptr;
    };

    QWidget* buildAutoSurf();
    QWidget* buildPackageBackup();
    QWidget* buildClassification();
    QWidget* buildPreview();
    QWidget* buildUserInformation();
    QWidget* buildLinkPage();
    QWidget* buildMiscellaneous();
    QWidget* buildCapture();
    QWidget* buildPassword();
    QWidget* buildMultiLaunch();
    QWidget* buildChannelTab(int index);
    QTabWidget* addSubPages(const QString& page);

    void showPage(const QString& page, const QString& subPage, int channel);
    void applyPageRules();
    void refreshModemControls();
    void refreshPasswordPage();
    void confirmMasterEntry();
    void autoDefine(int index);
    void loadChannels();
    ChannelDefinitions channelsFromControls() const;
    void chooseMultiLaunchCollection(int index);
    void saveMultiLaunch();
    void pressOk();
    bool saveEverything();
    void applyRebuilds();
    void cancelChanges();
    QString collectionsRootText() const;

    PreferencesSetup setup_;
    Settings& settings_;
    PreferencesSession session_;
    MasterPasswordPage masterPage_;
    QLabel* status_;
    SettingControls* controls_;
    QTabWidget* pages_;
    QTabWidget* channelTabs_ = nullptr;
    std::array<ChannelTab, kChannelCount> channels_{};
    QStringList collections_;
    QLineEdit* email_ = nullptr;
    QLineEdit* smtp_ = nullptr;
    QLineEdit* smtpUser_ = nullptr;
    QLineEdit* smtpPassword_ = nullptr;
    std::array<QWidget*, 4> classification_{};
    std::vector<QWidget*> linkPageControls_;
    std::vector<QWidget*> modemControls_;
    QListWidget* phoneBook_ = nullptr;
    QComboBox* multiCollection_ = nullptr;
    QListWidget* multiList_ = nullptr;
    QString multiShown_; // the collection whose entries the list shows
    QPushButton* masterSettings_ = nullptr;
    QLabel* masterNotice_ = nullptr;
    QLabel* masterLabel_ = nullptr;
    QLineEdit* masterEntry_ = nullptr;
    QPushButton* masterOk_ = nullptr;
    QGroupBox* masterGroup_ = nullptr;
    QGroupBox* modeGroup_ = nullptr;
    QLabel* headlineFont_ = nullptr;
    QLabel* textFont_ = nullptr;
    QPushButton* ok_ = nullptr;
    QTimer* frontTimer_ = nullptr;
};

} // namespace cl
