#pragma once
// The hub window. At this stage it carries the start-up and shutdown of the program, its menus
// (built by BrowserMenus) and a painted face with the logo strip and the banner place.

#include "browser/menus/BrowserMenus.h"
#include "core/startup/Lifecycle.h"
#include "document/FieldCipher.h"

#include <QMainWindow>

#include <functional>

namespace cl {

class PasswordStore;

class TBrowserMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 602;
    static constexpr int kHeightWithLogo = 292;
    static constexpr int kHeightWithoutLogo = 242;

    TBrowserMainForm(Lifecycle& lifecycle, QWidget* parent = nullptr);

    // Gives the creation error ("Cannot create ..."), empty when the window is ready.
    const QString& creationError() const { return creationError_; }
    bool logoShown() const;

    // Lets the program close through the normal shutdown (the "Exit" command).
    void CloseBrowserWindow() { close(); }
    // Brings the running copy forward when a second one starts.
    void comeForward();

    // Extra state that later parts add to the shutdown (previews, Auto Surf).
    std::function<void(ShutdownInput&)> completeShutdownInput;

    BrowserMenus& menus() const { return *menus_; }

    void setRecordKey(const std::string& recordKey) { recordCipher_.emplace(recordKey); }
    // Makes a cardlinker the current one and shows it; false when it cannot be read.
    bool ShowCardlinkerInBrowser(const QString& path);
    const QString& CurrentCardlinker() const { return current_; }

signals:
    void firstShown();
    void startupFailed(); // a first-show check failed: the program ends without the shutdown

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ShutdownInput shutdownInput() const;

    Lifecycle& lifecycle_;
    class BrowserFace* face_ = nullptr;
    BrowserMenus* menus_ = nullptr;
    std::optional<FieldCipher> recordCipher_;
    QString current_;
    QString creationError_;
    bool shownOnce_ = false;
};

} // namespace cl
