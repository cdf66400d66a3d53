/*
 * Draws the hub's whole face from one FaceState in a fixed back-to-front order: skin and logo,
 * title strip and site texts, then banner, indicators, buttons, ticker and info line, so later
 * parts cover earlier ones. Places come from the face layout and the hot spot table, each shifted
 * by the logo offset, so what is painted lines up with the areas HotSpotAt tests. A button under
 * the pointer shows Hot; otherwise it shows Available when something lies behind it and Empty when
 * not.
 */
#include "browser/window/FacePainter.h"

#include "browser/window/FaceLayout.h"
#include "browser/window/FacePictures.h"
#include "browser/window/SpriteSheet.h"
#include "browser/window/Ticker.h"

#include <QPainter>

namespace cl {

namespace {

const QColor kWell(0x10, 0x14, 0x1A);
const QColor kTickerText(0xFF, 0xC2, 0x3C);

struct ButtonSprite {
    HotSpot spot;
    Sprite sprite;
};

Look lookOf(const FaceState& s, HotSpot spot, bool hasContent) {
    if (s.hot == spot) return Look::Hot;
    return hasContent ? Look::Available : Look::Empty;
}

// Buttons not listed, such as Back, Forward, Jump, Editor, Remote and Auto Surf, always count as
// having content.
bool hasContent(const FaceFacts& f, HotSpot spot) {
    switch (spot) {
    case HotSpot::PasswordButton:
        return f.masterPassword && f.hasPasswords;
    case HotSpot::AttachmentsButton:
        return f.hasAttachments;
    case HotSpot::InformationButton:
        return !f.empty;
    case HotSpot::DescriptionButton:
        return f.hasDescription;
    case HotSpot::CommentsButton:
        return f.hasComments;
    case HotSpot::LinkPageButton:
        return f.hasLinkPage;
    case HotSpot::Mp3Button:
        return f.hasMp3Attachments;
    case HotSpot::TickerSwitch:
        return f.tickerShown;
    case HotSpot::RespondButton:
        return !f.empty;
    default:
        return true;
    }
}

void drawSprite(QPainter& p, Sprite sprite, Look look, const QRect& target) {
    p.drawImage(target, ButtonSprites(), spriteRect(sprite, look));
}

// Fills the rectangle and frames it one pixel outside, dark along the top and left and light along
// the bottom and right, so it looks sunk into the face.
void drawWell(QPainter& p, const QRect& r, const QColor& fill) {
    p.fillRect(r, fill);
    p.setPen(QColor(0, 0, 0, 150));
    p.drawLine(r.topLeft() - QPoint(1, 1), r.topRight() + QPoint(1, -1));
    p.drawLine(r.topLeft() - QPoint(1, 1), r.bottomLeft() + QPoint(-1, 1));
    p.setPen(QColor(255, 255, 255, 90));
    p.drawLine(r.bottomLeft() + QPoint(-1, 1), r.bottomRight() + QPoint(1, 1));
    p.drawLine(r.topRight() + QPoint(1, -1), r.bottomRight() + QPoint(1, 1));
}

// A translucent black copy one pixel down and right, then white on top, keeps the text readable
// over any skin.
void drawShadowedText(QPainter& p, const QRect& r, const QFont& font, const QString& text, int flags) {
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(r.translated(1, 1), flags, text);
    p.setPen(Qt::white);
    p.drawText(r, flags, text);
}

void paintBanner(QPainter& p, const FaceState& s) {
    // With no logo offset this is (58, 137, 468, 60), from 226 − 168 and 40 + 97, which lies
    // inside the Banner hot spot's bounds.
    const QRect place(kLayoutOrigin.x() - 168, kLayoutOrigin.y() + s.logoOffset + 97, 468, 60);
    drawWell(p, place, Qt::black);
    if (s.banner.isNull()) {
        // The empty state says why there is nothing, even with the ticker hidden.
        if (s.facts.empty) {
            p.setFont(SiteHostFont());
            p.setPen(QColor(0x9A, 0xA4, 0xB2));
            p.drawText(place, Qt::AlignCenter, QString::fromLatin1(kEmptyCollectionTicker).trimmed());
        }
        return;
    }
    QImage picture = s.banner;
    // Only a larger picture is scaled, down and keeping its shape; a smaller one keeps its size
    // and is centred, e.g. a 400 × 40 frame lands 34 pixels from the left and 10 from the top.
    if (picture.width() > place.width() || picture.height() > place.height())
        picture = picture.scaled(place.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.save();
    p.setClipRect(place);
    p.drawImage(place.left() + (place.width() - picture.width()) / 2,
                place.top() + (place.height() - picture.height()) / 2, picture);
    p.restore();
}

void paintIndicators(QPainter& p, const FaceState& s) {
    const FaceFacts& f = s.facts;
    // Kind "1" shows the mail sprite, "2" the MP3 sprite, and any other value the www sprite.
    const Sprite kind = f.kind == QLatin1String("1")   ? Sprite::KindMail
                        : f.kind == QLatin1String("2") ? Sprite::KindMp3
                                                       : Sprite::KindWww;
    // Without a master password the indicator shows inactive, whatever passwords exist.
    const Sprite password = !f.masterPassword ? Sprite::PasswordInactive
                            : f.hasPasswords  ? Sprite::PasswordDefined
                                              : Sprite::PasswordNone;
    const ButtonSprite indicators[] = {
        {HotSpot::KindIndicator, kind},
        {HotSpot::PasswordIndicator, password},
        {HotSpot::AttachmentsIndicator,
         f.hasAttachments ? Sprite::AttachmentsPresent : Sprite::AttachmentsAbsent},
        {HotSpot::ConnectionIndicator, f.connected ? Sprite::Connected : Sprite::NotConnected},
        {HotSpot::RemoteChannelIndicator, Sprite::RemoteChannel},
    };
    for (const auto& [spot, sprite] : indicators)
        drawSprite(p, sprite, Look::Available, HotSpotRect(spot, s.logoOffset));
    QFont digit(QStringLiteral("Arial"), 8);
    digit.setBold(true);
    p.setFont(digit);
    p.setPen(QColor(0x20, 0x14, 0x00));
    // The channel number is drawn over the remote channel sprite, centred in the same rectangle.
    p.drawText(HotSpotRect(HotSpot::RemoteChannelIndicator, s.logoOffset), Qt::AlignCenter,
               QString::number(f.remoteChannel));
}

void paintButtons(QPainter& p, const FaceState& s) {
    const FaceFacts& f = s.facts;
    std::vector<ButtonSprite> buttons = {
        {HotSpot::PasswordButton, Sprite::PasswordButton},
        {HotSpot::AttachmentsButton, Sprite::AttachmentsButton},
        {HotSpot::InformationButton, Sprite::InformationButton},
        {HotSpot::DescriptionButton, Sprite::DescriptionButton},
        {HotSpot::CommentsButton, Sprite::CommentsButton},
        {HotSpot::LinkPageButton, Sprite::LinkPageButton},
        {HotSpot::RemoteButton, Sprite::RemoteButton},
        {HotSpot::TickerSwitch, Sprite::TickerSwitch},
        {HotSpot::RespondButton, Sprite::RespondButton},
        {HotSpot::AutoSurfButton, f.autoSurfOn ? Sprite::AutoSurfStop : Sprite::AutoSurfPlay},
        {HotSpot::BackButton, Sprite::BackButton},
        {HotSpot::ForwardButton, Sprite::ForwardButton},
        {HotSpot::JumpButton, Sprite::JumpButton},
        {HotSpot::EditorButton, Sprite::EditorButton},
    };
    // Drawn only when the player is available, matching HotSpotAt, which ignores that area
    // otherwise.
    if (f.mp3Available) buttons.push_back({HotSpot::Mp3Button, Sprite::Mp3Button});
    for (const auto& [spot, sprite] : buttons) {
        QRect place = HotSpotRect(spot, s.logoOffset);
        // A pressed hot button is drawn one pixel down and right, so it seems pushed in.
        if (s.hot == spot && s.pressed) place.translate(1, 1);
        drawSprite(p, sprite, lookOf(s, spot, hasContent(f, spot)), place);
        if (s.highlighted == spot) {
            p.setPen(QPen(QColor(0xE0, 0x10, 0x10), 2));
            p.setBrush(QColor(0xE0, 0x10, 0x10, 70));
            p.drawRoundedRect(QRectF(place).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
    }
}

void paintTicker(QPainter& p, const FaceState& s) {
    const QRect strip = HotSpotRect(HotSpot::TickerLine, s.logoOffset).adjusted(1, 2, -1, -2);
    drawWell(p, strip, s.facts.tickerShown ? kWell : QColor(0x30, 0x37, 0x42));
    // A hidden ticker still shows its darker well, but nothing is written into it, nor into a
    // shown one without text.
    if (!s.facts.tickerShown || s.tickerText.isEmpty()) return;
    p.save();
    p.setClipRect(strip.adjusted(2, 0, -2, 0));
    p.setFont(TickerFont());
    p.setPen(kTickerText);
    // At least 1, so the tiling loop below always advances even if the text measures zero wide.
    const int width = std::max(1, p.fontMetrics().horizontalAdvance(s.tickerText));
    const QRect line = strip.adjusted(4, 0, 0, 0);
    if (!s.tickerRuns) {
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, s.tickerText);
    } else {
        // Copies are laid end to end from the scroll offset until the strip is filled; e.g. with
        // text 300 wide and offset 50, copies start at line.left − 50, line.left + 250 and so on,
        // so the ticker seems endless as the offset grows.
        for (int x = line.left() - s.tickerOffset; x < strip.right(); x += width)
            p.drawText(QRect(x, line.top(), width + 1, line.height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, s.tickerText);
    }
    p.restore();
}

} // namespace

QFont TitleFont() {
    return QFont(QStringLiteral("Arial"), 16);
}
QFont SiteNameFont() {
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    return font;
}
QFont SiteHostFont() {
    return QFont(QStringLiteral("Arial"), 9);
}
QFont TickerFont() {
    QFont font(QStringLiteral("Arial"), 11);
    font.setBold(true);
    return font;
}

void PaintFace(QPainter& p, const FaceState& s) {
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A null skin leaves the area unpainted; the logo strip covers the top only while it is shown.
    if (!s.skin.isNull()) p.drawImage(0, 0, s.skin);
    if (s.facts.logoShown) p.drawImage(0, 0, LogoStrip());

    const QRect title = face::at(face::kTitleStrip, s.logoOffset);
    p.fillRect(title, QColor(0x0C, 0x18, 0x2C, 150));
    drawShadowedText(p, title.adjusted(8, 0, -4, 0), TitleFont(), s.title,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    drawShadowedText(p, face::at(face::kSiteName, s.logoOffset), SiteNameFont(), s.siteName,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    drawShadowedText(p, face::at(face::kSiteHost, s.logoOffset), SiteHostFont(), s.siteHost,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);

    paintBanner(p, s);
    paintIndicators(p, s);
    paintButtons(p, s);
    paintTicker(p, s);

    const QRect info = face::at(face::kInfoLine, s.logoOffset);
    drawWell(p, info, Qt::white);
    // The info line picture is placed at the well's top-left corner without scaling.
    p.drawImage(info.topLeft(), s.infoLine);
}

} // namespace cl
