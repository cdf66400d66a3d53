/*
 * Opens the cardlinker info window modally and reuses it while it is open: a static guarded
 * pointer refers to the dialog, which lives on this function's stack until exec() returns.
 */
#include "ShowCardlinkerInfo.h"

#include "CardlinkerInfoWindow.h"

#include "core/dialogs/HintPanel.h"
#include "core/dialogs/Placement.h"
#include "core/startup/ProcessMessages.h"
#include "media/viewer/AttachmentViewer.h"
#include "media/viewer/ModalWindowRules.h"

#include <QFileInfo>
#include <QPointer>

namespace cl {

namespace {

// Above the main window that shows: 50 pixels over the browser window's top, 10 over the editor's.
constexpr int kAboveBrowser = -50;
constexpr int kAboveEditor = -10;

} // namespace

void ShowCardlinkerInfo(const QString& path, InfoContext& context, QWidget* parent) {
    // QPointer becomes null once the window is destroyed at the end of the call, so the next call
    // builds a new window.
    static QPointer<CardlinkerInfoWindow> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    if (QWidget* hints = FindOpenWindowOfClass<ThintsForm>()) hints->hide();
    // A missing file is only reported; the window still opens.
    if (!QFileInfo(path).isFile()) context.viewer.dialogs().inform(kFileMissing);
    CardlinkerInfoWindow window(path, context, parent);
    open = &window;
    window.adjustSize();
    placeDialog(window, kAboveBrowser, kAboveEditor);
    ModalWindowRules rules(window);
    window.exec();
}

} // namespace cl
