#pragma once
// The choices the font dialogs offer: installed font families, the text styles and the sizes.

#include "create/wizard/BannerStyle.h"

#include <QStringList>

namespace cl {

// "Regular", "Italic", "Bold", "Bold,Italic", "StrikeOut", "Underline": a style is its index.
const QStringList& FontStyleNames();
// 4 to 70 in steps of 2, then 74, 78, 80, 82, 84, 88, 90.
const QList<int>& BannerFontSizes();
// The installed families, with `wanted` among them even when only an alias of fontconfig's names
// it (as "Arial" does).
QStringList FontFamiliesWith(const QString& wanted);

} // namespace cl
