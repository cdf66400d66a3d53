#pragma once
// The remote control's window: frameless, cut to its outline, painted with the skin's "-remote.jpg"
// and dragged by its body. It shows what the RemoteControl holds and passes presses to it.

#include "remote/window/RemoteArt.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <array>

class QMenu;

namespace cl {

class RemoteControl;

// A status lamp: the channel lamps are red when lit, the Auto Surf lamp green or yellow.
class RemoteLamp : public QWidget {
    Q_OBJECT
public:
    explicit RemoteLamp(QWidget* parent);
    void setColor(const QColor& color);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

class TremoteForm : public QWidget {
    Q_OBJECT
public:
    // `skin` is the remote's picture, read from the file `skinName` of the Skins folder; a missing
    // one is reported on the first showing, which then closes the window.
    TremoteForm(RemoteControl& control, const QImage& skin, const QString& skinName,
                QWidget* parent = nullptr);

    bool skinMissing() const { return skin_.isNull(); }
    static QString missingSkinMessage(const QString& fileName);

    QToolButton* menuButton() const { return menuButton_; }
    QToolButton* minimiseButton() const { return minimiseButton_; }
    QToolButton* closeButton() const { return closeButton_; }
    QToolButton* channelButton(int number) const;
    QLabel* channelLabel(int number) const;
    RemoteLamp* channelLamp(int number) const;
    RemoteLamp* autoSurfLamp() const { return autoSurfLamp_; }
    QToolButton* autoSurfButton() const { return autoSurfButton_; }
    QToolButton* hideShowButton() const { return hideShowButton_; }
    QToolButton* captureButton() const { return captureButton_; }
    QToolButton* screenSaverButton() const { return saverButton_; }
    QToolButton* quitButton() const { return quitButton_; }
    // The picture a button shows now.
    static QImage buttonPicture(const QToolButton* button);

    // Fills the pop-up menu as it opens (captions, checks and enabled state as they are now).
    void fillMenu(QMenu& menu);
    void OpenMenu();

signals:
    // Closed by the user with the close button (the remote then stays closed at the next start).
    void closeRequested();
    // About to close, however: the place is to be kept.
    void closing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* makeButton(const QRect& place, const QString& hint);
    void setPicture(QToolButton* button, RemoteButton role);
    void refresh();
    void applyOnTop();
    void reportMissingSkin();

    RemoteControl& control_;
    QImage skin_;
    QString skinName_;
    QToolButton* menuButton_;
    QToolButton* minimiseButton_;
    QToolButton* closeButton_;
    std::array<QToolButton*, 10> channelButtons_{};
    std::array<QLabel*, 10> channelLabels_{};
    std::array<RemoteLamp*, 10> channelLamps_{};
    RemoteLamp* autoSurfLamp_;
    QToolButton* autoSurfButton_;
    QToolButton* hideShowButton_;
    QToolButton* captureButton_;
    QToolButton* saverButton_;
    QToolButton* quitButton_;
    QAction* exitAction_;
    QPoint dragOffset_;
    bool dragging_ = false;
    bool shownOnce_ = false;
};

} // namespace cl
