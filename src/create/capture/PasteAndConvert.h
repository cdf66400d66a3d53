#pragma once
// "Paste and Convert...": a banner from the clipboard becomes a new, unsaved cardlinker in the
// editor, its site fields filled from the browser's front page ("DO IT!") or left for the user.
// The capture window is reached through a hook, so a test drives the whole sequence.

#include "create/capture/BrowserCapture.h"
#include "create/capture/PastedBanner.h"

#include <functional>

class QMimeData;

namespace cl {

inline const QString kConvertingCaption = QStringLiteral("Cardlinker Editor :");

class PasteAndConvert {
public:
    PasteAndConvert(CaptureSetup setup, BrowserCapture& capture) : setup_(setup), capture_(capture) {}

    struct Hooks {
        // Shows the capture window modally on the banner; returns when it closes. Its buttons call
        // DoIt(), EnterManually() and Cancel(), and the window closes when they return true.
        std::function<void(const PastedBanner& banner)> showWindow;
        std::function<void()> pauseAutoSurf;
        std::function<void()> resumeAutoSurf;
    };
    Hooks hooks;

    // Takes the clipboard's banner and runs the capture window on it.
    void Run(const QMimeData* clipboard);

    // The window's buttons.
    bool DoIt();
    bool EnterManually();
    bool Cancel();

private:
    bool convert();

    CaptureSetup setup_;
    BrowserCapture& capture_;
    PastedBanner banner_;
    QString heldBefore_; // what the editor showed, for Cancel
};

} // namespace cl
