#pragma once
// Launching put together for the program: the controlled browser, the launcher, the window
// control, Multi Launch and the navigate history, handed to the BrowserWindow's hooks and menus.

#include "browser/launch/AddressHistory.h"
#include "browser/launch/Launcher.h"
#include "browser/launch/MultiLaunch.h"
#include "browser/launch/OfflineLaunch.h"
#include "browser/launch/WindowControl.h"
#include "browser/webbrowser/ChromiumBrowser.h"

#include <QObject>

#include <memory>

namespace cl {

class CardlinkerReader;
class InternetConnection;
class PreviewWindows;
class TBrowserMainForm;
struct DataFolders;
struct Settings;
struct ShownCardlinker;

class Launching : public QObject {
    Q_OBJECT
public:
    Launching(Settings& settings, const DataFolders& folders, CardlinkerReader& reader, QObject* parent = nullptr);
    ~Launching() override;

    // Sets the hub's launch hooks and the launch and browser commands of its menus.
    void wire(TBrowserMainForm& hub);
    // Launches while the modem connection is down go through the offline handling, which shows
    // the current cardlinker's offline site description or offers to dial.
    void wire(InternetConnection& internet, std::function<QString()> currentCardlinker);
    // The preview windows' "Launch" and "Mail To", and their double click, Space and Return.
    void wire(PreviewWindows& previews, TBrowserMainForm& hub);
    // What the end of the program does: the program's own browser windows close when asked to, and
    // a headless browser ends.
    void atShutdown();

    Launcher& launcher() { return *launcher_; }
    BrowserWindowControl& control() { return *control_; }
    WebBrowser& browser() { return *browser_; }

private:
    void showLinkPage(const ShownCardlinker& shown);
    void toggleAutoClosePopups();

    Settings& settings_;
    const DataFolders& folders_;
    CardlinkerReader& reader_;
    std::unique_ptr<ChromiumBrowser> browser_;
    std::unique_ptr<BrowserWindowControl> control_;
    std::unique_ptr<Launcher> launcher_;
    std::unique_ptr<MultiLaunch> multiLaunch_;
    std::unique_ptr<OfflineLaunch> offline_;
    AddressHistory history_;
};

} // namespace cl
