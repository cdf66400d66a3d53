#include "collections/preview/PreviewLayout.h"

#include <algorithm>

namespace cl {

int PreviewLayout::slotTopInContent(int index) const {
    return kMargin + index * pitch();
}

int PreviewLayout::slotHeight(int index, int itemCount) const {
    const bool lastOfSeveral = itemCount > 1 && index == itemCount - 1;
    return metrics_.slotHeight + (lastOfSeveral ? kLastSlotExtra : 0);
}

QRect PreviewLayout::slotRect(int index, int itemCount, int scroll) const {
    return {kMargin, slotTopInContent(index) - scroll, metrics_.thumbnailWidth, slotHeight(index, itemCount)};
}

int PreviewLayout::contentHeight(int itemCount) const {
    const int total = slotCount(itemCount);
    return total * pitch() + (itemCount > 1 ? kLastSlotExtra : 0);
}

int PreviewLayout::maxScroll(int itemCount, int clientHeight) const {
    return std::max(0, contentHeight(itemCount) - clientHeight);
}

int PreviewLayout::slotAt(QPoint point, int itemCount, int scroll) const {
    const int contentY = point.y() + scroll;
    if (point.x() < kMargin || point.x() >= kMargin + metrics_.thumbnailWidth || contentY < kMargin)
        return -1;
    const int index = (contentY - kMargin) / pitch();
    if (index >= slotCount(itemCount)) return -1;
    return slotRect(index, itemCount, scroll).contains(point) ? index : -1;
}

std::pair<int, int> PreviewLayout::visibleSlots(int itemCount, int scroll, int clientHeight) const {
    const int last = slotCount(itemCount) - 1;
    const int first = std::clamp((scroll - kMargin) / pitch(), 0, last);
    const int end = std::clamp((scroll + clientHeight - kMargin) / pitch(), 0, last);
    return {first, end};
}

std::array<QRect, 2> PreviewLayout::frame(int index, int scroll) const {
    const int left = kMargin;
    const int top = slotTopInContent(index) - scroll;
    const int width = metrics_.thumbnailWidth;
    const int picture = metrics_.pictureHeight;
    // Right and bottom edges are exclusive in the rule; QRect's are inclusive.
    return {QRect(QPoint(left - 2, top - 2), QPoint(width + 5 - 1, top + picture + 2 - 1)),
            QRect(QPoint(left - 1, top - 1), QPoint(width + 4 - 1, top + picture + 1 - 1))};
}

PreviewFit PreviewLayout::fit(int clientHeight, int itemCount, bool fitOnce) const {
    PreviewFit result;
    result.fitOnce = fitOnce;
    const int content = contentHeight(itemCount);
    if (clientHeight < content) {
        result.width = metrics_.widthWithScroll;
        if (fitOnce && itemCount > 0) {
            result.clientHeight = metrics_.slotHeight * std::min(itemCount, 4) + 6;
            result.fitOnce = false;
        }
        return result;
    }
    result.width = metrics_.widthNoScroll;
    if (itemCount == 0) result.fitOnce = true;
    result.clientHeight = itemCount <= 1 ? metrics_.slotHeight + 6 : content;
    return result;
}

int PreviewLayout::scrollIntoView(int index, int itemCount, int clientHeight, int scroll) const {
    const int top = slotTopInContent(index);
    const int height = slotHeight(index, itemCount);
    const bool bottomOnEdge = top - scroll >= 0 && top - scroll + height == clientHeight;
    if (bottomOnEdge) return scroll;
    const int wanted = top + height <= clientHeight ? 0 : top - kMargin;
    return std::clamp(wanted, 0, maxScroll(itemCount, clientHeight));
}

int PreviewLayout::keyScrollStep(PreviewSize size, PreviewMode mode, int itemCount) const {
    return slotHeight(0, itemCount) + (mode == PreviewMode::Graphic ? 5 : 20) -
           (size == PreviewSize::Big ? 3 : 2);
}

int PreviewLayout::wheelScroll(int scroll, int angleDelta, int wheelScrollLines, bool shiftHeld) {
    if (shiftHeld) return scroll;
    return scroll - angleDelta * wheelScrollLines * kScrollLine / kWheelNotch;
}

} // namespace cl
