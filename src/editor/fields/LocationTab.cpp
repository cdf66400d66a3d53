/*
 * Builds the Location tab as one column: the map centred, the address label below it, the edit
 * switch, then stretch. The switch drives the map's editing mode directly through its toggled
 * signal. setAddress feeds the same text to the label and to the map's address line.
 */
#include "editor/fields/LocationTab.h"

#include "editor/fields/FieldHint.h"

#include <QVBoxLayout>

namespace cl {

LocationTab::LocationTab(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    map = new WorldMapView(this);
    SetHint(map, QStringLiteral("Shows the geographic location of this server"));
    addressLabel = new QLabel(this);
    SetHint(addressLabel, QStringLiteral("Site address"));
    editPosition =
        new QCheckBox(QStringLiteral("Check to edit the server position. Click the map to position"), this);
    SetHint(editPosition, QStringLiteral("Check to edit the server position. Click the map to position"));
    connect(editPosition, &QCheckBox::toggled, map, &WorldMapView::setEditing);
    column->addWidget(map, 0, Qt::AlignHCenter);
    column->addWidget(addressLabel);
    column->addWidget(editPosition);
    column->addStretch();
}

void LocationTab::setAddress(const QString& address) {
    addressLabel->setText(address);
    map->setAddressLine(address);
}

void LocationTab::showEvent(QShowEvent* event) {
    // Unchecking on every show means the map never accepts clicks when the tab is first brought
    // up; the user must turn editing on again each time.
    editPosition->setChecked(false);
    QWidget::showEvent(event);
}

} // namespace cl
