/*
 * Applies a preview window's selection rules to the selected flags in PreviewItems and tracks the
 * clicked index, the anchor of ranges and the marked item by name. A left click runs leftPress,
 * then leftRelease, then noteClick; clickTimerFired applies a Ctrl toggle or a Shift range later,
 * unless doubleClick drops the pending click. Indexes are not adjusted automatically, so
 * itemsChanged must follow any change to the items.
 */
#include "collections/preview/PreviewSelection.h"

#include "collections/store/StoreFolders.h"

#include <algorithm>

namespace cl {

namespace {

bool ctrlOrShift(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

int PreviewSelection::markedIndex() const {
    if (markedName_.isEmpty()) return -1;
    // The mark is looked up by name each time, so it follows its item through sorting and gives -1
    // once the item is gone.
    return items_.indexOfName(markedName_).value_or(-1);
}

void PreviewSelection::leftPress(int index, Qt::KeyboardModifiers modifiers) {
    // Any left press also ends a find mark.
    clicked_ = valid(index) ? index : -1;
    findMark_ = false;
    if (clicked_ < 0) return;
    selectedBeforePress_ = items_.at(clicked_).selected;
    // A plain press on an unselected item selects it alone at once; a press on an already selected
    // item leaves the selection as it is until release.
    if (!selectedBeforePress_ && !ctrlOrShift(modifiers)) selectOnly(clicked_);
}

void PreviewSelection::leftRelease(Qt::KeyboardModifiers modifiers) {
    if (!valid(clicked_) || ctrlOrShift(modifiers)) return;
    // Only an item that was already selected before this press is clicked off again; the press
    // that just selected it must not be undone by its own release.
    const bool onlyThisSelected = items_.selectionCount() == 1 && items_.at(clicked_).selected;
    // For example, if item 3 is the only selected item and the anchor, a second plain click
    // deselects it; any other plain click leaves the clicked item as the only one selected.
    if (selectedBeforePress_ && onlyThisSelected && anchor_ == clicked_)
        items_.setSelected(clicked_, false);
    else
        selectOnly(clicked_);
    anchor_ = clicked_;
}

void PreviewSelection::noteClick(Qt::KeyboardModifiers modifiers) {
    clickPending_ = true;
    clickModifiers_ = modifiers;
}

void PreviewSelection::clickTimerFired() {
    if (!clickPending_) return;
    clickPending_ = false;
    if (!valid(clicked_)) return;
    // Ctrl wins when both Ctrl and Shift are held.
    if (clickModifiers_ & Qt::ControlModifier) {
        items_.setSelected(clicked_, !items_.at(clicked_).selected);
        anchor_ = clicked_;
    } else if (clickModifiers_ & Qt::ShiftModifier) {
        // A Shift range adds to the existing selection and keeps the anchor; for example, anchor 2
        // and click 5 select items 2 to 5. Without a valid anchor, the range is just the clicked
        // item.
        const int from = valid(anchor_) ? anchor_ : clicked_;
        for (int i = std::min(from, clicked_); i <= std::max(from, clicked_); ++i)
            items_.setSelected(i, true);
    }
}

void PreviewSelection::rightPress(int index, bool keepSelection) {
    clicked_ = valid(index) ? index : -1;
    // When the selection is kept (Auto Surf), only the clicked index changes.
    if (clicked_ < 0 || keepSelection) return;
    if (!items_.at(clicked_).selected) selectOnly(clicked_);
}

void PreviewSelection::takeClickedIntoDrag() {
    if (valid(clicked_)) items_.setSelected(clicked_, true);
}

void PreviewSelection::middlePress(int index) {
    if (!valid(index)) return;
    clicked_ = index;
    selectOnly(index);
}

void PreviewSelection::selectAll() {
    items_.selectAll();
    // With no items, both indexes become -1.
    clicked_ = anchor_ = items_.count() - 1;
}

void PreviewSelection::selectOnly(int index) {
    items_.deselectAll();
    if (valid(index)) items_.setSelected(index, true);
}

void PreviewSelection::reset() {
    items_.deselectAll();
    clicked_ = anchor_ = -1;
    clickPending_ = false;
}

void PreviewSelection::moveTo(int index, bool extend) {
    if (!valid(index)) return;
    if (!extend || !valid(anchor_)) {
        selectOnly(index);
        clicked_ = anchor_ = index;
        return;
    }
    // Extending replaces the selection with the range and keeps the anchor, so repeated moves
    // pivot on it; for example, anchor 4 moving to 1 selects items 1 to 4.
    items_.deselectAll();
    for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i)
        items_.setSelected(i, true);
    clicked_ = index;
}

bool PreviewSelection::markPath(const QString& path, bool findMark) {
    // Everything is deselected and the mode flags are set even when no item matches; markedName_
    // then keeps its previous value.
    items_.deselectAll();
    markMode_ = true;
    findMark_ = findMark;
    for (int i = 0; i < items_.count(); ++i)
        if (items_.at(i).path.compare(path, Qt::CaseInsensitive) == 0) {
            setMarked(i);
            return true;
        }
    return false;
}

bool PreviewSelection::markName(const QString& fileName, bool findMark) {
    const auto index = items_.indexOfName(fileName);
    // An unknown name is passed on as an empty path, so the deselection and mode change still
    // happen.
    return markPath(index ? items_.at(*index).path : QString(), findMark);
}

void PreviewSelection::markFound(int index) {
    if (!valid(index)) return;
    setMarked(index);
    findMark_ = true;
    selectOnly(index);
    clicked_ = index;
}

void PreviewSelection::clearMark() {
    markMode_ = false;
    findMark_ = false;
    markedName_.clear();
    items_.deselectAll();
}

void PreviewSelection::itemsChanged() {
    if (!valid(clicked_)) clicked_ = -1;
    if (!valid(anchor_)) anchor_ = -1;
    // markedIndex is -1 once the named item is gone, so the name is dropped.
    if (markedIndex() < 0) markedName_.clear();
}

void PreviewSelection::setMarked(int index) {
    markedName_ = items_.at(index).name();
}

} // namespace cl
