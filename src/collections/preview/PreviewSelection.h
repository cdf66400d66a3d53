#pragma once
// Which thumbnails of a preview window are selected and which one is marked: the rules of the mouse
// buttons, the click timer, the keyboard and the green mark. The window feeds it events
// and owns the timers; the selected flags live in the window's PreviewItems.

#include "collections/store/PreviewItems.h"

#include <Qt>

#include <optional>

namespace cl {

class PreviewSelection {
public:
    explicit PreviewSelection(PreviewItems& items) : items_(items) {}

    int clickedIndex() const { return clicked_; }
    int anchorIndex() const { return anchor_; }
    // The item with the green frame, or -1.
    int markedIndex() const;
    bool markMode() const { return markMode_; }
    bool findMark() const { return findMark_; }
    bool showsMark() const { return (markMode_ || findMark_) && markedIndex() >= 0; }
    bool clickPending() const { return clickPending_; }

    // --- the mouse ---
    void leftPress(int index, Qt::KeyboardModifiers modifiers);
    // The click proper; ignored with Ctrl or Shift down and when no item was pressed.
    void leftRelease(Qt::KeyboardModifiers modifiers);
    // A completed click waits for the click timer; its modifiers decide what the timer does.
    void noteClick(Qt::KeyboardModifiers modifiers);
    void clickTimerFired();
    // A double click replaces the pending click.
    void doubleClick() { clickPending_ = false; }
    // Right button: selects an unselected item alone unless `keepSelection` (Auto Surf).
    void rightPress(int index, bool keepSelection);
    // A drag from an item pressed with Ctrl or Shift, which left it unselected: it joins the
    // selection that is dragged.
    void takeClickedIntoDrag();
    void middlePress(int index);

    // --- commands and keys ---
    void selectAll();
    void selectOnly(int index);
    // After sorting, pasting, deleting, a drag and a launch: nothing selected, nothing clicked.
    void reset();
    // The item the keyboard moves from: the last one pressed or reached by a key; -1 when none.
    int current() const { return valid(clicked_) ? clicked_ : -1; }
    // The keyboard reached `index`: it alone is selected, or with `extend` every item from the
    // anchor to it.
    void moveTo(int index, bool extend);

    // --- the green mark ---
    // Marks the item (mark mode for the item a main window shows, or the find mark of typing and
    // search); deselects the others. Nothing when the item is not there.
    bool markPath(const QString& path, bool findMark);
    bool markName(const QString& fileName, bool findMark);
    void markFound(int index); // type-ahead: the find mark and the only selection
    void clearMark();

    // The items changed underneath (refresh, paste, sort): indexes that no longer exist are dropped.
    void itemsChanged();

private:
    bool valid(int index) const { return index >= 0 && index < items_.count(); }
    void setMarked(int index);

    PreviewItems& items_;
    int clicked_ = -1;
    int anchor_ = -1;
    QString markedName_; // a name survives sorting and a renamed folder
    bool markMode_ = false;
    bool findMark_ = false;
    bool clickPending_ = false;
    Qt::KeyboardModifiers clickModifiers_;
    bool selectedBeforePress_ = false;
};

} // namespace cl
