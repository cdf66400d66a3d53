/*
 * Turns the preferences' style index and packed colour integer into a QFont and a QColor and back,
 * so one packed value maps both ways; for example 0x0000ff gives pure red.
 */
#include "create/wizard/BannerStyle.h"

#include <algorithm>

namespace cl {

QFont StyledFont(const QString& family, int style, int pointSize) {
    QFont font(family);
    // Sizes below 1 are raised to 1 point, since QFont rejects point sizes of zero or less.
    font.setPointSize(std::max(1, pointSize));
    font.setItalic(style == 1 || style == 3);
    font.setBold(style == 2 || style == 3);
    font.setStrikeOut(style == 4);
    font.setUnderline(style == 5);
    return font;
}

QColor ColorFromSetting(int value) {
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int SettingFromColor(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace cl
