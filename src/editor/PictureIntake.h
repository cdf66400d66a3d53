#pragma once
// Pictures that come to the editor from outside, a dropped file or the clipboard, turned into GIF
// data for a banner. Nothing that comes in is ever run: files are only read.

#include <QSize>
#include <QString>

#include <string>

class QMimeData;
class QImage;

namespace cl {

class FieldCipher;

struct PictureOffer {
    enum class Kind {
        Picture,     // `gif` holds the banner's GIF data
        Cardlinker,  // a dropped file that is a cardlinker already: opened, not converted
        TooLarge,    // larger than a banner; `size` says how large
        Unsupported, // not a picture of a kind the editor takes
        Empty,       // the clipboard holds no picture
    };
    Kind kind = Kind::Unsupported;
    std::string gif;
    QSize size;
};

// A dropped ".gif", ".jpg" or ".jpeg" file; a JPEG is reduced to GIF colours.
PictureOffer OfferDroppedFile(const QString& path, const FieldCipher& recordCipher);
// A GIF put there as "image/gif" is taken as it is; any other picture is reduced to GIF colours.
PictureOffer OfferClipboard(const QMimeData* data);
// What "Copy Cardlinker Graphics" puts on the clipboard: the GIF data and a plain picture.
QMimeData* GraphicsMimeData(const std::string& gif);

} // namespace cl
