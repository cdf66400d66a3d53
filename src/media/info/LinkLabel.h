#pragma once
// A one-line value that can be clicked: blue with a hand cursor while the mouse is over it, the
// window's text colour elsewhere; its pop-up menu copies the text shown.

#include <QLabel>

namespace cl {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setHighlighted(bool on);
};

} // namespace cl
