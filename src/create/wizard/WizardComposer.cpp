/*
 * Holds the banner being composed and every edit made to it. The wizard window calls start() once
 * per opening, then sets texts, background, size, frame, picture and selection through the
 * setters, and most of them end in changed(). The layout's background image, the placed picture,
 * the frame and the two texts are drawn together by RenderBanner. preview() caches that drawing
 * for the view, and finish() draws it afresh and encodes it as GIF. Only one undo step is kept,
 * and a flag stops the same colour clash from being reported twice.
 */
#include "create/wizard/WizardComposer.h"

#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "create/wizard/BannerStyle.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace cl {

namespace {

constexpr int kCaptureTextSize = 80;

// round(100 * part / whole), halves to the even neighbour, in whole numbers.
int percentage(int part, int whole) {
    const int quotient = 100 * part / whole;
    const int remainder = 100 * part % whole;
    if (2 * remainder > whole || (2 * remainder == whole && quotient % 2 == 1)) return quotient + 1;
    return quotient;
}

// The image is RGB32, so it has no alpha, which matches the format used for every background and
// picture below.
QImage filled(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Empty settings texts fall back to the fixed wording, so a fresh banner never starts with blank
// texts.
QString orDefault(const std::string& value, const char* fallback) {
    return value.empty() ? QString::fromLatin1(fallback) : QString::fromStdString(value);
}

} // namespace

// Example: a 600x100 picture in a 468x60 banner is too wide and too tall, so byWidth is 78 and
// byHeight is 60. The smaller one, 60, gives 360x60. A 600x50 picture is only too wide, so it
// becomes 468 by 78*50/100 = 39. The percentages are whole numbers, so the side that is not pinned
// to the banner can come out a little short.
QSize ResizedToFit(QSize picture, QSize banner) {
    const bool tooWide = picture.width() > banner.width();
    const bool tooTall = picture.height() > banner.height();
    if (!tooWide && !tooTall) return picture;
    const int byWidth = percentage(banner.width(), picture.width());
    const int byHeight = percentage(banner.height(), picture.height());
    if (tooTall && !tooWide) return {byHeight * picture.width() / 100, banner.height()};
    if (tooWide && !tooTall) return {banner.width(), byWidth * picture.height() / 100};
    const int p = std::min(byWidth, byHeight);
    return {std::max(1, p * picture.width() / 100), std::max(1, p * picture.height() / 100)};
}

// The four samples sit one pixel inside each corner, which skips a one-pixel border. The top-right
// sample is used only when the left pair differ and the right pair match; otherwise the top-left
// one is used. Pictures under 2x2 give their first pixel, and a null picture gives an invalid
// colour.
QColor SmartBackgroundColour(const QImage& picture) {
    if (picture.width() < 2 || picture.height() < 2)
        return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    const QRgb a = picture.pixel(1, 1), b = picture.pixel(right, 1);
    const QRgb c = picture.pixel(1, bottom), d = picture.pixel(right, bottom);
    return QColor::fromRgb(a != c && b == d ? b : a);
}

WizardComposer::WizardComposer(Settings& settings, UserDialogs& dialogs)
    : settings_(settings), dialogs_(dialogs) {
}

// Every piece of state is reset here, including undo, the pipette, the first-capture flag and the
// warning flag. The background colour must be read before rebuildSolid(), because rebuildSolid()
// fills with it. An existing banner's size is capped at kFullBannerSize, but its image is kept
// whole. bannerSizedBackground() or copySelection() later stretch it to the layout size.
void WizardComposer::start(const WizardStart& start) {
    mode_ = start.mode;
    layout_ = BannerLayout{};
    selection_ = {};
    undo_.reset();
    pipette_ = Pipette::None;
    captured_ = false;
    warned_ = false;
    layout_.backgroundColour = ColorFromSetting(settings_.BackgroundColor);
    editColour_ = layout_.backgroundColour;
    if (mode_ == WizardMode::EditExisting && !start.picture.isNull()) {
        layout_.size = start.picture.size().boundedTo(kFullBannerSize);
        layout_.backgroundKind = BackgroundKind::EditCardlinker;
        layout_.background = start.picture.convertToFormat(QImage::Format_RGB32);
    } else {
        rebuildSolid();
    }
    applyStartTexts(start);
    changed();
}

// When editing an existing banner, the texts stay as BannerLayout's defaults. A capture takes only
// the title and address from TitledBannerLayout. Otherwise everything comes from the settings,
// with the font sizes multiplied by kWorkScale.
void WizardComposer::applyStartTexts(const WizardStart& start) {
    if (mode_ == WizardMode::EditExisting) return;
    if (mode_ == WizardMode::CaptureFromBrowser) {
        // The same texts and fonts as a banner made from a page title anywhere else.
        const BannerLayout titled = TitledBannerLayout(start.title, start.address, settings_);
        layout_.title = titled.title;
        layout_.address = titled.address;
        return;
    }
    const Settings& s = settings_;
    layout_.title.text = orDefault(s.HeadlineText, "Cardlinker headline");
    layout_.title.used = s.useHeadline == kYes;
    layout_.title.fontName = QString::fromStdString(s.HeadlineFont);
    layout_.title.colour = ColorFromSetting(s.HeadlineColor);
    layout_.title.style = s.HeadlineStyle;
    layout_.title.size = s.HeadlineSize * kWorkScale;
    layout_.address.text = orDefault(s.TextText, "Cardlinker text");
    layout_.address.used = s.useText == kYes;
    layout_.address.fontName = QString::fromStdString(s.TextFont);
    layout_.address.colour = ColorFromSetting(s.TextColor);
    layout_.address.style = s.TextStyle;
    layout_.address.size = s.TextSize * kWorkScale;
}

void WizardComposer::setText(TextRole role, const LayoutText& value) {
    LayoutText& current = text(role);
    // Changing the colour or whether a text is used can create a new clash with the background, so
    // the warning is armed again.
    if (current.colour != value.colour || current.used != value.used) coloursChanged();
    current = value;
    changed();
}

void WizardComposer::coloursChanged() {
    // Clearing this lets colourWarningDue() report a clash again after any colour-related change.
    warned_ = false;
}

void WizardComposer::rebuildSolid() {
    layout_.background = filled(layout_.size, layout_.backgroundColour);
}

void WizardComposer::setBackgroundColour(const QColor& colour) {
    layout_.backgroundColour = colour;
    useSolidBackground();
}

void WizardComposer::useSolidBackground() {
    layout_.backgroundKind = BackgroundKind::Color;
    rebuildSolid();
    coloursChanged();
    changed();
}

// The theme is kept at its own size, not the banner's. If it cannot be read as a GIF, the kind and
// path are still switched, the background becomes white at the banner size, and the call returns
// false.
bool WizardComposer::useTheme(const QString& path) {
    QImageReader reader(path, "gif");
    const QImage theme = reader.read();
    layout_.backgroundKind = BackgroundKind::Theme;
    layout_.theme = path;
    layout_.background =
        theme.isNull() ? filled(layout_.size, Qt::white) : theme.convertToFormat(QImage::Format_RGB32);
    coloursChanged();
    changed();
    return !theme.isNull();
}

bool WizardComposer::choosePreset(QSize size) {
    // While solidBackground() holds, the user must confirm. Any answer but Yes leaves the size
    // untouched and returns false. An accepted size is capped at kFullBannerSize and raised to at
    // least 1x1.
    if (solidBackground() && dialogs_.ask(wizard_message::SizeErasesBackground, {answer::Yes, answer::No},
                                          Alignment::Center) != answer::Yes)
        return false;
    layout_.size = size.boundedTo(kFullBannerSize).expandedTo(QSize(1, 1));
    centreItems();
    return true;
}

void WizardComposer::setWidth(int width) {
    // Values out of range are dropped silently, with no change notification.
    if (width < 1 || width > kFullBannerSize.width()) return;
    layout_.size.setWidth(width);
    centreItems();
}

void WizardComposer::setHeight(int height) {
    if (height < 1 || height > kFullBannerSize.height()) return;
    layout_.size.setHeight(height);
    centreItems();
}

// Unsetting the positions lets every item fall back to its default placement at the new size. A
// solid background is refilled at the new size, and the selection is clipped so it never reaches
// past the banner.
void WizardComposer::centreItems() {
    layout_.title.position.reset();
    layout_.address.position.reset();
    if (layout_.picture) layout_.picture->position.reset();
    if (solidBackground()) rebuildSolid();
    selection_ = selection_.intersected(QRect(QPoint(0, 0), layout_.size));
    changed();
}

void WizardComposer::placePicture(const QImage& picture) {
    if (picture.isNull()) return;
    QSize size = picture.size();
    // Only an oversized picture triggers the question. Answering No places it at full size. The
    // original pixels are kept, and the chosen display size is stored beside them.
    if ((size.width() > layout_.size.width() || size.height() > layout_.size.height()) &&
        dialogs_.ask(wizard_message::PictureTooBig, {answer::Yes, answer::No}, Alignment::Center) ==
            answer::Yes)
        size = ResizedToFit(size, layout_.size);
    layout_.picture = PlacedPicture{picture.convertToFormat(QImage::Format_RGB32), size, {}};
    changed();
}

void WizardComposer::placeCapture(const QImage& picture) {
    if (picture.isNull()) return;
    // The smart colour is applied only on the first capture since start(). setBackgroundColour()
    // also switches the background to a solid fill before the picture is placed.
    if (settings_.useSmartBackground == kYes && !captured_)
        setBackgroundColour(SmartBackgroundColour(picture));
    captured_ = true;
    placePicture(picture);
}

void WizardComposer::removePicture() {
    layout_.picture.reset();
    changed();
}

void WizardComposer::setFrame(const FrameChoice& frame) {
    if (layout_.frame.colour != frame.colour) coloursChanged();
    layout_.frame = frame;
    // The frame width is clamped to 1–4; for example, 0 becomes 1 and 9 becomes 4.
    layout_.frame.width = std::clamp(frame.width, 1, 4);
    changed();
}

void WizardComposer::select(QPoint from, QPoint to) {
    const QPoint topLeft(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
    const QPoint bottomRight(std::max(from.x(), to.x()), std::max(from.y(), to.y()));
    // QRect(topLeft, bottomRight) includes both corner pixels. Dragging from (5,5) to (2,3) gives
    // x 2, y 3, width 4, height 3, which is then clipped to the banner.
    selection_ = QRect(topLeft, bottomRight).intersected(QRect(QPoint(0, 0), layout_.size));
}

void WizardComposer::selectAll() {
    selection_ = QRect(QPoint(0, 0), layout_.size);
}

void WizardComposer::bannerSizedBackground() {
    // The background is stretched without keeping its aspect ratio, so selection coordinates map
    // one-to-one onto banner pixels.
    if (layout_.background.size() != layout_.size)
        layout_.background =
            layout_.background.scaled(layout_.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage WizardComposer::copySelection() const {
    // An empty selection gives a null image. Because this method is const, it scales a copy
    // instead of the stored background.
    if (selection_.isEmpty()) return {};
    const QImage background = layout_.background.size() == layout_.size
                                  ? layout_.background
                                  : layout_.background.scaled(layout_.size);
    return background.copy(selection_);
}

void WizardComposer::deleteSelection() {
    if (selection_.isEmpty()) return;
    // The background is sized first so the fill lands where the selection was drawn. The undo step
    // is taken before painting, so undo brings back the erased pixels. The fill uses editColour_,
    // which the Edit pipette sets.
    bannerSizedBackground();
    keepForUndo();
    QPainter painter(&layout_.background);
    painter.fillRect(selection_, editColour_);
    painter.end();
    changed();
}

void WizardComposer::keepForUndo() {
    // This overwrites any earlier snapshot, so only the most recent change can be undone.
    undo_ = UndoState{layout_.background, layout_.picture, layout_.frame, layout_.title, layout_.address};
}

bool WizardComposer::canRender() const {
    // A text counts only if it is switched on and has text; a frame counts when its style is
    // anything but None.
    auto used = [](const LayoutText& t) { return t.used && !t.text.isEmpty(); };
    return used(layout_.title) || used(layout_.address) || layout_.picture ||
           layout_.frame.style != FrameStyle::None;
}

// The rendered banner becomes the new background. The picture, frame and texts are then cleared so
// they are not drawn a second time; undo() restores them from the snapshot.
void WizardComposer::render() {
    keepForUndo();
    layout_.background = RenderBanner(layout_);
    layout_.picture.reset();
    layout_.frame.style = FrameStyle::None;
    layout_.title.used = false;
    layout_.address.used = false;
    changed();
}

void WizardComposer::undo() {
    // After one undo the snapshot is cleared, so a second call does nothing.
    if (!undo_) return;
    layout_.background = undo_->background;
    layout_.picture = undo_->picture;
    layout_.frame = undo_->frame;
    layout_.title = undo_->title;
    layout_.address = undo_->address;
    undo_.reset();
    changed();
}

LayoutItem WizardComposer::itemAt(QPoint work) const {
    // Later checks win, so where items overlap the address is chosen over the title, and the title
    // over the picture.
    LayoutItem found = LayoutItem::None;
    if (PictureArea(layout_).contains(work)) found = LayoutItem::Picture;
    if (TextArea(layout_, TextRole::Title).contains(work)) found = LayoutItem::Title;
    if (TextArea(layout_, TextRole::Address).contains(work)) found = LayoutItem::Address;
    return found;
}

QPoint WizardComposer::itemPosition(LayoutItem item) const {
    switch (item) {
    case LayoutItem::Picture:
        return PicturePosition(layout_);
    case LayoutItem::Title:
        return TextPosition(layout_, TextRole::Title);
    case LayoutItem::Address:
        return TextPosition(layout_, TextRole::Address);
    case LayoutItem::None:
        break;
    }
    return {};
}

void WizardComposer::moveItem(LayoutItem item, QPoint topLeft) {
    switch (item) {
    case LayoutItem::Picture:
        if (layout_.picture) layout_.picture->position = topLeft;
        break;
    case LayoutItem::Title:
        layout_.title.position = topLeft;
        break;
    case LayoutItem::Address:
        layout_.address.position = topLeft;
        break;
    case LayoutItem::None:
        return;
    }
    changed();
}

QString WizardComposer::statusAt(QPoint work) const {
    switch (itemAt(work)) {
    case LayoutItem::Picture:
        return wizard_message::DragPicture;
    case LayoutItem::Title:
        return wizard_message::DragTitle;
    case LayoutItem::Address:
        return wizard_message::DragAddress;
    case LayoutItem::None:
        break;
    }
    return wizard_message::DragSelection;
}

void WizardComposer::armPipette(Pipette pipette) {
    // Arming the pipette that is already armed turns it off again.
    pipette_ = pipette_ == pipette ? Pipette::None : pipette;
}

void WizardComposer::pick(QPoint bannerPixel) {
    // Colours are sampled from the rendered preview, so texts, frame and picture can be picked as
    // well as the background. A click outside the preview leaves the pipette armed; a successful
    // pick disarms it.
    const QImage& view = preview();
    if (pipette_ == Pipette::None || !view.rect().contains(bannerPixel)) return;
    const QColor colour = view.pixelColor(bannerPixel);
    switch (pipette_) {
    case Pipette::Background:
        setBackgroundColour(colour);
        break;
    case Pipette::Edit:
        editColour_ = colour;
        break;
    case Pipette::Title:
    case Pipette::Address: {
        const TextRole role = pipette_ == Pipette::Title ? TextRole::Title : TextRole::Address;
        LayoutText changedText = text(role);
        changedText.colour = colour;
        setText(role, changedText);
        break;
    }
    case Pipette::Frame: {
        FrameChoice frame = layout_.frame;
        frame.colour = colour;
        setFrame(frame);
        break;
    }
    case Pipette::None:
        break;
    }
    pipette_ = Pipette::None;
}

bool WizardComposer::colourWarningDue() {
    if (warned_ || !solidBackground()) return false;
    auto clashes = [this](const LayoutText& t) {
        // QColor::rgb() is always opaque, so a clash compares only red, green and blue. Once it
        // returns true, it stays quiet until coloursChanged() runs.
        return t.used && t.colour.rgb() == layout_.backgroundColour.rgb();
    };
    if (!clashes(layout_.title) && !clashes(layout_.address)) return false;
    warned_ = true;
    return true;
}

const QImage& WizardComposer::preview() const {
    // The banner is rendered only when previewValid_ is false. The result is then reused until
    // that flag is cleared again.
    if (!previewValid_) {
        preview_ = RenderBanner(layout_);
        previewValid_ = true;
    }
    return preview_;
}

std::string WizardComposer::finish() {
    // The banner is rendered afresh from the layout rather than taken from the cached preview.
    return EncodeBannerGif(RenderBanner(layout_));
}

} // namespace cl
