#pragma once
// The active areas of the hub's face. They are measured from the layout origin (226, 40), moved up
// by the logo offset while the logo strip is hidden, and their bounds are exclusive.

#include <QPoint>
#include <QRect>

#include <vector>

namespace cl {

enum class HotSpot {
    None,
    LogoStrip,
    KindIndicator,
    PasswordIndicator,
    AttachmentsIndicator,
    ConnectionIndicator,
    RemoteChannelIndicator,
    Banner,
    TickerLine,
    TickerSwitch,
    PasswordButton,
    AttachmentsButton,
    InformationButton,
    DescriptionButton,
    CommentsButton,
    LinkPageButton,
    RemoteButton,
    Mp3Button,
    // The navigation buttons at the top right and the mode button.
    RespondButton,
    AutoSurfButton,
    BackButton,
    ForwardButton,
    JumpButton,
    EditorButton,
};

inline constexpr QPoint kLayoutOrigin{226, 40};

// Bounds relative to the layout origin; a point is inside when strictly between them.
struct HotSpotBounds {
    int left, right, top, bottom;
};

// The areas that exist right now: the logo strip only with the logo shown, the ticker line only
// while the ticker shows, the MP3 button only when the MP3 player is installed.
struct HotSpotConditions {
    bool logoShown = true;
    bool tickerShown = false;
    bool mp3Available = false;
    int logoOffset = 0;
};

// Every area, in the order in which they are tested.
const std::vector<HotSpot>& AllHotSpots();
HotSpotBounds BoundsOf(HotSpot spot);

// The buttons of the face, as opposed to the indicators, the banner and the ticker.
inline bool IsButton(HotSpot spot) { return spot >= HotSpot::PasswordButton; }

// The area under a point of the window's client area.
HotSpot HotSpotAt(QPoint point, const HotSpotConditions& conditions);
// Where an area lies in the client area (its drawing place).
QRect HotSpotRect(HotSpot spot, int logoOffset);
// A point well inside an area, in client coordinates.
QPoint HotSpotCentre(HotSpot spot, int logoOffset);

} // namespace cl
