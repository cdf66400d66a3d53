/*
 * Turns slot indices into pixel rectangles and back using one pitch, slot height plus spacing,
 * counted from kMargin at the top of the content. The client y of a slot is its content y minus
 * the scroll position. Fitting, scrolling and hit-testing all build on contentHeight and
 * slotCount, so an empty folder behaves as one placeholder slot.
 */
#include "collections/preview/PreviewLayout.h"

#include <algorithm>

namespace cl {

int PreviewLayout::slotTopInContent(int index) const {
    // With slotHeight 100 and spacing 4 the pitch is 104, so slot 2 starts at 3 + 208 = 211.
    return kMargin + index * pitch();
}

int PreviewLayout::slotHeight(int index, int itemCount) const {
    const bool lastOfSeveral = itemCount > 1 && index == itemCount - 1;
    // Only the last of two or more items is 3 pixels taller; a single item or the placeholder is
    // not.
    return metrics_.slotHeight + (lastOfSeveral ? kLastSlotExtra : 0);
}

QRect PreviewLayout::slotRect(int index, int itemCount, int scroll) const {
    return {kMargin, slotTopInContent(index) - scroll, metrics_.thumbnailWidth, slotHeight(index, itemCount)};
}

int PreviewLayout::contentHeight(int itemCount) const {
    const int total = slotCount(itemCount);
    // Three items at pitch 104 give 312 + 3 = 315, the trailing spacing included.
    return total * pitch() + (itemCount > 1 ? kLastSlotExtra : 0);
}

int PreviewLayout::maxScroll(int itemCount, int clientHeight) const {
    // Never negative, so a column shorter than the client area does not scroll.
    return std::max(0, contentHeight(itemCount) - clientHeight);
}

int PreviewLayout::slotAt(QPoint point, int itemCount, int scroll) const {
    const int contentY = point.y() + scroll;
    // Points beside the thumbnail column or above the first slot hit nothing.
    if (point.x() < kMargin || point.x() >= kMargin + metrics_.thumbnailWidth || contentY < kMargin)
        return -1;
    const int index = (contentY - kMargin) / pitch();
    if (index >= slotCount(itemCount)) return -1;
    // A point in the spacing falls in a pitch row but outside the slot; with pitch 104 and
    // slotHeight 100, content y 105 gives row 0, whose slot ends at 102, so -1.
    return slotRect(index, itemCount, scroll).contains(point) ? index : -1;
}

std::pair<int, int> PreviewLayout::visibleSlots(int itemCount, int scroll, int clientHeight) const {
    const int last = slotCount(itemCount) - 1;
    // Both ends are clamped to the real slots, so a scroll past the content still gives valid
    // indices.
    const int first = std::clamp((scroll - kMargin) / pitch(), 0, last);
    const int end = std::clamp((scroll + clientHeight - kMargin) / pitch(), 0, last);
    return {first, end};
}

std::array<QRect, 2> PreviewLayout::frame(int index, int scroll) const {
    const int left = kMargin;
    const int top = slotTopInContent(index) - scroll;
    const int width = metrics_.thumbnailWidth;
    // The outer rectangle starts two pixels above and left of the slot, the inner one pixel; both
    // follow pictureHeight, not slotHeight.
    const int picture = metrics_.pictureHeight;
    // Right and bottom edges are exclusive in the rule; QRect's are inclusive.
    return {QRect(QPoint(left - 2, top - 2), QPoint(width + 5 - 1, top + picture + 2 - 1)),
            QRect(QPoint(left - 1, top - 1), QPoint(width + 4 - 1, top + picture + 1 - 1))};
}

PreviewFit PreviewLayout::fit(int itemCount, int wantedClientHeight) const {
    // One item or the placeholder gets the slot and 6 pixels rather than contentHeight.
    const int whole = itemCount <= 1 ? metrics_.slotHeight + 6 : contentHeight(itemCount);
    // At least 1 pixel, and never more than the column needs.
    const int clientHeight = std::max(1, std::min(whole, wantedClientHeight));
    return {widthFor(itemCount, clientHeight), clientHeight};
}

int PreviewLayout::widthFor(int itemCount, int clientHeight) const {
    // Strictly less: a client exactly as high as the content has no scroll bar.
    return clientHeight < contentHeight(itemCount) ? metrics_.widthWithScroll : metrics_.widthNoScroll;
}

int PreviewLayout::scrollIntoView(int index, int itemCount, int clientHeight, int scroll) const {
    const int top = slotTopInContent(index);
    const int height = slotHeight(index, itemCount);
    // A slot whose bottom already lies on the client's bottom edge, with its top not above it,
    // keeps the scroll as is.
    const bool bottomOnEdge = top - scroll >= 0 && top - scroll + height == clientHeight;
    if (bottomOnEdge) return scroll;
    // A slot that fits from scroll 0 gives 0; else its top goes kMargin below the client top, e.g.
    // top 523 wants 520, clamped to maxScroll.
    const int wanted = top + height <= clientHeight ? 0 : top - kMargin;
    return std::clamp(wanted, 0, maxScroll(itemCount, clientHeight));
}

int PreviewLayout::scrollToShow(int index, int itemCount, int clientHeight, int scroll) const {
    const int top = slotTopInContent(index) - kMargin;
    const int bottom = slotTopInContent(index) + slotHeight(index, itemCount) + kMargin;
    int wanted = scroll;
    if (top < scroll)
        wanted = top;
    else if (bottom > scroll + clientHeight)
        wanted = std::min(bottom - clientHeight, top);
    return std::clamp(wanted, 0, maxScroll(itemCount, clientHeight));
}

int PreviewLayout::wheelScroll(int scroll, int angleDelta, int wheelScrollLines, bool shiftHeld) {
    if (shiftHeld) return scroll;
    // Multiplying before dividing keeps partial notches: one notch (120) at 3 lines scrolls 24
    // pixels up, a 40 delta scrolls 8.
    return scroll - angleDelta * wheelScrollLines * kScrollLine / kWheelNotch;
}

} // namespace cl
