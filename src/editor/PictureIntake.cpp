/*
 * Turns a dropped file or the clipboard's contents into a PictureOffer, and builds clipboard data
 * from banner GIF bytes. A dropped GIF is first tested as a cardlinker. Otherwise it is handled
 * like clipboard "image/gif" data: fromGifData keeps the bytes unchanged when they parse
 * completely and fit the banner. JPEGs and other clipboard pictures are decoded to a QImage, and
 * fromImage re-encodes them with encodeGifFromImage. Size is checked before any encoding, so an
 * oversized picture comes back as TooLarge with its size.
 */
#include "editor/PictureIntake.h"

#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "document/GifFile.h"
#include "PictureConversion.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

namespace cl {

namespace {

const QString kGifMime = QStringLiteral("image/gif");

// Both limits are inclusive: a picture of exactly kMaxBannerWidth by kMaxBannerHeight fits.
bool fitsBanner(QSize size) {
    return size.width() <= kMaxBannerWidth && size.height() <= kMaxBannerHeight;
}

PictureOffer fromImage(const QImage& image) {
    PictureOffer offer;
    // A null image leaves the default Unsupported kind with no size; an empty encoder result below
    // is also Unsupported.
    if (image.isNull()) return offer;
    offer.size = image.size();
    if (!fitsBanner(offer.size)) {
        offer.kind = PictureOffer::Kind::TooLarge;
        return offer;
    }
    offer.gif = encodeGifFromImage(image);
    offer.kind = offer.gif.empty() ? PictureOffer::Kind::Unsupported : PictureOffer::Kind::Picture;
    return offer;
}

// GIF data kept byte for byte when it is a complete GIF of banner size.
PictureOffer fromGifData(const QByteArray& bytes) {
    PictureOffer offer;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    offer.size = reader.size();
    // The reader must give valid dimensions and parseGif must call the data Complete; otherwise
    // the offer keeps its default Unsupported kind, though its size may already be set.
    if (!offer.size.isValid() || parseGif(std::string_view(bytes.constData(), size_t(bytes.size()))).status !=
                                     GifParseStatus::Complete)
        return offer;
    if (!fitsBanner(offer.size)) {
        offer.kind = PictureOffer::Kind::TooLarge;
        return offer;
    }
    offer.kind = PictureOffer::Kind::Picture;
    // The original bytes are copied as they are, with no re-encoding.
    offer.gif.assign(bytes.constData(), size_t(bytes.size()));
    return offer;
}

} // namespace

PictureOffer OfferDroppedFile(const QString& path, const FieldCipher& recordCipher) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool gif = suffix == QLatin1String("gif");
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    // Only regular files are read: a pipe with a picture's name would block.
    if ((!gif && !jpeg) || !QFileInfo(path).isFile()) return {};
    if (gif) {
        // A GIF-named file that passes the cardlinker quick test is reported for opening and is
        // not read as a picture.
        if (ReadCardlinker(path.toStdString(), recordCipher).quickTest)
            return {PictureOffer::Kind::Cardlinker, {}, {}};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return fromGifData(file.readAll());
    }
    QImageReader header(path, "jpeg");
    // The header size lets an oversized JPEG be rejected before it is decoded; an invalid size
    // falls through to the full read, where a failed decode gives Unsupported.
    const QSize size = header.size();
    if (size.isValid() && !fitsBanner(size)) return {PictureOffer::Kind::TooLarge, {}, size};
    return fromImage(QImageReader(path, "jpeg").read());
}

PictureOffer OfferClipboard(const QMimeData* data) {
    if (!data) return {PictureOffer::Kind::Empty, {}, {}};
    if (data->hasFormat(kGifMime)) {
        PictureOffer offer = fromGifData(data->data(kGifMime));
        // Clipboard GIF data that fails parsing falls back to the generic image data, but a
        // TooLarge or Picture result from the GIF stands.
        if (offer.kind != PictureOffer::Kind::Unsupported) return offer;
    }
    if (!data->hasImage()) return {PictureOffer::Kind::Empty, {}, {}};
    return fromImage(qvariant_cast<QImage>(data->imageData()));
}

QMimeData* GraphicsMimeData(const std::string& gif) {
    // The object is created without a parent, so the caller owns it until it hands it on.
    auto* data = new QMimeData;
    const QByteArray bytes(gif.data(), qsizetype(gif.size()));
    data->setData(kGifMime, bytes);
    // The decoded picture lets applications that do not read "image/gif" paste it too; undecodable
    // bytes give a null image here.
    data->setImageData(QImage::fromData(bytes, "GIF"));
    return data;
}

} // namespace cl
