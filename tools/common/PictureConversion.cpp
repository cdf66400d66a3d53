#include "PictureConversion.h"

#include "FittedPalette.h"

#include <QImage>

namespace cl {

namespace {

// Palette entries that stand for transparent pixels; Qt may produce more than one.
std::vector<bool> clearEntries(const QList<QRgb>& colours) {
    std::vector<bool> clear(static_cast<size_t>(colours.size()));
    for (qsizetype i = 0; i < colours.size(); ++i)
        clear[static_cast<size_t>(i)] = qAlpha(colours[i]) < 128;
    return clear;
}

int firstClearEntry(const std::vector<bool>& clear) {
    for (size_t i = 0; i < clear.size(); ++i)
        if (clear[i]) return static_cast<int>(i);
    return -1;
}

} // namespace

IndexedPicture toIndexedPicture(const QImage& image) {
    IndexedPicture picture;
    if (image.isNull()) return picture;
    const bool keepAlpha = image.hasAlphaChannel();
    // A fixed source format gives the same reduction whatever format the picture was loaded in.
    const QImage source = image.convertToFormat(keepAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // An opaque picture is dithered against a table fitted to it; Qt's own table for more than 256
    // colours is a fixed cube that turns a plain light background into a pattern.
    const QImage indexed =
        keepAlpha ? source.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither)
                  : source.convertToFormat(QImage::Format_Indexed8, FittedPalette(source), Qt::DiffuseDither);
    const QList<QRgb> colours = indexed.colorTable();
    if (colours.isEmpty()) return picture;

    picture.width = indexed.width();
    picture.height = indexed.height();
    for (const QRgb colour : colours)
        picture.palette.push_back({static_cast<uint8_t>(qRed(colour)), static_cast<uint8_t>(qGreen(colour)),
                                   static_cast<uint8_t>(qBlue(colour))});

    const std::vector<bool> clear = keepAlpha ? clearEntries(colours) : std::vector<bool>(colours.size());
    picture.transparentIndex = firstClearEntry(clear);
    picture.pixels.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t index = line[x];
            const bool transparent = index < clear.size() && clear[index];
            picture.pixels.push_back(transparent ? static_cast<uint8_t>(picture.transparentIndex) : index);
        }
    }
    return picture;
}

std::string encodeGifFromImage(const QImage& image) {
    return EncodeGif(toIndexedPicture(image));
}

} // namespace cl
