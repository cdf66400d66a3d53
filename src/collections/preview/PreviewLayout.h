#pragma once
// Where the thumbnails of a preview window sit, how tall the column is, how the window fits around
// it, where the selection frames go and how the column scrolls. Geometry only: no widgets.
//
// Coordinates are those of the window's client area unless a name says "content": content
// coordinates do not move with the scroll position.

#include "collections/preview/ThumbnailRendering.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <array>

namespace cl {

// What fitting decides about the window.
struct PreviewFit {
    int width = 0;
    int clientHeight = 0;
    bool operator==(const PreviewFit&) const = default;
};

class PreviewLayout {
public:
    static constexpr int kMargin = 3; // left edge of every slot, top of the first
    static constexpr int kLastSlotExtra = 3;
    static constexpr int kScrollLine = 8;   // the scroll bar's line step
    static constexpr int kWheelNotch = 120; // angle delta of one wheel step

    explicit PreviewLayout(PreviewMetrics metrics) : metrics_(metrics) {}

    const PreviewMetrics& metrics() const { return metrics_; }

    // An empty folder still shows one slot: its placeholder.
    static int slotCount(int itemCount) { return itemCount > 0 ? itemCount : 1; }

    int slotTopInContent(int index) const;
    // The last slot is a little taller when there are several.
    int slotHeight(int index, int itemCount) const;
    QRect slotRect(int index, int itemCount, int scroll) const;
    // The sum of slot heights plus spacings.
    int contentHeight(int itemCount) const;
    int maxScroll(int itemCount, int clientHeight) const;

    // The slot under a point, or -1.
    int slotAt(QPoint point, int itemCount, int scroll) const;
    // First and last slot that reach into the client area.
    std::pair<int, int> visibleSlots(int itemCount, int scroll, int clientHeight) const;

    // The two one-pixel rectangles around the picture part of a slot; each rectangle's pixels run
    // from left() to right() and top() to bottom() inclusive.
    std::array<QRect, 2> frame(int index, int scroll) const;
    QRect frameBounds(int index, int scroll) const { return frame(index, scroll)[0]; }

    // The window around the items when it may be `wantedClientHeight` high: as high as the column
    // when that is shorter (a slot and 6 pixels for one item or the placeholder), else the wanted
    // height with a scroll bar, so that every item stays reachable.
    PreviewFit fit(int itemCount, int wantedClientHeight) const;
    // The width for a client height: wider by the scroll bar when the column is taller.
    int widthFor(int itemCount, int clientHeight) const;
    // How high a window opened empty grows when its first items arrive: four slots.
    int firstGrowthClientHeight() const { return metrics_.slotHeight * 4 + 6; }

    // The scroll position that brings a slot into view.
    int scrollIntoView(int index, int itemCount, int clientHeight, int scroll) const;
    // The least scrolling that shows a slot whole, as the keyboard moves through the column.
    int scrollToShow(int index, int itemCount, int clientHeight, int scroll) const;
    // How many slots Page Up and Page Down move.
    int pageItems(int clientHeight) const { return std::max(1, clientHeight / pitch()); }
    // The wheel moves one scroll-bar line per system wheel line and notch; not at all with Shift.
    static int wheelScroll(int scroll, int angleDelta, int wheelScrollLines, bool shiftHeld);

private:
    int pitch() const { return metrics_.slotHeight + metrics_.spacing; }

    PreviewMetrics metrics_;
};

} // namespace cl
