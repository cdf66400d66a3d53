#pragma once
// The world map of the "Location" tab: the same map as the info window's, so that a stored position
// means the same place in both, with the site's address line, a sign when no place is known, and
// the blinking marker of the server's position.

#include "editor/fields/MapLocation.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace cl {

// The map without marker, as the tab shows it; `addressLine` is already shortened.
QImage DrawLocationMap(const QString& addressLine, bool noLocation);

class WorldMapView : public QWidget {
    Q_OBJECT
public:
    explicit WorldMapView(QWidget* parent = nullptr);

    void setPictureShown(bool shown);
    void setAddressLine(const QString& address);
    QString addressLine() const { return addressLine_; }
    void setLocation(QPoint location);
    QPoint location() const { return location_; }
    // While on, a click moves the marker.
    void setEditing(bool on) { editing_ = on; }
    // The marker blinks between its first and its second look.
    bool markerLit() const { return firstLook_; }
    bool blinking() const { return blinkTimer_.isActive(); }
    // What the widget shows now, marker included.
    QImage shownImage() const;

    static constexpr int kBlinkFirst = 5;
    static constexpr int kBlinkInterval = 700;

signals:
    void locationChosen(QPoint location);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void redraw();
    void restartBlinking();
    void blink();

    bool pictureShown_ = false;
    bool editing_ = false;
    bool firstLook_ = false;
    bool blinkedOnce_ = false;
    QString addressLine_;
    QPoint location_ = kNoLocation;
    // Drawn when first looked at after a change: opening a cardlinker changes several things at
    // once, and the map is only seen on its tab.
    mutable QImage map_;
    mutable bool mapStale_ = true;
    QTimer blinkTimer_;
};

} // namespace cl
