#pragma once
// Where a preview window appears: its stored place in "Windows.ini", the defaults of a folder
// that has none, and the height that keeps it on the screen.

#include "core/WindowsIni.h"

#include <QSize>

namespace cl {

inline constexpr int kDefaultPreviewHeight = 346;
inline constexpr int kSmallestStoredHeight = 100; // this or less counts as not stored
inline constexpr int kScreenBottomGap = 50;
inline constexpr int kPlacementJitter = 100; // random offsets 0..99 spread new windows

// A stored coordinate of 0 means the middle of the screen plus the given random offset (0..99).
PreviewGeometry FirstShowPlacement(const PreviewGeometry& stored, QSize screen, int randomX, int randomY);

// A window reaching below the screen is made shorter.
int HeightOnScreen(int top, int height, int screenHeight);

} // namespace cl
