#include "WizardFixture.h"

#include "core/Settings.h"
#include "create/wizard/BannerStyle.h"
#include "create/wizard/WizardComposer.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

using test::PlannedDialogs;

struct ResizeCase {
    QSize picture;
    QSize expected;
};

TEST(PictureResize, KeepsProportionsByAWholePercentage) {
    const ResizeCase cases[] = {
        {{1000, 100}, {470, 47}}, // 46.8 -> 47; the height would allow 60
        {{100, 120}, {50, 60}},   // only too tall: 50 %
        {{936, 30}, {468, 15}},   // only too wide: 50 %
        {{100, 160}, {38, 60}},   // 37.5 -> 38, the even neighbour
        {{100, 480}, {12, 60}},   // 12.5 -> 12, the even neighbour
        {{400, 50}, {400, 50}},   // fits: unchanged
    };
    for (const ResizeCase& c : cases)
        EXPECT_EQ(ResizedToFit(c.picture, {468, 60}), c.expected)
            << c.picture.width() << "x" << c.picture.height();
}

QImage corners(QRgb a, QRgb b, QRgb c, QRgb d) {
    QImage image(10, 8, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    image.setPixel(1, 1, a);
    image.setPixel(9, 1, b);
    image.setPixel(1, 7, c);
    image.setPixel(9, 7, d);
    return image;
}

TEST(SmartBackground, TakesTheCornerThatTheOthersAgreeOn) {
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    EXPECT_EQ(SmartBackgroundColour(corners(red, red, red, red)), QColor(red));
    EXPECT_EQ(SmartBackgroundColour(corners(red, blue, green, blue)), QColor(blue)); // a != c, b == d
    EXPECT_EQ(SmartBackgroundColour(corners(red, blue, red, blue)), QColor(red));    // a == c
    EXPECT_EQ(SmartBackgroundColour(corners(red, blue, green, green)), QColor(red)); // b != d
}

WizardStart startIn(WizardMode mode, const QString& title = {}, const QString& address = {}) {
    WizardStart start;
    start.mode = mode;
    start.title = title;
    start.address = address;
    return start;
}

class ComposerTest : public ::testing::Test {
protected:
    Settings settings;
    PlannedDialogs dialogs;
    WizardComposer composer{settings, dialogs};
};

TEST_F(ComposerTest, NewModeTakesTheTextDefaultsFromThePreferences) {
    settings.HeadlineText = "";
    settings.useHeadline = "Yes";
    settings.HeadlineSize = 20;
    settings.HeadlineColor = 0x00ff00;
    composer.start(startIn(WizardMode::New));
    EXPECT_EQ(composer.text(TextRole::Title).text, QStringLiteral("Cardlinker headline"));
    EXPECT_TRUE(composer.text(TextRole::Title).used);
    EXPECT_EQ(composer.text(TextRole::Title).size, 60);
    EXPECT_EQ(composer.text(TextRole::Title).colour, QColor(0, 255, 0));
    EXPECT_EQ(composer.text(TextRole::Address).text, QStringLiteral("Address text"));
    EXPECT_FALSE(composer.text(TextRole::Address).used);
    EXPECT_EQ(composer.layout().size, QSize(468, 60));
    EXPECT_EQ(composer.layout().background.pixel(0, 0), qRgb(255, 0, 0)); // BackgroundColor 255
}

TEST_F(ComposerTest, EditExistingStartsFromThePictureWithoutTexts) {
    QImage picture(300, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    WizardStart start = startIn(WizardMode::EditExisting);
    start.picture = picture;
    composer.start(start);
    EXPECT_EQ(composer.layout().size, QSize(300, 40));
    EXPECT_FALSE(composer.text(TextRole::Title).used);
    EXPECT_EQ(composer.preview().pixel(10, 10), qRgb(0, 0, 255));
}

TEST_F(ComposerTest, CaptureModeShowsThePageTitleAndAddressShrunk) {
    composer.start(startIn(WizardMode::CaptureFromBrowser,
                           QStringLiteral("A long page title for the capture"),
                           QStringLiteral("http://127.0.0.1:8080/some/page.html")));
    EXPECT_EQ(composer.text(TextRole::Title).text, QStringLiteral("A long page title for the capture"));
    EXPECT_TRUE(composer.text(TextRole::Address).used);
    EXPECT_LT(composer.text(TextRole::Title).size, 80 * 160 / 100);
}

TEST_F(ComposerTest, ALargePictureIsResizedOnlyWhenTheUserSaysYes) {
    composer.start(startIn(WizardMode::New));
    QImage big(1000, 100, QImage::Format_RGB32);
    big.fill(Qt::green);
    dialogs.plan({answer::Yes, answer::No});
    composer.placePicture(big);
    ASSERT_TRUE(composer.hasPicture());
    EXPECT_EQ(composer.layout().picture->size, QSize(470, 47));
    EXPECT_EQ(PictureArea(composer.layout()).topLeft(), QPoint((234 - 235) * 3, (30 - 23) * 3));
    composer.placePicture(big);
    EXPECT_EQ(composer.layout().picture->size, QSize(1000, 100));
    EXPECT_EQ(dialogs.asked, QStringList(2, wizard_message::PictureTooBig));
    QImage small(20, 20, QImage::Format_RGB32);
    composer.placePicture(small); // fits: no question
    EXPECT_EQ(dialogs.asked.size(), 2);
}

TEST_F(ComposerTest, APresetOnASolidBackgroundAsksFirst) {
    composer.start(startIn(WizardMode::New));
    dialogs.plan({answer::No, answer::Yes});
    EXPECT_FALSE(composer.choosePreset({300, 30}));
    EXPECT_EQ(composer.layout().size, QSize(468, 60));
    composer.moveItem(LayoutItem::Title, {5, 5});
    EXPECT_TRUE(composer.choosePreset({300, 30}));
    EXPECT_EQ(composer.layout().size, QSize(300, 30));
    EXPECT_FALSE(composer.text(TextRole::Title).position); // centred again
    EXPECT_EQ(composer.layout().background.size(), QSize(300, 30));
    composer.setWidth(469); // outside: ignored, no question
    composer.setHeight(0);
    composer.setWidth(100);
    EXPECT_EQ(composer.layout().size, QSize(100, 30));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(ComposerTest, ColourWarningComesOnceUntilAColourChanges) {
    settings.useHeadline = "Yes";
    settings.HeadlineColor = settings.BackgroundColor;
    composer.start(startIn(WizardMode::New));
    EXPECT_TRUE(composer.colourWarningDue());
    EXPECT_FALSE(composer.colourWarningDue());
    LayoutText title = composer.text(TextRole::Title);
    title.colour = Qt::black;
    composer.setText(TextRole::Title, title);
    EXPECT_FALSE(composer.colourWarningDue());
    composer.setBackgroundColour(Qt::black);
    EXPECT_TRUE(composer.colourWarningDue());
    title.used = false;
    composer.setText(TextRole::Title, title);
    EXPECT_FALSE(composer.colourWarningDue()); // an unused text cannot clash
}

TEST_F(ComposerTest, SelectAllDeleteFillsTheBannerAndUndoRestoresIt) {
    composer.start(startIn(WizardMode::New));
    composer.setEditColour(Qt::yellow);
    composer.selectAll();
    composer.deleteSelection();
    EXPECT_EQ(composer.preview().pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(composer.preview().pixel(467, 59), qRgb(255, 255, 0));
    ASSERT_TRUE(composer.canUndo());
    composer.undo();
    EXPECT_EQ(composer.preview().pixel(467, 59), qRgb(255, 0, 0));
    EXPECT_FALSE(composer.canUndo());
}

TEST_F(ComposerTest, CopyTakesTheSelectedAreaOfTheBackground) {
    composer.start(startIn(WizardMode::New));
    composer.select({10, 50}, {2, 5}); // dragged up and left
    EXPECT_EQ(composer.selection(), QRect(QPoint(2, 5), QPoint(10, 50)));
    const QImage copied = composer.copySelection();
    EXPECT_EQ(copied.size(), QSize(9, 46));
    EXPECT_EQ(copied.pixel(0, 0), qRgb(255, 0, 0));
    composer.select({400, 40}, {600, 90});
    EXPECT_EQ(composer.selection(), QRect(QPoint(400, 40), QPoint(467, 59)));
}

TEST_F(ComposerTest, RenderFlattensTheLayoutAndUndoBringsTheTextsBack) {
    settings.useHeadline = "Yes";
    composer.start(startIn(WizardMode::New));
    composer.setFrame({FrameStyle::Solid, 1, Qt::blue});
    ASSERT_TRUE(composer.canRender());
    const QImage before = composer.preview();
    composer.render();
    EXPECT_FALSE(composer.text(TextRole::Title).used);
    EXPECT_EQ(composer.layout().frame.style, FrameStyle::None);
    EXPECT_FALSE(composer.canRender());
    EXPECT_EQ(composer.preview(), before); // the same banner, now flat
    composer.undo();
    EXPECT_TRUE(composer.text(TextRole::Title).used);
    EXPECT_EQ(composer.layout().frame.style, FrameStyle::Solid);
}

TEST_F(ComposerTest, TheAddressWinsOverTheTitleAndThePictureWhereTheyOverlap) {
    settings.useHeadline = settings.useText = "Yes";
    composer.start(startIn(WizardMode::New));
    QImage picture(468, 60, QImage::Format_RGB32);
    composer.placePicture(picture);
    const QRect address = TextArea(composer.layout(), TextRole::Address);
    composer.moveItem(LayoutItem::Title, address.topLeft());
    EXPECT_EQ(composer.itemAt(address.center()), LayoutItem::Address);
    EXPECT_EQ(composer.statusAt(address.center()), wizard_message::DragAddress);
    EXPECT_EQ(composer.itemAt({2, 2}), LayoutItem::Picture);
    composer.removePicture();
    EXPECT_EQ(composer.statusAt({2, 2}), wizard_message::DragSelection);
}

TEST_F(ComposerTest, APipetteTakesTheColourUnderThePointerOnce) {
    composer.start(startIn(WizardMode::New));
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    composer.placePicture(picture);
    composer.armPipette(Pipette::Background);
    composer.armPipette(Pipette::Background); // pressed again: cancelled
    EXPECT_EQ(composer.armedPipette(), Pipette::None);
    composer.armPipette(Pipette::Frame);
    composer.pick({234, 30});
    EXPECT_EQ(composer.layout().frame.colour, QColor(10, 200, 30));
    composer.armPipette(Pipette::Background);
    composer.pick({234, 30});
    EXPECT_EQ(composer.layout().backgroundColour, QColor(10, 200, 30));
    EXPECT_EQ(composer.preview().pixel(0, 0), qRgb(10, 200, 30));
    EXPECT_EQ(composer.armedPipette(), Pipette::None);
}

TEST_F(ComposerTest, TheFirstCaptureSetsASmartBackground) {
    settings.useSmartBackground = "Yes";
    composer.start(startIn(WizardMode::CaptureFromBrowser));
    QImage shot(40, 20, QImage::Format_RGB32);
    shot.fill(qRgb(0, 0, 128));
    composer.placeCapture(shot);
    EXPECT_EQ(composer.layout().backgroundColour, QColor(0, 0, 128));
    shot.fill(qRgb(9, 9, 9));
    composer.placeCapture(shot); // only the first one
    EXPECT_EQ(composer.layout().backgroundColour, QColor(0, 0, 128));
}

TEST_F(ComposerTest, FinishGivesAGifOfTheBannerSize) {
    composer.start(startIn(WizardMode::New));
    dialogs.plan({answer::Yes});
    ASSERT_TRUE(composer.choosePreset({250, 30}));
    const std::string gif = composer.finish();
    const QImage back = QImage::fromData(reinterpret_cast<const uchar*>(gif.data()), int(gif.size()), "GIF");
    EXPECT_EQ(back.size(), composer.layout().size);
}

} // namespace
} // namespace cl
