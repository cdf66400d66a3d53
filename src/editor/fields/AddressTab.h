#pragma once
// "Address Info" / "Address": name, address, e-mail address, address information, the Cc and Bcc
// switches and the kind.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace cl {

class AddressTab : public QWidget {
    Q_OBJECT
public:
    explicit AddressTab(QWidget* parent = nullptr);

    // Selects the kind's button and shows its captions; an unknown kind selects "www".
    void showKind(const QString& kind);
    QString selectedKind() const;
    // Each list button is usable exactly while its box is checked.
    void followCheckBoxes();

    QGroupBox* siteGroup;
    QLabel* nameLabel;
    QLineEdit* siteName;
    QToolButton* siteNameButton;
    QAction* updateSiteName;
    QLineEdit* siteAddress;
    QToolButton* siteAddressButton;
    QAction* updateSiteAddress;
    QMenu* prefixMenu; // shown on the site address's context menu
    QLineEdit* emailAddress;
    QPlainTextEdit* addressInfo;
    QCheckBox* ccCheck;
    QPushButton* ccButton;
    QCheckBox* bccCheck;
    QPushButton* bccButton;
    QRadioButton* wwwRadio;
    QRadioButton* emailRadio;
    QRadioButton* mp3Radio;

signals:
    void kindChosen(const QString& kind);

private:
    QToolButton* menuButton(QAction*& action, const QString& caption, const QString& hint);
    QWidget* makeSiteGroup();
    QWidget* makeCcGroup();
    QWidget* makeKindGroup();
    void offerPrefixes(const QPoint& at);
};

} // namespace cl
