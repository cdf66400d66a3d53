// Draws the skins that come with the program: for each, the hub's picture "NAME.jpg" and the remote
// control's "NAME-remote.jpg", written into the folder named on the command line.
//   cl_make_skins OUTDIR

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Both pictures of a skin come from the same drawing function, which reads only the size it is
// handed, so each pattern is laid out afresh for the 602×292 hub and the 161×339 remote rather
// than cut from one picture.
constexpr QSize kHubSize{602, 292};
constexpr QSize kRemoteSize{161, 339};

// A repeatable noise, so that every build draws the same pictures.
struct Noise {
    // Each call advances the state as a linear congruential step; quint32 arithmetic wraps, so the
    // step is taken modulo 2^32. The same seed therefore gives the same sequence on every run.
    quint32 state;
    // The result lies in [0, range). The low 8 bits are shifted away before the modulo because the
    // lowest bits of such a power-of-two generator repeat with short periods. For example,
    // next(14) returns 0..13.
    int next(int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<quint32>(range));
    }
};

// Steel tread plate: raised diagonal ridges in alternating directions over brushed grey.
void metalNonSlip(QPainter& p, const QSize& size) {
    // The gradient runs along the diagonal from the lighter grey at the top-left corner to the
    // darker grey at the bottom-right corner.
    QLinearGradient base(0, 0, size.width(), size.height());
    base.setColorAt(0, QColor(0xA7, 0xAD, 0xB5));
    base.setColorAt(1, QColor(0x6E, 0x75, 0x7F));
    p.fillRect(QRect(QPoint(0, 0), size), base);
    // A fixed seed makes the brushed streaks identical in every build. There is one streak per 60
    // pixels of area: 602*292/60 = 2929 on the hub and 161*339/60 = 909 on the remote, after
    // integer division.
    Noise noise{7};
    for (int i = 0; i < size.width() * size.height() / 60; ++i) {
        // The order of the next() calls (y, x, alpha, length) fixes the picture; reordering them,
        // or adding a call, moves every streak. The two declarators in one declaration are
        // initialised in order, y first.
        const int y = noise.next(size.height()), x = noise.next(size.width());
        // Each streak is a horizontal white line with alpha 8..21 and a length of 10..49 pixels,
        // so it reads as faint brushing rather than as a line.
        p.setPen(QColor(255, 255, 255, 8 + noise.next(14)));
        p.drawLine(x, y, x + 10 + noise.next(40), y);
    }
    // Antialiasing is switched on only after the streaks, so the one-pixel streaks stay crisp
    // while the ridges get smooth ends.
    p.setRenderHint(QPainter::Antialiasing);
    constexpr int step = 22;
    // Both loops run one step past the edge (while row*22 < height+22), so ridges that straddle
    // the border are still drawn. Odd rows are also pushed right by half a step (11 px), which
    // needs the extra column.
    for (int row = 0; row * step < size.height() + step; ++row)
        for (int col = 0; col * step < size.width() + step; ++col) {
            const QPointF c(col * step + (row % 2) * step / 2.0, row * step);
            // Neighbours alternate in a checkerboard of directions. With half = (6,-3), a ridge
            // runs from (c.x-6, c.y+3) to (c.x+6, c.y-3), which rises to the right on screen;
            // (6,3) falls.
            const bool rising = (row + col) % 2 == 0;
            const QPointF half = rising ? QPointF(6, -3) : QPointF(6, 3);
            // The darker, wider stroke is drawn first, offset by (1,1), as a shadow. The lighter
            // stroke then goes on top at the ridge's own place, and this order is what makes the
            // ridge look raised.
            p.setPen(QPen(QColor(0x3E, 0x44, 0x4C, 170), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c - half + QPointF(1, 1), c + half + QPointF(1, 1));
            p.setPen(QPen(QColor(0xDD, 0xE2, 0xE8, 200), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c - half, c + half);
        }
}

// Deep water seen through glass: a blue-green depth with light bands.
void oceanGlass(QPainter& p, const QSize& size) {
    // The depth gradient is vertical: light blue-green at the top, deep blue at the bottom.
    QLinearGradient depth(0, 0, 0, size.height());
    depth.setColorAt(0, QColor(0x3F, 0xA9, 0xD6));
    depth.setColorAt(1, QColor(0x0B, 0x3A, 0x66));
    p.fillRect(QRect(QPoint(0, 0), size), depth);
    p.setRenderHint(QPainter::Antialiasing);
    // Bands sit at height*band/12; on the hub, band 6 lies at y = 146. A band's path is stepped
    // every 6 px along x.
    for (int band = 0; band < 14; ++band) {
        QPainterPath wave;
        const double y0 = size.height() * band / 12.0;
        wave.moveTo(0, y0);
        // The line's offset is the sum of two sines, a 6 px swell and a 3 px ripple, so it strays
        // at most 9 px from y0. The band*37 phase shift keeps neighbouring bands from running in
        // parallel.
        for (int x = 0; x <= size.width(); x += 6)
            wave.lineTo(x, y0 + 6 * std::sin((x + band * 37) / 31.0) + 3 * std::sin(x / 11.0));
        // The alpha cycles 26, 38, 50 with band % 3, so every third band is brightest.
        p.setPen(QPen(QColor(255, 255, 255, 26 + (band % 3) * 12), 2));
        p.drawPath(wave);
    }
    // The glare is centred at 20% of the width and 10% of the height, with a radius of 60% of the
    // width. It fades from alpha 70 to fully transparent, and is laid over everything drawn before
    // it.
    QRadialGradient glare(size.width() * 0.2, size.height() * 0.1, size.width() * 0.6);
    glare.setColorAt(0, QColor(255, 255, 255, 70));
    glare.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(QPoint(0, 0), size), glare);
}

// Walnut: warm brown with dark, wavy grain lines.
void walnutGrain(QPainter& p, const QSize& size) {
    p.fillRect(QRect(QPoint(0, 0), size), QColor(0x6B, 0x44, 0x28));
    p.setRenderHint(QPainter::Antialiasing);
    // The walnut has its own fixed seed, so its grain does not depend on how much noise the other
    // skins use.
    Noise noise{42};
    // There is one grain line for every 3 px of height: 97 lines on the hub and 113 on the remote.
    // Each line's start is jittered by 0..2 px, and its phase of 0..99 shifts both sines together.
    for (int line = 0; line < size.height() / 3; ++line) {
        QPainterPath grain;
        const double y0 = line * 3.0 + noise.next(3);
        const double phase = noise.next(100);
        grain.moveTo(0, y0);
        for (int x = 0; x <= size.width(); x += 8)
            grain.lineTo(x, y0 + 4 * std::sin((x + phase) / 53.0) + 2 * std::sin((x + phase) / 17.0));
        // next(3) == 0 holds for roughly one line in three, which becomes a dark, thicker (1.6 px)
        // line. The other lines are light, translucent 1 px lines.
        const bool dark = noise.next(3) == 0;
        p.setPen(QPen(dark ? QColor(0x3B, 0x22, 0x12, 150) : QColor(0x9A, 0x6A, 0x42, 70), dark ? 1.6 : 1.0));
        p.drawPath(grain);
    }
}

// The remote's picture gets a bevel along its outline, so that it looks moulded.
void bevel(QPainter& p, const QSize& size) {
    // NoBrush makes the two rounded rectangles only stroke over the picture already drawn. The
    // light 3 px ring sits just inside the dark 2 px ring at the outer edge, so the outline looks
    // moulded.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 3));
    p.drawRoundedRect(QRectF(2.5, 2.5, size.width() - 5, size.height() - 5), 28, 28);
    p.setPen(QPen(QColor(0, 0, 0, 120), 2));
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 30, 30);
}

