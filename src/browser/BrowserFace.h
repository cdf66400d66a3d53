#pragma once
// The painted face of the browser window: background, logo strip and the banner place.

#include <QWidget>

namespace cl {

class BrowserFace : public QWidget {
    Q_OBJECT
public:
    explicit BrowserFace(QWidget* parent = nullptr);
    void setLogoShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool logoShown_ = true;
};

} // namespace cl
