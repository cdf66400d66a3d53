/*
 * Supplies the face's pictures: built-in ones are loaded from resources once and then served from
 * a cache, while the skin is read from disk on each LoadSkin call.
 */
#include "browser/window/FacePictures.h"

#include <QString>

#include <map>

namespace cl {

namespace {

const char* formatByExtension(const QString& name) {
    // The text after the last dot, lower-cased: "Blue.JPG" gives "jpg"; a name with no dot yields
    // itself and so matches no format.
    const QString extension = name.section(QLatin1Char('.'), -1).toLower();
    if (extension == QLatin1String("gif")) return "GIF";
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return "JPEG";
    if (extension == QLatin1String("bmp")) return "BMP";
    return nullptr;
}

// Rejects empty names, any path separator and the dot entries, so only a file directly in the
// skins folder can be read.
bool isBareName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

const QImage& resourcePicture(const char* name) {
    // Read once; the face paints from them many times a second.
    static std::map<std::string, QImage> pictures;
    // A picture is loaded only when its name is first added; std::map entries never move, so the
    // returned reference stays valid.
    auto [at, added] = pictures.try_emplace(name);
    if (added) at->second = QImage(QStringLiteral(":/browser/") + QLatin1String(name));
    return at->second;
}

} // namespace

QImage BuiltInPanel() {
    return resourcePicture("panel.png");
}

QImage LoadSkin(const std::filesystem::path& skinsFolder, const std::string& skinToUse) {
    const QString name = QString::fromStdString(skinToUse);
    const char* format = formatByExtension(name);
    if (!isBareName(name) || !format) return BuiltInPanel();
    const QImage skin(QString::fromStdString((skinsFolder / skinToUse).string()), format);
    return skin.isNull() ? BuiltInPanel() : skin;
}

const QImage& LogoStrip() {
    return resourcePicture("logo.png");
}
const QImage& ButtonSprites() {
    return resourcePicture("sprites.png");
}
const QImage& AboutPicture() {
    return resourcePicture("about.png");
}

} // namespace cl
