/*
 * Paints a scrolling column of preview thumbnails from PreviewItems at positions given by
 * PreviewLayout. Red frames mark selected items, and a green frame marks the marked item from
 * PreviewSelection. Mouse, key, wheel and drag input goes to PreviewColumnEvents, with pointer
 * positions turned into slot indexes. A paint timer repaints only the frame regions: once after a
 * paint in normal mode, and on every tick in mark mode.
 */
#include "collections/preview/PreviewColumn.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace cl {

namespace {

const QColor kSelectedFrame = Qt::red;
const QColor kMarkedFrame = Qt::green;

// A one-pixel outline covering exactly the rectangle's edge pixels.
void drawOutline(QPainter& painter, const QRect& r, const QColor& colour) {
    // right() and bottom() are left + width - 1 and top + height - 1, so the four one-pixel fills
    // land exactly on the edge pixels.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

} // namespace

PreviewColumn::PreviewColumn(const PreviewItems& items, const PreviewSelection& selection,
                             const PreviewLayout& layout, PreviewColumnEvents& events, QWidget* parent)
    : QAbstractScrollArea(parent), items_(items), selection_(selection), layout_(layout), events_(events) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One arrow step scrolls by PreviewLayout::kScrollLine, and tracking moves the content while
    // the thumb is dragged.
    verticalScrollBar()->setSingleStep(PreviewLayout::kScrollLine);
    verticalScrollBar()->setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    QPalette black = viewport()->palette();
    black.setColor(QPalette::Window, Qt::black);
    viewport()->setPalette(black);
    // The viewport is not filled automatically; paintEvent fills the damaged area with black
    // itself.
    viewport()->setAutoFillBackground(false);
    paintTimer_.setInterval(kPaintTimerMs);
    connect(&paintTimer_, &QTimer::timeout, this, &PreviewColumn::paintTimerFired);
}

int PreviewColumn::scrollPosition() const {
    return verticalScrollBar()->value();
}

void PreviewColumn::setScrollPosition(int position) {
    verticalScrollBar()->setValue(position);
}

int PreviewColumn::clientHeight() const {
    return viewport()->height();
}

void PreviewColumn::updateContent() {
    QScrollBar* bar = verticalScrollBar();
    // The page step is at least 1, so a viewport of zero height still gives a usable step.
    bar->setPageStep(std::max(1, clientHeight()));
    // The layout works out the maximum scroll from the item count and visible height; call this
    // again after the item count changes.
    bar->setRange(0, layout_.maxScroll(items_.count(), clientHeight()));
    viewport()->update();
}

int PreviewColumn::slotAt(QPoint at) const {
    return layout_.slotAt(at, items_.count(), scrollPosition());
}

void PreviewColumn::paintEvent(QPaintEvent* event) {
    // Every paint request starts the paint timer, except the repaints it asks for itself.
    if (std::exchange(repaintFromTimer_, false) == false && !paintTimer_.isActive()) paintTimer_.start();

    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::black);
    const int scroll = scrollPosition();
    const int count = items_.count();
    // With no items, the placeholder picture is drawn at the first slot.
    if (count == 0) {
        painter.drawImage(layout_.slotRect(0, 0, scroll).topLeft(), placeholder_);
        return;
    }
    const auto [first, last] = layout_.visibleSlots(count, scroll, clientHeight());
    for (int i = first; i <= last; ++i) {
        const QRect slot = layout_.slotRect(i, count, scroll);
        // A thumbnail is drawn only if its slot meets the damaged region, so a frame-only repaint
        // does not draw images again.
        if (event->region().intersects(slot)) painter.drawImage(slot.topLeft(), items_.at(i).thumbnail);
    }
    // Frames are checked one slot past the visible range on each side, clamped to 0..count-1.
    for (int i = std::max(0, first - 1); i <= std::min(count - 1, last + 1); ++i)
        if (items_.at(i).selected)
            for (const QRect& r : layout_.frame(i, scroll))
                drawOutline(painter, r, kSelectedFrame);
    // The green mark is drawn after the red frames, so it stays on top when an item is both
    // selected and marked.
    if (selection_.showsMark())
        for (const QRect& r : layout_.frame(selection_.markedIndex(), scroll))
            drawOutline(painter, r, kMarkedFrame);
}

