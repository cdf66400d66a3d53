/*
 * Builds the menu item list from the attachment index. Any cardlinker with attachments gets "Play
 * Whole Album", separators and "Loop", even one with no MP3 among them.
 */
#include "Mp3MenuItems.h"

#include "Mp3Player.h"

namespace cl {

std::vector<Mp3MenuItem> PlayMp3MenuItems(const AttachmentIndex& index, const QString& playingMp3,
                                          bool loop) {
    using Kind = Mp3MenuItem::Kind;
    std::vector<Mp3MenuItem> items;
    if (index.empty()) return items;
    items.push_back({Kind::WholeAlbum, kPlayWholeAlbum});
    items.push_back({Kind::Separator, {}});
    // `place` counts only the rows `Mp3Rows` returns, so it matches the index `PlayMenuTrack`
    // looks up.
    size_t place = 0;
    for (size_t row : Mp3Rows(index)) {
        const QString name = QString::fromStdString(index.entry(row).name);
        items.push_back({Kind::Track, name, name == playingMp3, place++});
    }
    items.push_back({Kind::Separator, {}});
    items.push_back({Kind::Loop, kLoop, loop});
    return items;
}

} // namespace cl
