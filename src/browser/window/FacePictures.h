#pragma once
// The pictures the hub's face is painted from: the skin chosen in the settings (falling back to the
// built-in panel), the logo strip and the button sprite sheet.

#include <QImage>

#include <filesystem>
#include <string>

namespace cl {

// "Skins/" + skinToUse, read as GIF, JPEG or BMP by its extension. A missing, unreadable or other
// file, or a name that is not a bare file name, gives the built-in panel.
QImage LoadSkin(const std::filesystem::path& skinsFolder, const std::string& skinToUse);
QImage BuiltInPanel();

const QImage& LogoStrip();
const QImage& ButtonSprites();
const QImage& AboutPicture();

} // namespace cl
