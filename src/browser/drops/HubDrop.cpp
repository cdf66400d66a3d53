/*
 * Handles a dropped file list: only the first path counts, and its extension picks the route.
 * Packages go to importPackage, while GIF and JPEG files must be regular files, real pictures and
 * no larger than a banner. A GIF that the cardlinker reader passes goes to dropCardlinker, which
 * asks chooseTarget for a place and copies it there with the replace question already answered.
 * Any other picture goes to dropPicture, which hands a GIF path straight to newCardlinker but
 * first writes a JPEG out as a temporary GIF.
 */
#include "browser/drops/HubDrop.h"

#include "collections/store/CopyIntoFolder.h"
#include "collections/store/StoreFolders.h"
#include "collections/store/StoreMessages.h"
#include "core/DataFolders.h"
#include "core/TempFileTracker.h"
#include "PictureConversion.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace cl {

namespace message {
QString PictureTooLarge(QSize size) {
    return QStringLiteral("Sorry, you can only use pictures that are maximum 468 x 60 pixels in size! The "
                          "picture you are trying to import is ") +
           QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height()) +
           QStringLiteral(" ") + QStringLiteral("pixels!");
}

QString CannotCopyInto(const QString& fileName, const QString& folder) {
    return QStringLiteral("The file ") + fileName + QStringLiteral(" could not be copied into ") + folder +
           QStringLiteral(".");
}
} // namespace message

namespace {

enum class DropType { Gif, Jpeg, Package, Unsupported };

DropType typeByExtension(const QString& path) {
    // Case is ignored: "BANNER.GIF" counts as a GIF.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("gif")) return DropType::Gif;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return DropType::Jpeg;
    if (extension == QLatin1String("zip") || extension == QLatin1String("exe")) return DropType::Package;
    return DropType::Unsupported;
}

bool largerThanBanner(QSize size) {
    // Either side over its limit is enough; the other may be small.
    return size.width() > kMaxBannerWidth || size.height() > kMaxBannerHeight;
}

struct DroppedPicture {
    QImage image;                  // null when the file is no picture of its kind
    std::optional<QSize> tooLarge; // a real picture, larger than a banner
};

// The place was chosen with the question about replacing already answered: the copier's own
// question is answered "Yes"; its notices still reach the user.
class ReplaceAgreed final : public UserDialogs {
public:
    explicit ReplaceAgreed(UserDialogs& dialogs) : dialogs_(dialogs) {}
    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override {
        // Questions without a Yes button go to the real dialogs with their text and alignment.
        return buttons.contains(answer::Yes) ? answer::Yes : dialogs_.ask(text, buttons, alignment);
    }

private:
    UserDialogs& dialogs_;
};

DroppedPicture loadDroppedPicture(const QString& path, const char* format) {
    QImageReader header(path, format);
    const QSize size = header.size();
    // When the header gives no size, the picture is fully decoded below and its size checked
    // there.
    if (size.isValid() && largerThanBanner(size)) {
        // Decoded small, which proves it a picture without holding a large one in memory.
        QImageReader proof(path, format);
        // expandedTo keeps the scaled size at least 1 x 1: 10000 x 10 scales to 64 x 0 and becomes
        // 64 x 1.
        proof.setScaledSize(size.scaled(64, 64, Qt::KeepAspectRatio).expandedTo({1, 1}));
        // A decodable picture is reported by its header size; an undecodable one gives neither
        // image nor size, which DropFiles turns into the unsupported-format message.
        return {QImage(), proof.read().isNull() ? std::nullopt : std::optional<QSize>(size)};
    }
    QImageReader reader(path, format);
    QImage image = reader.read();
    // A size the header did not give is checked again after the full decode.
    if (!image.isNull() && largerThanBanner(image.size())) return {QImage(), image.size()};
    return {std::move(image), std::nullopt};
}

} // namespace

HubDrop::HubDrop(UserDialogs& dialogs, CardlinkerReader& reader, std::filesystem::path tempFolder,
                 TempFileTracker* tempFiles, HubDropActions actions)
    : dialogs_(dialogs), reader_(reader), tempFolder_(std::move(tempFolder)), tempFiles_(tempFiles),
      actions_(std::move(actions)) {
}

