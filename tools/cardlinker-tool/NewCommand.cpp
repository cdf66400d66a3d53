// new: a cardlinker around a picture. A GIF keeps its bytes; JPEG and PNG pictures are reduced to
// GIF colours first.

#include "DocumentAccess.h"
#include "Commands.h"
#include "PictureConversion.h"
#include "ToolErrors.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <fstream>
#include <sstream>

namespace cl::tool {

namespace {

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ToolFailure("cannot read " + file.string());
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void checkBannerSize(const std::filesystem::path& picture, QSize size) {
    if (size.width() <= kMaxBannerWidth && size.height() <= kMaxBannerHeight) return;
    throw ToolFailure(picture.string() + ": picture is " + std::to_string(size.width()) + " × " +
                      std::to_string(size.height()) + " pixels; a banner may be at most " +
                      std::to_string(kMaxBannerWidth) + " × " + std::to_string(kMaxBannerHeight));
}

QImage readImage(QImageReader& reader, const std::filesystem::path& picture) {
    QImage image = reader.read();
    if (image.isNull())
        throw ToolFailure(picture.string() + ": cannot load the picture (" +
                          reader.errorString().toStdString() + ")");
    return image;
}

// The GIF data of the new cardlinker's picture.
std::string bannerGifData(const std::filesystem::path& picture) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error))
        throw ToolFailure("cannot read " + picture.string());
    QImageReader reader(QFile::decodeName(picture.c_str()));
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "gif" && format != "jpeg" && format != "png")
        throw ToolFailure(picture.string() + " is not a GIF, JPEG or PNG picture");

    QImage image;
    QSize size = reader.size();
    if (!size.isValid()) {
        image = readImage(reader, picture);
        size = image.size();
    }
    checkBannerSize(picture, size);
    if (format == "gif") return readWholeFile(picture);
    if (image.isNull()) image = readImage(reader, picture);
    std::string gif = encodeGifFromImage(image);
    if (gif.empty()) throw ToolFailure(picture.string() + ": cannot reduce the picture to GIF colours");
    return gif;
}

} // namespace

void runNew(Arguments arguments, std::ostream&) {
    const NewRequest request = parseNew(arguments);
    const FieldCipher cipher = loadRecordCipher();
    std::string reason;
    auto document = CardlinkerDocument::fromGifData(bannerGifData(request.picture), &reason);
    if (!document) throw ToolFailure(request.picture.string() + ": " + reason);
    applyFieldAssignments(document->record, request.fields);
    saveCardlinkerOrFail(*document, {}, request.output, true, cipher);
}

} // namespace cl::tool
