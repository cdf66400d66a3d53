#pragma once
// The pictures on the player buttons, drawn by the program.

#include <QIcon>

namespace cl {

enum class PlayerIcon { Play, Pause, Stop, Next };

QIcon playerIcon(PlayerIcon kind);

} // namespace cl
