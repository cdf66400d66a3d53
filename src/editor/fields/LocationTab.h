#pragma once
// "Location": the world map with the server's position, the address line and the switch that lets
// a click move the position.

#include "editor/fields/WorldMapView.h"

#include <QCheckBox>
#include <QLabel>

namespace cl {

class LocationTab : public QWidget {
    Q_OBJECT
public:
    explicit LocationTab(QWidget* parent = nullptr);

    void setAddress(const QString& address);
    WorldMapView* map;
    QLabel* addressLabel;
    QCheckBox* editPosition;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cl
