#pragma once
// The hub window. It carries the start-up and shutdown of the program, its menus and the painted face
// that shows the current cardlinker; the face's logic lives in the classes beside it.

#include "browser/menus/BrowserMenus.h"
#include "browser/window/ArrowKeys.h"
#include "browser/window/BrowserHooks.h"
#include "browser/window/CardlinkerTextWindow.h"
#include "browser/window/Companions.h"
#include "browser/window/FaceLayout.h"
#include "browser/window/HoverTexts.h"
#include "browser/window/InfoLine.h"
#include "browser/window/HubNavigation.h"
#include "browser/window/Ticker.h"
#include "core/startup/Lifecycle.h"
#include "document/FieldCipher.h"

#include <QMainWindow>
#include <QMovie>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace cl {

class BrowserFace;
class PasswordStore;

// Said when the hub hides (unless the user turned it off).
inline constexpr const char* kHowToFindBrowser =
    "Please note that you will get the browser back by selecting \"Show Browser\" from the \"Control\" "
    "menu in any visible preview window. You may also do this from the \"Show Browser\" menu in the "
    "remote control.";

class TBrowserMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = face::kWidth;
    static constexpr int kHeightWithLogo = face::kHeightWithLogo;
    static constexpr int kHeightWithoutLogo = face::kHeightWithoutLogo;

    TBrowserMainForm(Lifecycle& lifecycle, QWidget* parent = nullptr);
    ~TBrowserMainForm() override;

    // Gives the creation error ("Cannot create ..."), empty when the window is ready.
    const QString& creationError() const { return creationError_; }
    bool logoShown() const;
    int logoOffset() const { return logoOffset_; }

    // Lets the program close through the normal shutdown (the "Exit" command).
    void CloseBrowserWindow() { close(); }
    // Brings the program forward when a second copy starts: the EditorWindow when it shows, else
    // this window, and the minimised preview windows.
    void comeForward();
    // The pointer rests on one of the face's buttons: the user is working here.
    bool pointerOnButton() const;

    // What the shutdown (or a save of the session) needs to know about the windows now.
    ShutdownInput shutdownInput() const;
    // Extra state that later parts add to the shutdown (previews, Auto Surf).
    std::function<void(ShutdownInput&)> completeShutdownInput;
    // Shows the preview windows when the hub hides for them.
    std::function<void()> showPreviewWindows;
    BrowserHooks hooks;

    BrowserMenus& menus() const { return *menus_; }

    void setRecordKey(const std::string& recordKey);
    void setPasswordStore(const PasswordStore* passwords);
    // The windows that keep to this one (each may be missing).
    void setCompanions(QWidget* passwordWindow, QWidget* attachmentPanel, QWidget* mp3Player,
                       QWidget* hintPanel);

    // Makes a cardlinker the current one and shows it; a missing file shows the empty state of its
    // folder. False when nothing could be shown (empty state, picture unreadable, shutting down).
    bool ShowCardlinkerInBrowser(const QString& path);
    // The first cardlinker of a folder in its name order; false when it has none that can be shown.
    bool ShowFirstCardlinkerIn(const QString& folder);
    // The empty state of a folder (its last cardlinker went away).
    void ShowEmptyFolder(const QString& folder);
    const QString& CurrentCardlinker() const { return navigation_->current().path; }
    const ShownCardlinker& current() const { return navigation_->current(); }
    // The next ("plus") or previous ("minus") cardlinker of the current folder, coming round at its end.
    void StepInFolder(StepDirection direction);
    // The name order of the current folder, as stepping follows it.
    const QStringList& folderList() { return navigation_->folderNames(); }
    // A status text on the info line; cleared after six seconds.
    void ShowInfoLine(const QString& text);
    const InfoLine& infoLine() const { return *infoLine_; }
    const QString& tickerText() const { return tickerText_; }
    // The indicators again (the connection came or went).
    void RefreshIndicators() { refreshFacts(); }
    // A text of the player or a site sound in the ticker, until the next cardlinker shows.
    void SetTickerText(const QString& text);
    // The navigation button shown in red after a step came round the folder.
    HotSpot wrapHighlight() const;
    BrowserFace& face() const { return *face_; }

    // "Hide Logo" / "Show Logo".
    void HideLogo();
    void ShowLogo();
    // "Launch at Boot Time": the setting and the autostart entry; the folder is the user's own.
    void SetLaunchAtBootTime(bool on);
    void setAutostartFolder(const std::filesystem::path& folder) { autostartFolder_ = folder; }
    // "About Cardlinker..." and "Help".
    void ShowAbout();
    void ShowHelp();
    // Paints the face again from the skin the settings name (after the skin chooser).
    void ReloadSkin();
    // How files and addresses reach the desktop (tests replace it).
    std::function<bool(const QUrl& url)> openOnDesktop;

    // The mode changes.
    void SwitchToEditor();
    void SwitchToBrowser();
    void HideBrowserForPreviews();
    // "Show Browser" from a preview window or the remote control: the hub with its companions.
    void ShowWithCompanions(bool shown);


