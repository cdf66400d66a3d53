#pragma once
// The open picture windows: opened in a cascade, closed together by "Close All"; closing one gives
// the attachments panel the focus back. One opened from a modal window closes with it.

#include "PictureCascade.h"
#include "PictureWindow.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace cl {

class PictureWindows : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PictureWindows() override;

    // Opens a window on the picture; false when the bytes are no picture.
    bool Show(const QString& name, const QByteArray& bytes);
    void CloseAll();
    QList<PictureWindow*> windows() const;

    std::function<void()> focusPanel;

private:
    PictureCascade cascade_;
    QList<QPointer<PictureWindow>> windows_;
};

} // namespace cl
