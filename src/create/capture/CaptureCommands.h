#pragma once
// Capture from the web browser and "Paste and Convert..." as the program runs them: the querying
// notice, the interface sound and the capture window around BrowserCapture and PasteAndConvert.

#include "create/capture/BrowserCapture.h"
#include "create/capture/CaptureBannerWindow.h"
#include "create/capture/EditorCaptureTarget.h"
#include "create/capture/PasteAndConvert.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>

namespace cl {

struct Settings;
class TQueryingForm;

struct CaptureCommandsSetup {
    WebBrowser& browser;
    TmainForm& editor;
    UserDialogs& dialogs;
    const Settings& settings;
};

class CaptureCommands {
public:
    explicit CaptureCommands(CaptureCommandsSetup setup);
    ~CaptureCommands();

    // The create wizard in its capture mode; runs modally. Until it is set, the new cardlinker
    // keeps a blank banner.
    std::function<void(const CaptureTexts& texts)>& openWizard() { return capture_.hooks.openWizard; }
    // A capture request while one runs brings the program forward.
    std::function<void()>& bringForward() { return capture_.hooks.bringForward; }

    void CaptureFromBrowser() { capture_.CaptureFromBrowser(); }
    // "Paste and Convert..." on what the clipboard holds now.
    void PasteAndConvertClipboard();
    // The front page's own picture, for the wizard's graphics.
    QImage PagePicture();

    bool busy() const { return capture_.busy() || window_; }
    BrowserCapture& capture() { return capture_; }
    // The capture window while it is open.
    CaptureBannerWindow* window() const { return window_; }

private:
    CaptureCommandsSetup setup_;
    EditorCaptureTarget target_;
    BrowserCapture capture_;
    PasteAndConvert paste_;
    std::unique_ptr<TQueryingForm> querying_;
    QPointer<CaptureBannerWindow> window_;
};

} // namespace cl
