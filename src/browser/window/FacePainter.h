#pragma once
// Paints the hub's face onto its off-screen picture: skin, logo strip, title, banner, indicators,
// buttons in their looks, ticker and info line.

#include "browser/window/HotSpots.h"
#include "browser/window/HoverTexts.h"

#include <QImage>
#include <QString>

class QPainter;

namespace cl {

struct FaceState {
    FaceFacts facts;
    int logoOffset = 0;
    QImage skin;   // already the size of the face with the logo shown
    QImage banner; // the banner's current frame; none shows black
    QString title; // the collection, already fitted to the title strip
    QString siteName;
    QString siteHost;
    QString tickerText;
    int tickerOffset = 0;
    bool tickerRuns = false; // animated; otherwise it stands still
    QImage infoLine;
    HotSpot hot = HotSpot::None; // under the pointer
    bool pressed = false;
    HotSpot highlighted = HotSpot::None; // red: the step went round the folder
};

void PaintFace(QPainter& painter, const FaceState& state);

// The fonts of the face's texts.
QFont TitleFont();
QFont SiteNameFont();
QFont SiteHostFont();
QFont TickerFont();

} // namespace cl
