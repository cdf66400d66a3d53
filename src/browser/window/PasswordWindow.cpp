/*
 * A top-level window titled Password that holds nothing yet.
 */
#include "browser/window/PasswordWindow.h"

namespace cl {

TpasswordsForm::TpasswordsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Password"));
}

} // namespace cl
