/*
 * Holds one table of the face's hot spot areas relative to the layout origin, and from it finds
 * the spot under a point, where a spot is drawn, and the test order. Tests run in table order and
 * the first match wins, skipping areas the conditions mark as absent.
 */
#include "browser/window/HotSpots.h"

#include "browser/window/FaceLayout.h"

#include <climits>

namespace cl {

namespace {

struct Area {
    HotSpot spot;
    HotSpotBounds bounds;
};

const std::vector<Area>& areas() {
    static const std::vector<Area> table = {
        {HotSpot::LogoStrip, {INT_MIN, INT_MAX, -33, 8}},
        {HotSpot::KindIndicator, {110, 130, 70, 90}},
        {HotSpot::PasswordIndicator, {133, 153, 70, 90}},
        {HotSpot::AttachmentsIndicator, {156, 176, 70, 90}},
        {HotSpot::ConnectionIndicator, {179, 199, 70, 90}},
        {HotSpot::RemoteChannelIndicator, {202, 222, 70, 90}},
        {HotSpot::Banner, {-169, 301, 97, 157}},
        {HotSpot::TickerLine, {-169, 310, 160, 188}},
        {HotSpot::TickerSwitch, {-181, -171, 162, 171}},
        {HotSpot::PasswordButton, {310, 334, 96, 115}},
        {HotSpot::AttachmentsButton, {310, 334, 116, 135}},
        {HotSpot::InformationButton, {310, 334, 136, 156}},
        {HotSpot::DescriptionButton, {-196, -176, 96, 112}},
        {HotSpot::CommentsButton, {-196, -176, 115, 135}},
        {HotSpot::LinkPageButton, {-196, -176, 136, 156}},
        {HotSpot::RemoteButton, {344, 374, 206, 256}},
        {HotSpot::Mp3Button, {345, 365, 188, 206}},
        {HotSpot::RespondButton, {240, 268, 15, 35}},
        {HotSpot::AutoSurfButton, {270, 298, 15, 35}},
        {HotSpot::BackButton, {300, 328, 15, 35}},
        {HotSpot::ForwardButton, {330, 358, 15, 35}},
        {HotSpot::JumpButton, {240, 268, 36, 45}},
        {HotSpot::EditorButton, {182, 228, 196, 216}},
    };
    return table;
}

bool exists(HotSpot spot, const HotSpotConditions& c) {
    switch (spot) {
    case HotSpot::LogoStrip:
        return c.logoShown;
    case HotSpot::TickerLine:
        return c.tickerShown;
    case HotSpot::Mp3Button:
        return c.mp3Available;
    default:
        return true;
    }
}

} // namespace

const std::vector<HotSpot>& AllHotSpots() {
    static const std::vector<HotSpot> spots = [] {
        std::vector<HotSpot> all;
        for (const Area& area : areas())
            all.push_back(area.spot);
        return all;
    }();
    return spots;
}

HotSpotBounds BoundsOf(HotSpot spot) {
    for (const Area& area : areas())
        if (area.spot == spot) return area.bounds;
    // A spot not in the table, such as None, gets empty bounds that no point can lie strictly
    // inside.
    return {0, 0, 0, 0};
}

HotSpot HotSpotAt(QPoint point, const HotSpotConditions& conditions) {
    const int x = point.x() - kLayoutOrigin.x();
    // Removing the origin and the logo offset makes the tests follow the face; e.g. the point
    // (346, 120) with no offset gives (120, 80), inside the kind indicator's 110–130 by 70–90.
    const int y = point.y() - (kLayoutOrigin.y() + conditions.logoOffset);
    for (const Area& area : areas()) {
        const HotSpotBounds& b = area.bounds;
        if (x > b.left && x < b.right && y > b.top && y < b.bottom && exists(area.spot, conditions))
            return area.spot;
    }
    return HotSpot::None;
}

QRect HotSpotRect(HotSpot spot, int logoOffset) {
    const HotSpotBounds b = BoundsOf(spot);
    const int left = b.left == INT_MIN ? 0 : kLayoutOrigin.x() + b.left;
    const int right = b.right == INT_MAX ? face::kWidth : kLayoutOrigin.x() + b.right;
    const int top = kLayoutOrigin.y() + logoOffset + b.top;
    // The rectangle spans from bound to bound; e.g. the kind indicator with no offset gives (336,
    // 110, 20, 20).
    return {left, top, right - left, b.bottom - b.top};
}

QPoint HotSpotCentre(HotSpot spot, int logoOffset) {
    return HotSpotRect(spot, logoOffset).center();
}

} // namespace cl
