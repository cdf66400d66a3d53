/*
 * Exercises CreateWizard on its own with simulated mouse and key input. Each test calls open,
 * which builds a fresh wizard from the fixture's settings, a PlannedDialogs, a temporary theme
 * library with one green GIF, a picker returning nextColour and an optional captureScreen, then
 * starts it in the given mode and waits for it to show. Tests set settings, nextColour or
 * captureScreen and plan replies before the action that uses them, then check the composer's
 * layout and preview.
 */
#include "WizardFixture.h"

#include "core/Settings.h"
#include "create/wizard/CreateWizard.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace cl {
namespace {

using test::PlannedDialogs;

class WizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A white background makes the untouched preview white, which several tests compare
        // against.
        settings.BackgroundColor = 0xffffff;
        // The library gets one 468 by 60 green theme, the only entry the theme list should show.
        QImage theme(468, 60, QImage::Format_RGB32);
        theme.fill(qRgb(0, 128, 0));
        QFile file(QDir(library.path()).filePath(QStringLiteral("green.gif")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string gif = EncodeBannerGif(theme);
        file.write(gif.data(), qint64(gif.size()));
    }

    // Each call replaces the previous wizard, so a reference returned earlier no longer refers to
    // the live one.
    CreateWizard& open(WizardMode mode = WizardMode::New) {
        wizard = std::make_unique<CreateWizard>(
            CreateWizardSetup{settings,
                              dialogs,
                              library.path(),
                              {},
                              {},
                              {},
                              [this](const QColor&) -> std::optional<QColor> { return nextColour; },
                              {},
                              captureScreen});
        WizardStart start;
        start.mode = mode;
        wizard->begin(start);
        wizard->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        return *wizard;
    }

    // A point of the view over a work-canvas position.
    QPoint viewPointOf(QPoint work) const {
        const QSize banner = wizard->composer().layout().size;
        const QPoint origin((wizard->view()->width() - banner.width()) / 2,
                            (wizard->view()->height() - banner.height()) / 2);
        return origin + work / kWorkScale;
    }

    void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The buttons without a caption of their own are found by their hint.
    QPushButton* hinted(const QString& hint) const {
        for (auto* b : wizard->findChildren<QPushButton*>())
            if (b->statusTip() == hint) return b;
        return nullptr;
    }

    // Reads the composer's preview in banner pixels, not view pixels.
    QRgb shown(int x, int y) { return wizard->composer().preview().pixel(x, y); }

    Settings settings;
    PlannedDialogs dialogs;
    QTemporaryDir library;
    std::optional<QColor> nextColour;
    std::function<bool()> captureScreen;
    std::unique_ptr<CreateWizard> wizard;
};

TEST_F(WizardWindowTest, OpensWithItsCaptionAndTheTextPage) {
    CreateWizard& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Create a Cardlinker"));
    EXPECT_EQ(w.pages()->tabText(w.pages()->currentIndex()), QStringLiteral("Text"));
    EXPECT_FALSE(w.button(QStringLiteral("Render"))->isEnabled());
    EXPECT_FALSE(w.button(QStringLiteral("Undo"))->isEnabled());
    EXPECT_EQ(shown(0, 0), qRgb(255, 255, 255));
}

TEST_F(WizardWindowTest, UsingTheTitleDrawsItAndDraggingMovesIt) {
    CreateWizard& w = open();
    click(w.titleUse());
    ASSERT_TRUE(w.composer().text(TextRole::Title).used);
    EXPECT_TRUE(w.button(QStringLiteral("Render"))->isEnabled());
    // TextArea gives the title's rectangle in work coordinates; its centre puts the cursor over
    // the title, which the status line confirms before the press.
    const QRect before = TextArea(w.composer().layout(), TextRole::Title);
    const QPoint grab = viewPointOf(before.center());
    QTest::mouseMove(w.view(), grab);
    EXPECT_EQ(w.statusLine()->text(), wizard_message::DragTitle);
    QTest::mousePress(w.view(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(w.view(), grab + QPoint(-30, 5));
    QTest::mouseRelease(w.view(), Qt::LeftButton, {}, grab + QPoint(-30, 5));
    const QRect after = TextArea(w.composer().layout(), TextRole::Title);
    EXPECT_EQ(after.topLeft() - before.topLeft(), QPoint(-90, 15));
    // More than 30 pixels with gray below 100 show that the title was actually drawn on the white
    // preview.
    int dark = 0;
    for (int x = 0; x < 468; ++x)
        for (int y = 0; y < 60; ++y)
            dark += qGray(shown(x, y)) < 100;
    EXPECT_GT(dark, 30);
}

TEST_F(WizardWindowTest, SelectAllDeleteAndUndoFromTheKeyboard) {
    CreateWizard& w = open();
    // Set before the hinted button is clicked, since the click asks the picker at once.
    nextColour = QColor(0, 0, 255);
    click(hinted(QStringLiteral("Choose the color that fills a deleted selection")));
    QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(w.button(QStringLiteral("Copy"))->isEnabled());
    QTest::keyClick(&w, Qt::Key_Delete);
    // With the whole banner selected both corners take the blue fill, and one Ctrl+Z brings the
    // white back.
    EXPECT_EQ(shown(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(shown(467, 59), qRgb(0, 0, 255));
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(467, 59), qRgb(255, 255, 255));
}

TEST_F(WizardWindowTest, ADraggedSelectionIsCopiedToTheClipboard) {
    CreateWizard& w = open();
    QTest::mousePress(w.view(), Qt::LeftButton, {}, viewPointOf({30, 30}));
    QTest::mouseMove(w.view(), viewPointOf({90, 60}));
    QTest::mouseRelease(w.view(), Qt::LeftButton, {}, viewPointOf({90, 60}));
    // The work drag from (30,30) to (90,60) becomes banner pixels (10,10) to (30,20); the
    // rectangle includes both corners, so the copy is 21 by 11.
    EXPECT_EQ(w.composer().selection(), QRect(QPoint(10, 10), QPoint(30, 20)));
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(21, 11));
}

TEST_F(WizardWindowTest, PastingALargePictureAsksAboutResizing) {
    CreateWizard& w = open();
    QImage big(1000, 100, QImage::Format_RGB32);
    big.fill(qRgb(200, 0, 200));
    QApplication::clipboard()->setImage(big);
    // Lets the clipboard change reach the wizard, which enables Paste.
    QCoreApplication::processEvents();
    QPushButton* paste = w.button(QStringLiteral("Paste"));
    ASSERT_TRUE(paste && paste->isEnabled());
    // The reply is planned before the click because the resize question is asked during it.
    dialogs.plan({answer::Yes});
    click(paste);
    EXPECT_EQ(dialogs.asked.value(0), wizard_message::PictureTooBig);
    ASSERT_TRUE(w.composer().hasPicture());
    // The 1000 by 100 picture keeps its ten-to-one ratio, giving 470 by 47.
    EXPECT_EQ(w.composer().layout().picture->size, QSize(470, 47));
    // While a picture is placed the same button reads Delete, and a second click removes the
    // picture.
    EXPECT_EQ(paste->text(), QStringLiteral("Delete"));
    EXPECT_EQ(shown(234, 30), qRgb(200, 0, 200));
    click(paste);
    EXPECT_FALSE(w.composer().hasPicture());
    EXPECT_EQ(paste->text(), QStringLiteral("Paste"));
}

TEST_F(WizardWindowTest, AColourLikeTheBackgroundWarnsOnce) {
    // With the title used from the start, picking a white title colour on the white background
    // brings the warning.
    settings.useHeadline = "Yes";
    CreateWizard& w = open();
    nextColour = QColor(255, 255, 255);
    click(hinted(QStringLiteral("Choose the title color")));
    QTest::qWait(20);
    EXPECT_EQ(dialogs.asked.count(wizard_message::SameColours), 1);
    click(w.titleUse()); // off and on again: no new colour, no new warning
    click(w.titleUse());
    QTest::qWait(20);
    EXPECT_EQ(dialogs.asked.count(wizard_message::SameColours), 1);
}

TEST_F(WizardWindowTest, FrameStylesExcludeEachOther) {
    CreateWizard& w = open();
    // The third page holds the frame style boxes, which act as exclusive toggles that can all be
    // off.
    w.pages()->setCurrentIndex(2);
    click(w.frameBox(FrameStyle::Solid));
    click(w.frameBox(FrameStyle::Dashed));
    EXPECT_FALSE(w.frameBox(FrameStyle::Solid)->isChecked());
    EXPECT_EQ(w.composer().layout().frame.style, FrameStyle::Dashed);
    // Clicking the checked box again unchecks it and leaves no frame.
    click(w.frameBox(FrameStyle::Dashed));
    EXPECT_EQ(w.composer().layout().frame.style, FrameStyle::None);
}

TEST_F(WizardWindowTest, ASizePresetAsksOnASolidBackground) {
    CreateWizard& w = open();
    w.pages()->setCurrentIndex(1);
    w.sizePresets()->setFocus();
    // Down moves the preset list from its first entry, which asks whether to erase the solid
    // background; the planned Yes accepts.
    dialogs.plan({answer::Yes});
    QTest::keyClick(w.sizePresets(), Qt::Key_Down); // "430 x 60"
    EXPECT_EQ(dialogs.asked.value(0), wizard_message::SizeErasesBackground);
    EXPECT_EQ(w.composer().layout().size, QSize(430, 60));
    EXPECT_EQ(w.widthBox()->value(), 430);
    w.heightBox()->setFocus();
    w.heightBox()->selectAll();
    QTest::keyClicks(w.heightBox(), QStringLiteral("30"));
    EXPECT_EQ(w.composer().layout().size, QSize(430, 30));
    // Typing the new height changes the size without a further question.
    EXPECT_EQ(dialogs.asked.size(), 1);
}

TEST_F(WizardWindowTest, AThemeFromTheLibraryBecomesTheBackground) {
    CreateWizard& w = open();
    // The fourth page lists the themes found in the library folder.
    w.pages()->setCurrentIndex(3);
    ASSERT_EQ(w.themes()->count(), 1);
    QListWidgetItem* item = w.themes()->item(0);
    // Clicking the item's centre in the viewport selects it, which makes the green theme the
    // background.
    QTest::mouseClick(w.themes()->viewport(), Qt::LeftButton, {}, w.themes()->visualItemRect(item).center());
    EXPECT_EQ(w.composer().layout().backgroundKind, BackgroundKind::Theme);
    EXPECT_EQ(shown(100, 30), qRgb(0, 128, 0));
}

TEST_F(WizardWindowTest, APipetteTakesTheBackgroundColourFromTheView) {
    CreateWizard& w = open();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    QApplication::clipboard()->setImage(picture);
    QCoreApplication::processEvents();
    click(w.button(QStringLiteral("Paste")));
    QPushButton* pipette = hinted(QStringLiteral("Pick the background color"));
    // Arming the pipette gives its button a style sheet; the next click in the view takes the
    // colour under it as the background and disarms it.
    click(pipette);
    EXPECT_FALSE(pipette->styleSheet().isEmpty()); // armed
    // The banner point is scaled to work units so viewPointOf lands on banner pixel (234,30),
    // which the pasted picture covers.
    QTest::mouseClick(w.view(), Qt::LeftButton, {}, viewPointOf(QPoint(234, 30) * kWorkScale));
    EXPECT_EQ(w.composer().layout().backgroundColour, QColor(10, 20, 30));
    EXPECT_EQ(shown(0, 0), qRgb(10, 20, 30));
    EXPECT_TRUE(pipette->styleSheet().isEmpty());
    EXPECT_TRUE(w.composer().selection().isEmpty()); // the press did nothing else
}

TEST_F(WizardWindowTest, OkGivesTheBannerAndCancelNothing) {
    CreateWizard& w = open();
    click(w.button(QStringLiteral("OK")));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // banner() holds the finished GIF bytes, decoded here with Qt's GIF reader to check the size.
    const std::string gif = w.banner();
    const QImage back = QImage::fromData(reinterpret_cast<const uchar*>(gif.data()), int(gif.size()), "GIF");
    EXPECT_EQ(back.size(), QSize(468, 60));
    EXPECT_EQ(settings.BackgroundColor, 0xffffff);
    // open replaces the wizard, so the following steps go through wizard instead of w.
    open();
    nextColour = QColor(0x10, 0x20, 0x30);
    click(hinted(QStringLiteral("Choose the background color")));
    click(wizard->button(QStringLiteral("OK")));
    EXPECT_EQ(settings.BackgroundColor, 0x302010); // red in the lowest byte
    open();
    click(wizard->button(QStringLiteral("Cancel")));
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_TRUE(wizard->banner().empty());
}

TEST_F(WizardWindowTest, RenderAndUndoButtons) {
    // With the address text used from the start, Render clears its box; Undo restores it and then
    // has nothing left to undo.
    settings.useText = "Yes";
    CreateWizard& w = open();
    click(w.button(QStringLiteral("Render")));
    EXPECT_FALSE(w.addressUse()->isChecked());
    EXPECT_TRUE(w.button(QStringLiteral("Undo"))->isEnabled());
    click(w.button(QStringLiteral("Undo")));
    EXPECT_TRUE(w.addressUse()->isChecked());
    EXPECT_FALSE(w.button(QStringLiteral("Undo"))->isEnabled());
}

TEST_F(WizardWindowTest, GraphicsDirectCapturesAtOnceAndTakesASmartBackground) {
    settings.graphicsDirect = "Yes";
    settings.useSmartBackground = "Yes";
    int captures = 0;
    // Each capture puts a 60 by 20 picture of one colour on the clipboard and counts the call.
    captureScreen = [&captures] {
        ++captures;
        QImage area(60, 20, QImage::Format_RGB32);
        area.fill(qRgb(30, 60, 90));
        QApplication::clipboard()->setImage(area);
        return true;
    };
    CreateWizard& w = open(WizardMode::CaptureFromBrowser);
    // The capture runs by itself after opening, so the test waits for the picture instead of
    // clicking; the smart background then takes the picture's colour.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.composer().hasPicture(); }, 5000));
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(w.composer().layout().backgroundColour, QColor(30, 60, 90));
    EXPECT_EQ(hinted(QStringLiteral("Paste a picture from the clipboard"))->text(), QStringLiteral("Delete"));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(WizardWindowTest, WithoutGraphicsDirectACaptureShowsTheHint) {
    settings.graphicsDirect = "No";
    settings.howToCapture = "Yes";
    // The failing capture places no picture, and the only question asked is the GraphicsDirect
    // hint.
    captureScreen = [] { return false; };
    open(WizardMode::CaptureFromBrowser);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.asked.isEmpty(); }, 5000));
    EXPECT_EQ(dialogs.asked, QStringList{wizard_message::GraphicsDirectHint});
    EXPECT_FALSE(wizard->composer().hasPicture());
}

TEST_F(WizardWindowTest, AFailedCaptureLeavesTheLayoutAsItWas) {
    captureScreen = [] { return false; };
    CreateWizard& w = open();
    // A refused capture must leave no picture, no highlighted button style and the wizard still
    // open.
    click(w.button(QStringLiteral("Capture Graphics")));
    EXPECT_FALSE(w.composer().hasPicture());
    EXPECT_TRUE(w.button(QStringLiteral("Capture Graphics"))->styleSheet().isEmpty());
    EXPECT_TRUE(w.isVisible());
}

} // namespace
} // namespace cl