// Each picture gets its own painter inside a block, so the painter has ended before the image is
// saved. The remote alone also gets the bevel, drawn after the pattern so that it lies on top.
bool writeSkin(const QString& folder, const QString& name,
               const std::function<void(QPainter&, const QSize&)>& draw) {
    QImage hub(kHubSize, QImage::Format_RGB32);
    {
        QPainter p(&hub);
        draw(p, kHubSize);
    }
    QImage remote(kRemoteSize, QImage::Format_RGB32);
    {
        QPainter p(&remote);
        draw(p, kRemoteSize);
        bevel(p, kRemoteSize);
    }
    const QDir dir(folder);
    // Both files are written as JPEG at quality 90. The && means that, if the hub picture cannot
    // be saved, the remote picture is not attempted and false is returned.
    return hub.save(dir.filePath(name + QStringLiteral(".jpg")), "JPG", 90) &&
           remote.save(dir.filePath(name + QStringLiteral("-remote.jpg")), "JPG", 90);
}

} // namespace

int main(int argc, char** argv) {
    // The application object is constructed before the argument check. QGuiApplication takes argc
    // by reference and strips the options it recognises, so the count checked below excludes
    // those.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: cl_make_skins OUTDIR\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also creates missing parent folders and succeeds when the folder already exists. Exit
    // code 1 means the folder or a file could not be written; exit code 2 means a usage error.
    if (!QDir().mkpath(folder)) return 1;
    // The skins are written in this order, and the first one that fails stops the rest.
    const bool written = writeSkin(folder, QStringLiteral("Metal non-slip"), metalNonSlip) &&
                         writeSkin(folder, QStringLiteral("Ocean glass"), oceanGlass) &&
                         writeSkin(folder, QStringLiteral("Walnut grain"), walnutGrain);
    if (!written) std::fputs("cl_make_skins: cannot write the skins\n", stderr);
    return written ? 0 : 1;
}
