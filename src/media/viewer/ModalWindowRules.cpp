/*
 * Pauses auto surf for as long as the window lives and, every half second, raises it above the
 * editor whenever the editor window is active.
 */
#include "ModalWindowRules.h"

#include "core/state/AppState.h"

#include <QWidget>

namespace cl {

ModalWindowRules::ModalWindowRules(QWidget& window) : window_(window) {
    appState().callPauseAutoSurf();
    frontTimer_.setInterval(500);
    connect(&frontTimer_, &QTimer::timeout, this, [this] {
        const QWidget* editor = appState().editorWindow;
        // The editor window may be absent, and a hidden window is not raised.
        if (editor && editor->isActiveWindow() && window_.isVisible()) window_.raise();
    });
    frontTimer_.start();
}

ModalWindowRules::~ModalWindowRules() {
    appState().callResumeAutoSurf();
}

} // namespace cl