signals:
    void firstShown();
    void startupFailed(); // a first-show check failed: the program ends without the shutdown

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectMenus();

    // The face.
    void connectFace();
    void onHeartbeat();
    void onHovered(HotSpot spot);
    void onPressed(HotSpot spot, Qt::MouseButton button, QPoint globalPosition);
    void onClicked(HotSpot spot, Qt::MouseButton button, QPoint globalPosition);
    void rightClick(HotSpot spot, QPoint globalPosition);
    void leftClick(HotSpot spot, QPoint globalPosition);
    void launchBanner();
    void respond();
    void showTextWindow(HotSpot button);
    void showReadOnly(CardlinkerTextWindow::Kind kind, int offset);
    void showLinkPage();
    void navigate(StepDirection direction);
    void toggleTicker();
    void editAt(EditorPage page);
    void notAvailableYet(const QString& what);
    // Runs a hook of a later feature; without it the info line says that the command is not there yet.
    template <typename... Parameters, typename... Arguments>
    void runHook(const std::function<void(Parameters...)>& hook, const char* what, Arguments&&... arguments) {
        if (hook)
            hook(std::forward<Arguments>(arguments)...);
        else
            notAvailableYet(QString::fromLatin1(what));
    }
    void launchAddress(const QString& address);
    void launchMail(const QString& address);

    void showEmptyState();
    void loadBanner(const QString& path);
    void updateTicker();
    void showTickerText();
    // The banner and the ticker move only while the window shows.
    void setAnimationsRunning(bool running);
    void updateTexts();
    void refreshFacts();
    FaceFacts currentFacts() const;
    void setLogo(bool shown, int offset);
    void showHintPanel();
    void placeCompanions();
    void setEditMenuEnabled(bool enabled);
    void onMinimised();
    void onRestored();

    Lifecycle& lifecycle_;
    BrowserFace* face_ = nullptr;
    BrowserMenus* menus_ = nullptr;
    FieldCipher recordCipher_;
    std::unique_ptr<HubNavigation> navigation_;
    const PasswordStore* passwords_ = nullptr;
    Companions companions_;
    InfoLine* infoLine_ = nullptr;
    ArrowKeys arrowKeys_;
    TickerScroll tickerScroll_;
    QString tickerText_;
    QMovie* banner_ = nullptr;
    QImage skin_;
    QTimer tickerTimer_;
    QTimer focusTimer_;
    QTimer jumpTimer_;
    QTimer hintPanelTimer_;
    QPoint jumpMenuPosition_;
    std::filesystem::path autostartFolder_;
    int logoOffset_ = 0;
    bool mp3PlayerAvailable_ = false;
    bool loading_ = false;
    bool minimised_ = false;
    bool previewMode_ = false; // hidden for the preview windows
    QString creationError_;
    bool shownOnce_ = false;
};

} // namespace cl
