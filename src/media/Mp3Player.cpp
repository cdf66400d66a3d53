/*
 * A top-level window titled MP3 Player, with no content yet.
 */
#include "Mp3Player.h"

namespace cl {

Tmp3Form::Tmp3Form(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("MP3 Player"));
}

} // namespace cl
