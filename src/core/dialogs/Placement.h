#pragma once
// Where the shared dialogs go: near whichever main window is on screen, kept on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace cl {

// The horizontal offset from the browser window's left edge at which `window` is placed; may move
// `window` up so that it stays above the task bar (whose top edge is `taskBarTop`).
int PlaceNearBrowser(const QRect& browser, QRect& window, const QRect& screen, int taskBarTop);

// The top-left corner of a dialog of `size`: `browserOffset`/`editorOffset` pixels below the top of
// the visible main window (the editor wins when both show), centred on the screen when neither shows.
struct MainWindowPlaces {
    std::optional<QRect> browser; // set while visible
    std::optional<QRect> editor;  // set while visible
    int logoOffset = 0;
};
QPoint dialogPosition(const MainWindowPlaces& places, const QSize& size, int browserOffset, int editorOffset,
                      const QRect& screen, int taskBarTop);

// The main windows as they are now, and the screen they are on.
MainWindowPlaces currentMainWindowPlaces();
QRect currentScreenGeometry();
int currentTaskBarTop();

// Centres `window` over the visible main window, or on the screen; used by shared windows.
void placeDialog(QWidget& window, int browserOffset, int editorOffset);

// Puts `window` `below` pixels under the browser window's top, centred over it, whether it shows or
// not (after SyncWindowPositions both main windows stand there); on the screen's centre only when
// there is no browser window at all.
void placeByBrowser(QWidget& window, int below);

// Moves the hidden main window onto the visible one's place.
void SyncWindowPositions();

} // namespace cl
