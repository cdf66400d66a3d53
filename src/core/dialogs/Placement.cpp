/*
 * Computes where a dialog goes. dialogPosition sets a rectangle near whichever main window is
 * visible, and PlaceNearBrowser keeps it inside the screen and above the task bar. The current*
 * helpers read the live windows from appState and the primary screen. placeDialog and
 * placeByBrowser join the two, and SyncWindowPositions gives both main windows one place so that
 * either can serve.
 */
#include "Placement.h"

#include "core/state/AppState.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace cl {

int PlaceNearBrowser(const QRect& browser, QRect& window, const QRect& screen, int taskBarTop) {
    // Left edge relative to the browser that centres the window: a browser width of 801 and a
    // window of 416 give 801 - 400 - 208 = 193.
    const int centred = browser.width() - browser.width() / 2 - window.width() / 2;
    int offset = centred;
    // If the right edge passes the screen, it is pulled back to 10 px inside it. For example,
    // browser left 900, width 600, window 416 and screen 1280 give centred 92 and 900 + 92 + 416 =
    // 1408 > 1280, so the offset becomes -46 and the right edge lands at 1270.
    if (screen.width() < browser.left() + offset + window.width())
        offset = screen.width() - window.width() - 10 - browser.left();
    // Tested on the centred offset and applied last, so a window that would start left of the
    // screen goes to x = 10 even after the right-edge rule.
    if (browser.left() + centred < 0) offset = 10 - browser.left();
    // A window that is too low gets its bottom 10 px above the task bar's top, not above the
    // screen's height.
    if (window.top() + window.height() > screen.height() - 10) window.moveTop(taskBarTop - window.height() - 10);
    if (window.top() < 2) window.moveTop(5);
    return offset;
}

QPoint dialogPosition(const MainWindowPlaces& places, const QSize& size, int browserOffset, int editorOffset,
                      const QRect& screen, int taskBarTop) {
    QRect window(QPoint(0, 0), size);
    bool placed = false;
    if (places.browser) {
        window.moveTop(places.browser->top() + places.logoOffset + browserOffset);
        window.moveLeft(places.browser->left() + PlaceNearBrowser(*places.browser, window, screen, taskBarTop));
        placed = true;
    }
    // The editor is tested second, so when both windows show, its place overwrites the browser's.
    if (places.editor) {
        window.moveTop(places.editor->top() + places.logoOffset + editorOffset);
        window.moveLeft(places.editor->left() + PlaceNearBrowser(*places.editor, window, screen, taskBarTop));
        placed = true;
    }
    if (!placed)
        window.moveTopLeft(QPoint(screen.left() + (screen.width() - size.width()) / 2,
                                  screen.top() + (screen.height() - size.height()) / 2));
    return window.topLeft();
}

namespace {
// Null or hidden windows give no place, so dialogPosition skips them.
std::optional<QRect> visibleGeometry(const QWidget* w) {
    if (!w || !w->isVisible()) return std::nullopt;
    // The position of the whole window with the size of its client area, as dialogs are placed.
    return QRect(w->pos(), w->size());
}
} // namespace

MainWindowPlaces currentMainWindowPlaces() {
    const auto& state = appState();
    return {visibleGeometry(state.browserWindow), visibleGeometry(state.editorWindow), state.logoOffset};
}

QRect currentScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 x 768 screen is assumed, matching the task bar fallback of
    // 768.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

int currentTaskBarTop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // QRect::bottom is the last row inside the area, so adding 1 gives the first row below it.
    return screen ? screen->availableGeometry().bottom() + 1 : 768;
}

void placeDialog(QWidget& window, int browserOffset, int editorOffset) {
    window.move(dialogPosition(currentMainWindowPlaces(), window.size(), browserOffset,
                               editorOffset, currentScreenGeometry(), currentTaskBarTop()));
}

void placeByBrowser(QWidget& window, int below) {
    MainWindowPlaces places;
    // The browser's place is used whether it shows or not, and logoOffset stays 0, unlike
    // placeDialog.
    if (const QWidget* browser = appState().browserWindow) places.browser = QRect(browser->pos(), browser->size());
    window.move(dialogPosition(places, window.size(), below, below, currentScreenGeometry(), currentTaskBarTop()));
}

void SyncWindowPositions() {
    auto& state = appState();
    if (!state.browserWindow || !state.editorWindow) return;
    if (state.editorWindow->isVisible())
        state.browserWindow->move(state.editorWindow->pos());
    else
        state.editorWindow->move(state.browserWindow->pos());
}

} // namespace cl
