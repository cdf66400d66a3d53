/*
 * Turns a picture file into banner GIF bytes and throws std::runtime_error for each refusal. The
 * format is judged from the content, not the file name. The size comes from the header when the
 * reader can give it, otherwise from decoding. A GIF within kMaxBannerWidth × kMaxBannerHeight is
 * returned byte for byte, while JPEG and PNG are decoded at most once and re-encoded with
 * encodeGifFromImage.
 */
#include "BannerFromPicture.h"

#include "base/FileIO.h"
#include "PictureConversion.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <stdexcept>

namespace cl {

namespace {

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

void checkBannerSize(const std::filesystem::path& picture, QSize size) {
    if (size.width() <= kMaxBannerWidth && size.height() <= kMaxBannerHeight) return;
    fail(picture.string() + ": picture is " + std::to_string(size.width()) + " × " +
         std::to_string(size.height()) + " pixels; a banner may be at most " +
         std::to_string(kMaxBannerWidth) + " × " + std::to_string(kMaxBannerHeight));
}

QImage readImage(QImageReader& reader, const std::filesystem::path& picture) {
    QImage image = reader.read();
    if (image.isNull())
        fail(picture.string() + ": cannot load the picture (" + reader.errorString().toStdString() + ")");
    return image;
}

} // namespace

std::string BannerGifFromPicture(const std::filesystem::path& picture) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error)) fail("cannot read " + picture.string());
    QImageReader reader(QFile::decodeName(picture.c_str()));
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "gif" && format != "jpeg" && format != "png")
        fail(picture.string() + " is not a GIF, JPEG or PNG picture");

    QImage image;
    // Taking the size from the header first avoids decoding an oversize picture only to refuse it.
    // An image decoded here is reused below.
    QSize size = reader.size();
    if (!size.isValid()) {
        image = readImage(reader, picture);
        size = image.size();
    }
    checkBannerSize(picture, size);
    // A GIF is never decoded for its content, so its frames and palette stay exactly as in the
    // file.
    if (format == "gif") {
        auto bytes = readWholeFile(picture);
        if (!bytes) fail("cannot read " + picture.string());
        return *bytes;
    }
    // The picture is still undecoded only when its size came from the header.
    if (image.isNull()) image = readImage(reader, picture);
    std::string gif = encodeGifFromImage(image);
    if (gif.empty()) fail(picture.string() + ": cannot reduce the picture to GIF colours");
    return gif;
}

} // namespace cl
