#pragma once
// The wizard's view of the banner at its real size: presses drag the placed picture or a text,
// draw a selection, or feed an armed pipette. The composer decides; the view only translates the
// pointer into banner and work-canvas positions and paints the preview.

#include "create/wizard/WizardComposer.h"

#include <QWidget>

namespace cl {

class BannerView : public QWidget {
    Q_OBJECT
public:
    BannerView(WizardComposer& composer, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The banner pixel under a point of the view.
    QPoint bannerPixelAt(QPoint viewPoint) const;

signals:
    void layoutChanged();
    void selectionChanged();
    void statusText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint workPointAt(QPoint viewPoint) const;
    QPoint origin() const;

    WizardComposer& composer_;
    LayoutItem dragged_ = LayoutItem::None;
    QPoint grabOffset_; // work-canvas distance from the item's top left to the pointer
    std::optional<QPoint> selectionAnchor_;
};

} // namespace cl
