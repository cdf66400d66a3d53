#pragma once
// The info window ("Get Info"): five read-only pages about one cardlinker file ("General",
// "Additional", "Geographic", "Link Page", "Attachments"), a status bar with the hint of the
// control under the mouse, and "OK".

#include "InfoTexts.h"
#include "LinkLabel.h"
#include "ShowCardlinkerInfo.h"

#include "media/viewer/AttachmentList.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

class QFormLayout;
class QGridLayout;

namespace cl {

class CardlinkerInfoWindow : public QDialog {
    Q_OBJECT
public:
    enum Page { General, Additional, Geographic, LinkPage, Attachments };

    CardlinkerInfoWindow(const QString& path, InfoContext& context, QWidget* parent = nullptr);

    // The texts as shown, and the widgets, for the program's tests.
    const InfoTexts& texts() const { return texts_; }
    QTabWidget* pages() const { return pages_; }
    QStatusBar* statusBar() const { return status_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* banner() const { return banner_; }
    QLabel* map() const { return map_; }
    LinkLabel* siteAddressLink() const { return general_.siteAddress; }
    LinkLabel* emailLink() const { return general_.email; }
    LinkLabel* creatorLink() const { return creator_; }
    LinkLabel* tickerLink() const { return tickerLink_; }
    QToolButton* descriptionButton() const { return descriptionButton_; }
    QToolButton* commentsButton() const { return commentsButton_; }
    QTextBrowser* linkPageBox() const { return linkPage_; }
    AttachmentList* attachmentList() const { return attachments_; }
    // The value shown beside a caption ("File Size:", "Revision:" ...); null for an unknown one.
    QLabel* valueOf(const QString& caption) const;
    bool markerFirstLook() const { return markerFirstLook_; }
    bool blinking() const { return blinkTimer_.isActive(); }

protected:
    bool event(QEvent* event) override;

private:
    // The four rows that "General" and "Geographic" both show.
    struct ContactRows {
        QLabel* siteCaption = nullptr;
        QLabel* siteName = nullptr;
        LinkLabel* siteAddress = nullptr;
        LinkLabel* email = nullptr;
        QTextBrowser* addressInfo = nullptr;
    };

    QWidget* makeGeneralPage();
    QWidget* makeAdditionalPage();
    QWidget* makeGeographicPage();
    QWidget* makeLinkPage();
    void addContactRows(QGridLayout& grid, int& row, ContactRows& rows);
    QTextBrowser* makeTextBox(const QString& text, const QString& hint);
    QLabel* addValue(QFormLayout& form, const QString& caption, const QString& value, const QString& hint,
                     QLabel* label = nullptr);
    void fillContactRows(ContactRows& rows);
    void pageShown(int page);
    void blink();

    void openSiteAddress();
    void mailTo(const QString& address, bool allowed);
    void openLink(const QUrl& link);
    void showLargeText(const QString& title, const std::string& text, int below);

    InfoContext& context_;
    InfoSubject subject_;
    InfoTexts texts_;
    MapMarker marker_;
    QTabWidget* pages_ = nullptr;
    QStatusBar* status_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* banner_ = nullptr;
    ContactRows general_;
    ContactRows geographic_;
    QToolButton* descriptionButton_ = nullptr;
    QToolButton* commentsButton_ = nullptr;
    LinkLabel* creator_ = nullptr;
    LinkLabel* tickerLink_ = nullptr;
    QLabel* map_ = nullptr;
    QTextBrowser* linkPage_ = nullptr;
    AttachmentList* attachments_ = nullptr;
    QHash<QString, QLabel*> values_;
    QTimer blinkTimer_;
    bool markerFirstLook_ = false;
    bool mapShown_ = false;
};

} // namespace cl
