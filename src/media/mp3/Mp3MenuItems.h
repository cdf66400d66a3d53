#pragma once
// The "Play MP3" menu of a cardlinker, built each time it opens: "Play Whole Album", a separator,
// one item per MP3 attachment (checked while it plays), a separator and "Loop". Empty for a
// cardlinker without attachments.

#include "document/AttachmentContainer.h"

#include <QString>

#include <vector>

namespace cl {

inline const QString kPlayWholeAlbum = QStringLiteral("Play Whole Album");
inline const QString kLoop = QStringLiteral("Loop");

struct Mp3MenuItem {
    enum class Kind { WholeAlbum, Separator, Track, Loop };
    Kind kind;
    QString caption;
    bool checked = false;
    size_t place = 0; // a track's place among the MP3 attachments
};

std::vector<Mp3MenuItem> PlayMp3MenuItems(const AttachmentIndex& index, const QString& playingMp3, bool loop);

} // namespace cl
