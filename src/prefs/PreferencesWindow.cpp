#include "PreferencesWindow.h"

namespace cl {

TbrowserPrefsForm::TbrowserPrefsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Preferences"));
}

} // namespace cl
