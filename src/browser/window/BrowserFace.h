#pragma once
// The painted face of the browser window: background, logo strip and the banner place.

#include <QImage>
#include <QWidget>

namespace cl {

class BrowserFace : public QWidget {
    Q_OBJECT
public:
    explicit BrowserFace(QWidget* parent = nullptr);
    void setLogoShown(bool shown);

    struct Shown {
        QImage banner;
        QString siteName;
        QString siteAddress;
        QString collection;
    };
    void showCardlinker(Shown shown);
    const Shown& shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool logoShown_ = true;
    Shown shown_;
};

} // namespace cl
