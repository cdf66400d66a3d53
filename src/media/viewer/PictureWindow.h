#pragma once
// A picture attachment in a window of its own: the window's client area is the picture's size
// (within the screen), animated GIFs animate, and the menus print the picture and copy it to the
// clipboard. Esc, "Close" (Ctrl+W) and "Close All" close windows. The picture is decoded from the
// bytes read out of the cardlinker; no file is written for it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMovie>
#include <QPointer>
#include <QPrinter>

#include <functional>
#include <memory>

namespace cl {

class PictureWindow : public QMainWindow {
    Q_OBJECT
public:
    PictureWindow(const QString& name, QByteArray bytes, QWidget* parent = nullptr);
    ~PictureWindow() override;

    // False when the bytes are no picture; such a window is never shown.
    bool valid() const { return pictureSize_.isValid(); }
    QSize pictureSize() const { return pictureSize_; }
    // The picture as it shows now (the current frame of an animation).
    QImage currentPicture() const;
    QMovie* movie() const { return movie_.get(); }
    QLabel* pictureLabel() const { return label_; }
    QPrinter& printer();

    // The picture five times its size, centred across the page, 50 printer units from the top
    // (smaller when that would not fit the page).
    void printPicture(QPrinter& printer) const;

    std::function<void()> closeAll;

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void copyToClipboard() const;

    QByteArray bytes_; // the movie reads from these while it animates
    QBuffer buffer_;
    std::unique_ptr<QMovie> movie_;
    QImage still_;
    QSize pictureSize_;
    QLabel* label_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace cl
