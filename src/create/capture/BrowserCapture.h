#pragma once
// Capture from the web browser: the page the controlled browser shows in front becomes a new
// cardlinker. Its address and title go into the editor's site fields and on to the create wizard
// as the banner's two lines. No widgets here: the querying notice, the editor and the wizard are
// reached through CaptureEditor and the hooks, so a test drives all of it.

#include "browser/webbrowser/WebBrowser.h"
#include "collections/store/UserDialogs.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace cl {

inline const QString kNoBrowserMessage = QStringLiteral("Could not find any running web browser!");

// What the create wizard starts from in its "CaptureFromBrowser" mode.
struct CaptureTexts {
    QString title;
    QString address;
    bool useDefaultFontValues = false; // the capture fonts of the preferences
    int fontSize = 80;
    bool centred = true;
    bool shrinkToFit = true;

    bool operator==(const CaptureTexts&) const = default;
};

// The page title inside a browser window's title. Our browser adds no name of its own, so the whole
// title is the page's; a browser that does add " - Name" loses exactly that ending.
QString PageTitleOf(const QString& windowTitle, const QString& browserOwnTitle);
// The querying notice's first line for the browser we drive.
QString QueryingLabel(const QString& browserName);

// What capture asks of the editor window.
class CaptureEditor {
public:
    virtual ~CaptureEditor() = default;
    // A new, unsaved cardlinker on a blank banner, after the question about unsaved changes; false
    // when the user keeps the open one.
    virtual bool startNew() = 0;
    // No cardlinker at all, after the same question; false when the user keeps the open one.
    virtual bool clear() = 0;
    // The banner (GIF data) becomes a new, unsaved cardlinker with the default field values, after
    // the question about unsaved changes; false when the user kept the open one or the data is no GIF.
    virtual bool convert(const std::string& gif) = 0;
    virtual void setSite(const QString& name, const QString& address) = 0;
    // The cardlinker file the editor shows; empty for none or a new one.
    virtual QString heldFile() const = 0;
    virtual void reload(const QString& path) = 0;
    virtual void setPictureCaption(const QString& caption) = 0;
    // "Address Info" in front, the site name focused.
    virtual void showAddressInfo() = 0;
};

struct CaptureSetup {
    WebBrowser& browser;
    UserDialogs& dialogs;
    CaptureEditor& editor;
};

class BrowserCapture {
public:
    explicit BrowserCapture(CaptureSetup setup) : setup_(setup) {}

    struct Hooks {
        // The querying notice: shown with its label, moved to each percentage, closed.
        std::function<void(const QString& label)> showQuerying;
        std::function<void(int percent)> queryProgress;
        std::function<void()> closeQuerying;
        std::function<void(int milliseconds)> pause; // a pumped wait
        std::function<bool()> soundsOn;
        std::function<void(const QString& name)> playSound;
        std::function<bool()> useDefaultFontValues;
        // Runs the create wizard on the new cardlinker; returns when it closes.
        std::function<void(const CaptureTexts& texts)> openWizard;
        // A capture is already under way: the program only comes to the front.
        std::function<void()> bringForward;
    };
    Hooks hooks;

    // The grab: the front page's title and address into the editor's site fields; nothing when no
    // browser shows a page (the editor is then left as it was).
    std::optional<CaptureTexts> Grab();
    // The grab for a banner already at hand: the banner becomes the new cardlinker and the page's
    // title and address fill its fields; false when no browser shows a page.
    bool GrabInto(const std::string& gif);
    // Grab, then the create wizard with the page's texts. Ignored while a capture runs.
    void CaptureFromBrowser();
    bool busy() const { return busy_; }

    static constexpr int kQueryStepPauseMs = 30;

private:
    // The front page, with the editor made ready by `prepareEditor` first; nothing when no browser
    // shows a page (after the message) or the editor was not made ready.
    std::optional<CaptureTexts> query(const std::function<bool()>& prepareEditor);
    void showQuerySteps(const QString& browserName);

    CaptureSetup setup_;
    bool busy_ = false;
};

} // namespace cl
