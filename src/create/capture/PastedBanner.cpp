#include "create/capture/PastedBanner.h"

#include "editor/PictureIntake.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace cl {

namespace {

// The last name of a copied file list when it is a ".gif"; empty otherwise.
QString lastListedGif(const QMimeData& clipboard) {
    if (!clipboard.hasUrls()) return {};
    const QList<QUrl> urls = clipboard.urls();
    if (urls.isEmpty() || !urls.last().isLocalFile()) return {};
    const QString path = urls.last().toLocalFile();
    return path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) ? path : QString();
}

PastedBanner fromOffer(const PictureOffer& offer) {
    switch (offer.kind) {
    case PictureOffer::Kind::Picture:
        return {PastedBanner::Kind::Banner, offer.gif, offer.size};
    case PictureOffer::Kind::TooLarge:
        return {PastedBanner::Kind::TooLarge, {}, offer.size};
    default:
        return {};
    }
}

PastedBanner fromGifFile(const QString& path) {
    QFile file(path);
    // Only a regular file is read: a pipe with a picture's name would block.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {PastedBanner::Kind::Missing, {}, {}};
    QMimeData data;
    data.setData(QStringLiteral("image/gif"), file.readAll());
    return fromOffer(OfferClipboard(&data));
}

} // namespace

PastedBanner TakePastedBanner(const QMimeData* clipboard) {
    if (!clipboard) return {};
    // A file manager copies the file list alone, other programs add the picture: either way the
    // listed GIF file is taken whole, so that its animation stays.
    const QString listed = lastListedGif(*clipboard);
    if (!listed.isEmpty()) {
        PastedBanner file = fromGifFile(listed);
        // A file that only has a GIF's name leaves the picture that came with it.
        if (file.kind != PastedBanner::Kind::Empty) return file;
    }
    return fromOffer(OfferClipboard(clipboard));
}

QString BannerTooLargeText(QSize size) {
    return QStringLiteral("Unable to use this banner, since it is larger than 468 x 60 pixels! Size is: ") +
           QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height()) +
           QStringLiteral(" pixels.");
}

} // namespace cl
