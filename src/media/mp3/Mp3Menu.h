#pragma once
// Fills a "Play MP3" menu (the browser window's MP3 button, the preview and editor menus) for one
// cardlinker and connects its items to the player.

#include <filesystem>

class QMenu;

namespace cl {

class Mp3Player;

void FillPlayMp3Menu(QMenu& menu, Mp3Player& player, const std::filesystem::path& cardlinker);

} // namespace cl
