#pragma once
// The banner that "Paste and Convert..." starts from: the clipboard's picture, or the last ".gif"
// of a file list copied with it (that file keeps its animation). Files are only read.

#include <QSize>
#include <QString>

#include <string>

class QMimeData;

namespace cl {

inline const QString kMissingFileMessage =
    QStringLiteral("The file you are attempting to load cannot be located. Maybe it has been deleted?");

struct PastedBanner {
    enum class Kind {
        Banner,   // `gif` holds the banner
        TooLarge, // wider than 468 or taller than 60; `size` says how large
        Missing,  // the listed ".gif" file is gone
        Empty,    // no picture to take
    };
    Kind kind = Kind::Empty;
    std::string gif;
    QSize size;
};

PastedBanner TakePastedBanner(const QMimeData* clipboard);
// What the preview says instead of a banner that is too large.
QString BannerTooLargeText(QSize size);

} // namespace cl
