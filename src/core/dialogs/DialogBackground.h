#pragma once
// The look shared by the program's own message dialogs: a soft gradient with a card emblem on the
// left, drawn by code so that it scales with the window and needs no picture file.

class QPainter;
class QRect;

namespace cl {

void paintDialogBackground(QPainter& painter, const QRect& area);

} // namespace cl
