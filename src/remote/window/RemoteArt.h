#pragma once
// The remote control's own pictures: the outline that cuts its window, the seven button pictures
// in their plain ("Icon") and coloured ("Gcol") sets, and the small channel buttons.

#include <QImage>
#include <QRegion>

class QPainter;

namespace cl {

enum class RemoteButton { StartAutoSurf, StopAutoSurf, Hide, Show, Capture, ScreenSaver, Quit };

// The window's outline at the remote's size: a hand-held remote with rounded ends.
QRegion RemoteOutline();
QImage RemoteButtonPicture(RemoteButton button, bool colored);
// A button takes as its background the picture's pixel at (width - 3, 1).
QColor ButtonBackground(const QImage& picture);
QImage ChannelButtonPicture(int number);
// The background of the remote's two dialogs.
void paintRemoteDialogBackground(QPainter& painter, const QRect& area);

} // namespace cl
