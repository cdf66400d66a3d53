/*
 * Fits a palette of at most maxColours colours by median cut. FittedPalette counts the pixels of
 * each distinct RGB colour and puts all those colours in one box. It then repeatedly splits the
 * box with the widest spread on one channel, at that box's pixel median. longestChannel picks the
 * channel to split, and colourOf turns each final box into one palette entry.
 */
#include "FittedPalette.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace cl {

namespace {

// One colour of the picture and how many pixels have it.
struct Bucket {
    std::array<int, 3> key{};
    qint64 count = 0;
};

using Box = std::vector<Bucket>;

// Returns the channel (0 red, 1 green, 2 blue) with the largest spread and stores that spread in
// range. Ties go to the lower channel; a one-colour box gives range 0 and channel 0.
int longestChannel(const Box& box, int* range) {
    int best = 0;
    *range = -1;
    for (int c = 0; c < 3; ++c) {
        const auto [low, high] =
            std::minmax_element(box.begin(), box.end(), [c](const Bucket& a, const Bucket& b) {
                return a.key[size_t(c)] < b.key[size_t(c)];
            });
        const int span = high->key[size_t(c)] - low->key[size_t(c)];
        if (span > *range) {
            *range = span;
            best = c;
        }
    }
    return best;
}

// The mean colour, or the colour of most of the pixels when one has them: a background or a text
// colour is then kept exactly.
QRgb colourOf(const Box& box) {
    std::array<qint64, 3> sum{};
    qint64 count = 0;
    const Bucket* most = &box.front();
    for (const Bucket& b : box) {
        for (size_t c = 0; c < 3; ++c)
            sum[c] += b.key[c] * b.count;
        count += b.count;
        if (b.count > most->count) most = &b;
    }
    // The majority colour wins: a box with 60 white pixels and 40 of other colours yields exact
    // white. Otherwise the result is the count-weighted mean, truncated.
    if (2 * most->count >= count) return qRgb(most->key[0], most->key[1], most->key[2]);
    return qRgb(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
}

} // namespace

QList<QRgb> FittedPalette(const QImage& picture, int maxColours) {
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<int, Bucket> buckets;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Keyed by the 24 RGB bits; the alpha byte is masked off.
            Bucket& bucket = buckets[int(line[x] & 0xffffff)];
            bucket.key = {qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
            ++bucket.count;
        }
    }
    std::vector<Box> boxes(1);
    for (auto& [key, bucket] : buckets)
        boxes.front().push_back(bucket);
    if (boxes.front().empty()) return {};
    // Stops at maxColours boxes; a maxColours of 1 or less leaves one box and one colour.
    while (int(boxes.size()) < maxColours) {
        // Cut the box whose colours lie furthest apart, at the median of its pixels.
        size_t widest = 0;
        int widestRange = 0, channel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int range = 0;
            const int c = boxes[i].size() > 1 ? longestChannel(boxes[i], &range) : 0;
            if (range > widestRange) {
                widest = i;
                widestRange = range;
                channel = c;
            }
        }
        // No box has two distinct colours left, so no further cut is possible.
        if (widestRange == 0) break;
        Box& box = boxes[widest];
        std::sort(box.begin(), box.end(), [channel](const Bucket& a, const Bucket& b) {
            return a.key[size_t(channel)] < b.key[size_t(channel)];
        });
        qint64 total = 0;
        for (const Bucket& b : box)
            total += b.count;
        qint64 seen = 0;
        size_t cut = 0;
        // Takes buckets while they stay within half the pixels. Counts 1,1,1,5 (total 8) give a
        // cut of 3, so the 5-pixel colour stands alone. Counts 5,1,1,1 give a cut of 0, which is
        // raised to 1 below, so both halves stay non-empty.
        while (cut < box.size() - 1 && seen + box[cut].count <= total / 2)
            seen += box[cut++].count;
        cut = std::max<size_t>(cut, 1);
        Box upper(box.begin() + std::ptrdiff_t(cut), box.end());
        box.erase(box.begin() + std::ptrdiff_t(cut), box.end());
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> palette;
    for (const Box& box : boxes)
        palette.append(colourOf(box));
    return palette;
}

} // namespace cl
