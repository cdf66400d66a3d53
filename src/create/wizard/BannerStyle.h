#pragma once
// Fonts and colours of banner texts as the preferences hold them. Shared by the banner renderer and
// the font dialogs, so a text looks the same in a dialog's preview and on the banner.

#include <QColor>
#include <QFont>
#include <QString>

namespace cl {

// A style is an index: 0 regular, 1 italic, 2 bold, 3 bold italic, 4 struck out, 5 underlined.
QFont StyledFont(const QString& family, int style, int pointSize);
// A colour as the settings hold it: red in the lowest byte, then green, then blue.
QColor ColorFromSetting(int value);
int SettingFromColor(const QColor& colour);

} // namespace cl
