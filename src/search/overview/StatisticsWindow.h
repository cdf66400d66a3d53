#pragma once
// "Statistics": the counts of the user's collections, cardlinkers and their disk space.

#include "CollectionStatistics.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace cl {

class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsWindow(const CollectionStatistics& stats, QWidget* parent = nullptr);

    QLabel* collectionsValue() const { return collections_; }
    QLabel* cardlinkersValue() const { return cardlinkers_; }
    QLabel* diskSpaceValue() const { return diskSpace_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* collections_;
    QLabel* cardlinkers_;
    QLabel* diskSpace_;
    QPushButton* ok_;
};

} // namespace cl
