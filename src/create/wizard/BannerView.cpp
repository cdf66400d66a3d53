/*
 * Translates pointer events and painting for the banner preview between three coordinate spaces:
 * view pixels, banner pixels (the view point minus the centred origin) and work-canvas points (the
 * banner pixel times kWorkScale, plus one). A press is decided in a fixed order: an armed pipette,
 * then a layout item under the pointer, then a new selection. Moves then drag the item, stretch
 * the selection or report status, and a release ends both. The composer holds all state; the view
 * only keeps the dragged item, its grab offset and the selection anchor between press and release.
 */
#include "create/wizard/BannerView.h"

#include <QMouseEvent>
#include <QPainter>

namespace cl {

namespace {

constexpr int kMargin = 4;
constexpr int kOutline = 3; // the selection's dashed outline is this many lines thick

} // namespace

BannerView::BannerView(WizardComposer& composer, QWidget* parent) : QWidget(parent), composer_(composer) {
    setMouseTracking(true);
    setMinimumSize(sizeHint());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize BannerView::sizeHint() const {
    return kFullBannerSize + QSize(2 * kMargin, 2 * kMargin);
}

// Centres the banner in the widget; the integer division puts an odd leftover pixel on the right
// or bottom.
QPoint BannerView::origin() const {
    const QSize banner = composer_.layout().size;
    return {(width() - banner.width()) / 2, (height() - banner.height()) / 2};
}

// The result can be negative or beyond the banner size when the pointer is off the banner.
QPoint BannerView::bannerPixelAt(QPoint viewPoint) const {
    return viewPoint - origin();
}

QPoint BannerView::workPointAt(QPoint viewPoint) const {
    // The added (1, 1) lands on the middle pixel of the 3 x 3 block, so banner pixel (10, 5) gives
    // work point (31, 16).
    return bannerPixelAt(viewPoint) * kWorkScale + QPoint(1, 1);
}

void BannerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(origin(), composer_.preview());
    const QRect selection = composer_.selection();
    if (selection.isEmpty()) return;
    // An inverting outline stays visible on any colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 1, Qt::DashLine);
    painter.setPen(pen);
    const QRect shown = selection.translated(origin());
    // Each pass moves one pixel further in on every side, so the outline is kOutline nested
    // rectangles inside the selection.
    for (int i = 0; i < kOutline; ++i)
        painter.drawRect(shown.adjusted(i, i, -i - 1, -i - 1));
}

void BannerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // An armed pipette takes the press before any drag or selection can start.
    if (composer_.armedPipette() != Pipette::None) {
        composer_.pick(bannerPixelAt(at));
        emit layoutChanged();
        return;
    }
    const QPoint work = workPointAt(at);
    dragged_ = composer_.itemAt(work);
    if (dragged_ != LayoutItem::None) {
        // Keeps the pointer's distance from the item's top left, so the item does not jump under
        // the pointer while it is dragged.
        grabOffset_ = work - composer_.itemPosition(dragged_);
        return;
    }
    // A press on empty banner starts a new selection here and clears the old one.
    selectionAnchor_ = bannerPixelAt(at);
    composer_.clearSelection();
    emit selectionChanged();
    update();
}

void BannerView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dragged_ != LayoutItem::None) {
        // The preview is re-drawn from the layout; colours are reduced only when the banner is taken.
        composer_.moveItem(dragged_, workPointAt(at) - grabOffset_);
        emit layoutChanged();
        return;
    }
    if (selectionAnchor_) {
        composer_.select(*selectionAnchor_, bannerPixelAt(at));
        emit selectionChanged();
        update();
        return;
    }
    // With no button held, hovering only reports what lies under the pointer.
    emit statusText(composer_.statusAt(workPointAt(at)));
}

void BannerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Both the drag and the selection end here, so later moves go back to reporting status.
    dragged_ = LayoutItem::None;
    selectionAnchor_.reset();
}

} // namespace cl
