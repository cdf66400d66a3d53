#include "EditorWindow.h"

namespace cl {

TmainForm::TmainForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Cardlinker Editor"));
}

} // namespace cl
