#pragma once
// The client area of a preview window: one widget that paints the whole column of thumbnails on a
// black background, with the red frames of the selection and the green frame of the mark drawn on
// its own surface. It scrolls vertically only and hands every input to its window.

#include "collections/store/PreviewItems.h"
#include "collections/preview/PreviewLayout.h"
#include "collections/preview/PreviewSelection.h"

#include <QAbstractScrollArea>
#include <QTimer>

class QMimeData;

namespace cl {

// What the window does with the column's input.
class PreviewColumnEvents {
public:
    virtual ~PreviewColumnEvents() = default;
    virtual void slotPressed(int slot, Qt::MouseButton button, QPoint at,
                             Qt::KeyboardModifiers modifiers) = 0;
    virtual void slotReleased(int slot, Qt::MouseButton button, Qt::MouseButtons stillDown,
                              Qt::KeyboardModifiers modifiers) = 0;
    virtual void slotDoubleClicked(int slot, Qt::KeyboardModifiers modifiers) = 0;
    virtual void pointerMoved(QPoint at, Qt::MouseButtons buttons) = 0;
    virtual void keyPressed(int key, Qt::KeyboardModifiers modifiers) = 0;
    virtual void keyReleased() = 0;
    // The answer to a drag over the column; Qt::IgnoreAction refuses it.
    virtual Qt::DropAction dropAction(const QMimeData* mime, Qt::DropActions possible,
                                      Qt::KeyboardModifiers modifiers) const = 0;
    // Takes a drop; gives the action to report to the dragging program, Qt::IgnoreAction when
    // nothing is taken.
    virtual Qt::DropAction dropped(const QMimeData* mime, Qt::DropActions possible,
                                   Qt::KeyboardModifiers modifiers) = 0;
};

class PreviewColumn : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kPaintTimerMs = 50;

    PreviewColumn(const PreviewItems& items, const PreviewSelection& selection, const PreviewLayout& layout,
                  PreviewColumnEvents& events, QWidget* parent = nullptr);

    // The black slot of an empty folder.
    void setPlaceholder(QImage placeholder) { placeholder_ = std::move(placeholder); }

    int scrollPosition() const;
    void setScrollPosition(int position);
    int clientHeight() const;
    // The scroll range after the items changed.
    void updateContent();
    void redrawFrames() { viewport()->update(); }

    QTimer& paintTimer() { return paintTimer_; }
    // Selected items counted when the frames were last drawn by the paint timer.
    int selectionCount() const { return selectionCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int slotAt(QPoint at) const;
    void answerDrag(QDragMoveEvent* event);
    void paintTimerFired();
    QRegion frameRegion(int index) const;

    const PreviewItems& items_;
    const PreviewSelection& selection_;
    const PreviewLayout& layout_;
    PreviewColumnEvents& events_;
    QImage placeholder_;
    QTimer paintTimer_;
    bool repaintFromTimer_ = false;
    int selectionCount_ = 0;
};

} // namespace cl
