#pragma once
// "Classification": language, country, channel, the dates, server referral, creator and distributor.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace cl {

class ClassificationTab : public QWidget {
    Q_OBJECT
public:
    explicit ClassificationTab(QWidget* parent = nullptr);

    QComboBox* language;
    QComboBox* country;
    QLineEdit* channel;
    QLineEdit* created;
    QLineEdit* lastModified;
    QCheckBox* noReferral;
    QLineEdit* creator;
    QLineEdit* distributor;
    QMenu* creatorMenu;     // "Paste : " and the preferred creator
    QMenu* distributorMenu; // "Paste : " and the preferred distributor
};

} // namespace cl
