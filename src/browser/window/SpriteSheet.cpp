#include "browser/window/SpriteSheet.h"

#include <array>

namespace cl {

namespace {

constexpr int kGap = 2;
constexpr int kLooks = 3;

constexpr std::array<QSize, static_cast<int>(Sprite::Count)> kSizes = {{
    {24, 19},                     // password button
    {24, 19},                     // attachments button
    {24, 20},                     // information button
    {20, 16},                     // description button
    {20, 20},                     // comments button
    {20, 20},                     // link page button
    {30, 50},                     // remote button
    {20, 18},                     // MP3 button
    {10, 9},                      // ticker switch
    {28, 20},                     // respond
    {28, 20},                     // Auto Surf play
    {28, 20},                     // Auto Surf stop
    {28, 20},                     // back
    {28, 20},                     // forward
    {28, 9},                      // jump
    {46, 20},                     // editor
    {20, 20}, {20, 20}, {20, 20}, // kinds
    {20, 20}, {20, 20}, {20, 20}, // password states
    {20, 20}, {20, 20},           // attachments
    {20, 20}, {20, 20},           // connection
    {20, 20},                     // remote channel
}};

// The sprites flow from left to right in rows, each sprite's three looks side by side.
std::array<QPoint, static_cast<int>(Sprite::Count)> layOut() {
    std::array<QPoint, static_cast<int>(Sprite::Count)> origins{};
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i = 0; i < kSizes.size(); ++i) {
        const int width = kLooks * (kSizes[i].width() + kGap);
        if (x + width > kSpriteSheetSize.width()) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        origins[i] = {x, y};
        x += width;
        rowHeight = std::max(rowHeight, kSizes[i].height());
    }
    return origins;
}

} // namespace

QSize spriteSize(Sprite sprite) {
    return kSizes[static_cast<size_t>(sprite)];
}

QRect spriteRect(Sprite sprite, Look look) {
    static const auto origins = layOut();
    const QSize size = spriteSize(sprite);
    const QPoint origin = origins[static_cast<size_t>(sprite)];
    return {origin.x() + static_cast<int>(look) * (size.width() + kGap), origin.y(), size.width(),
            size.height()};
}

} // namespace cl