void HubDrop::DropFiles(const QStringList& paths, const QString& currentFolder) {
    if (paths.isEmpty()) return;
    // The notice does not stop the drop: the first file is still handled.
    if (paths.size() > 1) dialogs_.inform(message::OneFileAtATime);
    const QString path = paths.first();
    const DropType type = typeByExtension(path);
    // Only regular files are read: a pipe named *.gif would block.
    if (type == DropType::Package && actions_.importPackage && QFileInfo(path).isFile())
        return actions_.importPackage(path);
    // A package with no importPackage, or one that is not a regular file, gets the same refusal as
    // an unknown type.
    if (type == DropType::Package || type == DropType::Unsupported || !QFileInfo(path).isFile())
        return dialogs_.inform(message::UnsupportedFormat);

    const DroppedPicture picture = loadDroppedPicture(path, type == DropType::Jpeg ? "jpeg" : "gif");
    if (picture.image.isNull() && !picture.tooLarge) return dialogs_.inform(message::UnsupportedFormat);
    if (picture.tooLarge) return dialogs_.inform(message::PictureTooLarge(*picture.tooLarge));

    // Only GIFs are tried as cardlinkers, and only after the picture and size checks, so a
    // cardlinker larger than a banner is refused as too large.
    if (type == DropType::Gif && reader_.read(toFsPath(path)).quickTest) return dropCardlinker(path);
    dropPicture(path, picture.image, type == DropType::Jpeg, currentFolder);
}

void HubDrop::dropCardlinker(const QString& path) {
    const auto target =
        actions_.chooseTarget ? actions_.chooseTarget(path, CollectionFileName(path)) : std::nullopt;
    if (!target) return;
    const QString folder = folderOfFile(*target);
    const QString name = fileNameOf(*target);
    ReplaceAgreed agreed(dialogs_);
    RepeatedQuestion question(agreed, 1);
    CopyIntoFolder copier(folder, question, actions_.deleteExisting);
    switch (copier.copy(path, name)) {
    case CopyIntoFolder::Result::Copied:
    case CopyIntoFolder::Result::Replaced:
        if (actions_.stored) actions_.stored(withTrailingSeparator(folder) + name);
        return;
    case CopyIntoFolder::Result::Failed:
        return dialogs_.inform(message::CannotCopyInto(name, folder));
    // Any other result ends quietly, with nothing stored and no message.
    default:
        return;
    }
}

void HubDrop::dropPicture(const QString& path, const QImage& picture, bool isJpeg,
                          const QString& currentFolder) {
    if (!actions_.newCardlinker) return;
    // A GIF goes over under its own dropped path, with no copy made.
    if (!isJpeg) return actions_.newCardlinker(path, currentFolder);
    // The editor takes GIF pictures: the JPEG is reduced to 256 colours and handed over as a file.
    const std::filesystem::path temp = tempFolder_ / "temp.gif";
    const QString tempPath = QString::fromStdString(temp.string());
    const std::string gif = encodeGifFromImage(picture);
    QSaveFile file(tempPath);
    // QSaveFile writes aside and only commit() puts the file in place, so a failed write leaves no
    // partial temp.gif; an empty encoding counts as a failure too.
    if (gif.empty() || !file.open(QIODevice::WriteOnly) ||
        file.write(gif.data(), static_cast<qint64>(gif.size())) != static_cast<qint64>(gif.size()) ||
        !file.commit())
        return dialogs_.inform(QString::fromLatin1(kCannotCreate.data(), kCannotCreate.size()) + tempPath);
    // Tracked while it exists, and forgotten below only once it has really been removed.
    if (tempFiles_) tempFiles_->track(temp);
    actions_.newCardlinker(tempPath, currentFolder);
    std::error_code ec;
    // The error_code form does not throw; a failed removal leaves the file tracked.
    std::filesystem::remove(temp, ec);
    if (tempFiles_ && !ec) tempFiles_->forget(temp);
}

} // namespace cl
