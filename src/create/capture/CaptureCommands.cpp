/*
 * Wires BrowserCapture and PasteAndConvert to the running program: the constructor fills their
 * hook slots with the querying notice, sounds, settings, auto-surf pausing and a modal capture
 * window, and the commands afterwards only forward to them. querying_ holds the notice from
 * showQuerying until closeQuerying. window_ points at the capture window only while its exec()
 * runs, and both busy() and PasteAndConvertClipboard read it.
 */
#include "create/capture/CaptureCommands.h"

#include "core/dialogs/QueryingNotice.h"
#include "core/Settings.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"
#include "create/capture/CaptureBannerWindow.h"
#include "create/capture/PagePicture.h"
#include "editor/EditorWindow.h"

#include <QApplication>
#include <QClipboard>

namespace cl {

// The initializers follow the members' declared order, so target_ exists before capture_ takes a
// reference to it, and capture_ before paste_ does.
CaptureCommands::CaptureCommands(CaptureCommandsSetup setup)
    : setup_(setup), target_(setup.editor), capture_({setup.browser, setup.dialogs, target_}),
      paste_({setup.browser, setup.dialogs, target_}, capture_) {
    BrowserCapture::Hooks& h = capture_.hooks;
    h.showQuerying = [this](const QString& label) {
        // A second showQuerying replaces the notice; the unique_ptr destroys the earlier one.
        querying_ = std::make_unique<TQueryingForm>(&setup_.editor);
        querying_->setQueryLabel(label);
        querying_->showQuerying();
    };
    h.queryProgress = [this](int percent) {
        // Progress that arrives with no notice shown is dropped.
        if (querying_) querying_->bar()->setValue(percent);
    };
    h.closeQuerying = [this] {
        if (querying_) querying_->close();
        querying_.reset();
    };
    h.pause = [](int milliseconds) { ProcessMessagesFor(0, milliseconds); };
    // Sounds play unless the silentMode setting reads as yes.
    h.soundsOn = [this] { return !isYes(setup_.settings.silentMode); };
    h.playSound = [](const QString& name) { PlayInterfaceSound(name); };
    h.useDefaultFontValues = [this] { return isYes(setup_.settings.useDefaultFontCaptureValues); };

    paste_.hooks.pauseAutoSurf = [] { appState().callPauseAutoSurf(); };
    paste_.hooks.resumeAutoSurf = [] { appState().callResumeAutoSurf(); };
    paste_.hooks.showWindow = [this](const PastedBanner& banner) {
        CaptureBannerWindow window(banner,
                                   {[this] { return paste_.DoIt(); },
                                    [this] { return paste_.EnterManually(); },
                                    [this] { return paste_.Cancel(); }},
                                   &setup_.editor);
        // window_ is a QPointer, so it turns null on its own when this stack window is destroyed
        // at the end of the lambda.
        window_ = &window;
        window.exec();
    };
}

CaptureCommands::~CaptureCommands() = default;

void CaptureCommands::PasteAndConvertClipboard() {
    // A paste request that arrives while the window's exec() loop runs brings that window forward
    // instead of starting a second paste.
    if (window_) return window_->raise();
    paste_.Run(QApplication::clipboard()->mimeData());
}

QImage CaptureCommands::PagePicture() {
    return FrontPagePicture(setup_.browser);
}

} // namespace cl