QRegion PreviewColumn::frameRegion(int index) const {
    return QRegion(layout_.frameBounds(index, scrollPosition()));
}

void PreviewColumn::paintTimerFired() {
    // In mark mode the green frame is drawn again every tick; otherwise the red frames are drawn
    // once and the timer stops.
    QRegion frames;
    // A hidden column stops the timer; the next paint starts it again.
    if (!isVisible()) {
        paintTimer_.stop();
        return;
    }
    // In mark mode the timer keeps running and only the marked frame is repainted each tick.
    if (selection_.markMode() && selection_.showsMark()) {
        frames = frameRegion(selection_.markedIndex());
    } else {
        paintTimer_.stop();
        const auto selected = items_.selectedIndexes();
        // selectionCount_ is refreshed here, on the tick after a paint.
        selectionCount_ = static_cast<int>(selected.size());
        const auto [first, last] = layout_.visibleSlots(items_.count(), scrollPosition(), clientHeight());
        // Only selected items inside the visible slot range add their frame region.
        for (int index : selected)
            if (index >= first && index <= last) frames += frameRegion(index);
    }
    // Nothing to repaint, so the flag stays clear and the next real paint restarts the timer.
    if (frames.isEmpty()) return;
    // Set before update so the paint this request causes does not start the timer again.
    repaintFromTimer_ = true;
    viewport()->update(frames);
}

void PreviewColumn::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateContent();
}

// The deltas are ignored; paintEvent places every slot from the current scroll value, so the whole
// viewport is repainted.
void PreviewColumn::scrollContentsBy(int, int) {
    viewport()->update();
}

void PreviewColumn::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    events_.slotPressed(slotAt(at), event->button(), at, event->modifiers());
}

void PreviewColumn::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    events_.slotReleased(slotAt(at), event->button(), event->buttons(), event->modifiers());
}

void PreviewColumn::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click with any other button is handled as an ordinary press.
    if (event->button() != Qt::LeftButton) return mousePressEvent(event);
    events_.slotDoubleClicked(slotAt(event->position().toPoint()), event->modifiers());
}

void PreviewColumn::mouseMoveEvent(QMouseEvent* event) {
    events_.pointerMoved(event->position().toPoint(), event->buttons());
}

void PreviewColumn::keyPressEvent(QKeyEvent* event) {
    events_.keyPressed(event->key(), event->modifiers());
}

void PreviewColumn::keyReleaseEvent(QKeyEvent*) {
    events_.keyReleased();
}

void PreviewColumn::wheelEvent(QWheelEvent* event) {
    // Accepted so the wheel does not also scroll a parent widget.
    event->accept();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Shift and the system's lines-per-notch setting go to the layout, which works out the new
    // position.
    setScrollPosition(PreviewLayout::wheelScroll(scrollPosition(), event->angleDelta().y(),
                                                 QApplication::wheelScrollLines(), shift));
}

// Shared by drag enter and drag move: the events object chooses the action, and IgnoreAction
// refuses the drag.
void PreviewColumn::answerDrag(QDragMoveEvent* event) {
    const Qt::DropAction action = events_.dropAction(event->mimeData(), event->possibleActions(), event->modifiers());
    event->setDropAction(action);
    if (action == Qt::IgnoreAction)
        event->ignore();
    else
        event->accept();
}

void PreviewColumn::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event);
}

void PreviewColumn::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void PreviewColumn::dropEvent(QDropEvent* event) {
    // The drop itself is also handled by the events object; the action it returns is reported to
    // the drag source.
    const Qt::DropAction action = events_.dropped(event->mimeData(), event->possibleActions(), event->modifiers());
    event->setDropAction(action);
    if (action == Qt::IgnoreAction)
        event->ignore();
    else
        event->accept();
}

} // namespace cl
