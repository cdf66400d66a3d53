/*
 * Drives the editor's paste-and-convert command against whatever a test puts on the system
 * clipboard: a plain picture, a copied file list ending in a ".gif", raw "image/gif" data, a
 * listed file that does not exist, or nothing. Each test fills the clipboard, arms whenWindowShows
 * with what to read and which button to press in the capture window, and only then chooses the
 * menu entry. choose fails the test if the watch is still polling once the command returns, so an
 * act that never ran is caught. Afterwards the tests check the editor's document, its fields and
 * the texts the scripted dialogs showed.
 */
#include "CaptureFixture.h"

#include "editor/EditorMessages.h"

#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

namespace cl::test {

namespace {

// One flat colour in an RGB32 image; the cases only compare its size with the editor's picture.
QImage picture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 200));
    return image;
}

} // namespace

class PasteAndConvertTest : public HeldCardlinkerTest {
protected:
    void putOnClipboard(QMimeData* data) { QApplication::clipboard()->setMimeData(data); }
    // The QMimeData is handed to the clipboard, which takes ownership of it, so nothing here
    // deletes it.
    QMimeData* withPicture(QSize size) {
        auto* data = new QMimeData;
        data->setImageData(picture(size));
        return data;
    }
};

// What the clipboard holds, and what the capture window makes of it.
struct PastedCase {
    // Printed by PrintTo and used as the instantiated test's name suffix.
    const char* name;
    QSize picture;    // the clipboard's plain picture
    QSize listedGif;  // a copied file list ending in a ".gif" of this size (empty: no list)
    int listedFrames; // 0: the listed ".gif" is no GIF at all
    // True: Do It and Manual are both expected enabled and the test presses Manual; false: both
    // disabled and the test presses Cancel.
    bool usable;
    const char* sizeTold; // the size in the message about a banner too large

    friend void PrintTo(const PastedCase& c, std::ostream* os) { *os << c.name; }
};

class PasteAndConvertCases : public PasteAndConvertTest, public testing::WithParamInterface<PastedCase> {};

TEST_P(PasteAndConvertCases, WindowShowsTheBannerOrWhyNot) {
    const PastedCase& c = GetParam();
    // The plain picture is always on the clipboard; a listed file is only added beside it.
    QMimeData* data = withPicture(c.picture);
    std::string listed;
    // A default QSize is invalid, so a case written with {} gets no file list at all.
    if (c.listedGif.isValid()) {
        listed = c.listedFrames ? solidGif(c.listedGif.width(), c.listedGif.height(), c.listedFrames)
                                : std::string("GIF89a, but only in name");
        // The text file comes first, so the ".gif" is the last of two listed files rather than the
        // only one.
        const QString other = addFile(QString::fromStdString(home.path().string()) + "/", "notes.txt", "x");
        const QString gif = addFile(QString::fromStdString(home.path().string()) + "/", "banner.gif", listed);
        data->setUrls({QUrl::fromLocalFile(other), QUrl::fromLocalFile(gif)});
    }
    putOnClipboard(data);

    // These start true so that, in a case expecting false, a window that never showed still fails
    // these checks.
    bool doItEnabled = true, manualEnabled = true;
    QString previewText;
    // The window's state is copied out inside the act, because the checks below run only after its
    // buttons have been pressed.
    whenWindowShows([&](CaptureBannerWindow& window) {
        EXPECT_EQ(window.windowTitle(), "Capture Banner and Convert to Cardlinker");
        EXPECT_EQ(editor->picturePanel()->title(), "Cardlinker Editor :");
        EXPECT_FALSE(editor->document().loaded());
        doItEnabled = window.doItButton()->isEnabled();
        manualEnabled = window.manualButton()->isEnabled();
        previewText = window.preview()->text();
        click(c.usable ? window.manualButton() : window.cancelButton());
    });
    choose(EditorCommand::PasteAndConvert);

    EXPECT_EQ(doItEnabled, c.usable);
    EXPECT_EQ(manualEnabled, c.usable);
    // The message carries the size as "W x H": OneRowTooTall expects "... Size is: 468 x 61
    // pixels."; a case with no size expects an empty preview.
    EXPECT_EQ(previewText, c.sizeTold ? QStringLiteral("Unable to use this banner, since it is larger than "
                                                       "468 x 60 pixels! Size is: %1 pixels.")
                                            .arg(QString::fromLatin1(c.sizeTold))
                                      : QString());
    if (!c.usable) {
        // Cancel shows the cardlinker the editor held before.
        EXPECT_EQ(editor->document().currentPath(), held);
        EXPECT_FALSE(editor->document().isNew());
        return;
    }
    ASSERT_TRUE(editor->document().isNew());
    const std::string gif = editorPicture();
    const QImage shown = QImage::fromData(QByteArray(gif.data(), qsizetype(gif.size())), "GIF");
    // A listed file wins only when it really is a GIF: in ListedFileIsNoGifSoThePictureIsTaken
    // listedFrames is 0, so the expected result is the 88 x 31 clipboard picture with one frame.
    const bool fromFile = c.listedGif.isValid() && c.listedFrames > 0;
    EXPECT_EQ(shown.size(), fromFile ? c.listedGif : c.picture);
    EXPECT_EQ(frameCount(gif), fromFile ? c.listedFrames : 1);
    EXPECT_EQ(editor->picturePanel()->title(), "Cardlinker Editor - Untitled-1.gif");
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_TRUE(editor->saveAsButton()->isEnabled());
    const CardlinkerRecord& record = editor->document().document()->record;
    EXPECT_EQ(record.netId, "9");
    EXPECT_EQ(record.language, "English -- EN"); // the defaults of the preferences
    EXPECT_EQ(record.creator, "me@example.com");
    EXPECT_EQ(editor->focusWidget(), fields->siteName);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Clipboards, PasteAndConvertCases,
    testing::Values(
        PastedCase{"FullBanner",                           {468, 60}, {},        0, true,  nullptr},
        PastedCase{"SmallPicture",                         {88, 31},  {},        0, true,  nullptr},
        PastedCase{"OneRowTooTall",                        {468, 61}, {},        0, false, "468 x 61"},
        PastedCase{"OneColumnTooWide",                     {469, 60}, {},        0, false, "469 x 60"},
        PastedCase{"ListedGifKeepsItsAnimation",           {468, 60}, {120, 40}, 3, true,  nullptr},
        PastedCase{"ListedFileIsNoGifSoThePictureIsTaken", {88, 31},  {120, 40}, 0, true,  nullptr},
        PastedCase{"ListedGifTooLarge",                    {468, 60}, {500, 60}, 1, false, "500 x 60"}),
    [](const testing::TestParamInfo<PastedCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST_F(PasteAndConvertTest, ClipboardGifIsTakenByteForByte) {
    // Two frames of different colours, with the loop block solidGif puts in front of the first.
    const std::string gif = solidGif(200, 50, 2);
    auto* data = new QMimeData;
    // Only the GIF bytes are offered; there is no image data for the command to fall back on.
    data->setData(QStringLiteral("image/gif"), QByteArray(gif.data(), qsizetype(gif.size())));
    putOnClipboard(data);
    whenWindowShows([&](CaptureBannerWindow& window) { click(window.manualButton()); });
    choose(EditorCommand::PasteAndConvert);
    // The result must parse into as many blocks as the clipboard's GIF, loop block and each
    // frame's blocks included, and still have two frames.
    EXPECT_EQ(parseGif(editorPicture()).file.blocks.size(), parseGif(gif).file.blocks.size());
    EXPECT_EQ(frameCount(editorPicture()), 2);
}

TEST_F(PasteAndConvertTest, MissingListedFileIsToldAndNothingChanges) {
    QMimeData* data = withPicture({100, 30});
    // The listed file is never created, although a usable picture sits beside it.
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString((home / "gone.gif").string()))});
    putOnClipboard(data);
    choose(EditorCommand::PasteAndConvert);
    EXPECT_EQ(dialogs.texts(), QStringList{kMissingFileMessage});
    // No capture window is created, and no watch was armed, so choose has nothing to check.
    EXPECT_EQ(commands->window(), nullptr);
    EXPECT_EQ(editor->document().currentPath(), held);
}

TEST_F(PasteAndConvertTest, EmptyClipboardIsTold) {
    putOnClipboard(new QMimeData);
    choose(EditorCommand::PasteAndConvert);
    EXPECT_EQ(dialogs.texts(), QStringList{editor_message::NoPictureOnClipboard});
    EXPECT_EQ(editor->document().currentPath(), held);
}

TEST_F(PasteAndConvertTest, UnsavedChangesAreSavedFirstWhenTheUserSaysSo) {
    // An unsaved edit, so choosing the command first asks whether to save.
    fields->siteName->setText(QStringLiteral("Edited |x|x| ]"));
    putOnClipboard(withPicture({100, 30}));
    dialogs.plan({answer::Yes});
    whenWindowShows([&](CaptureBannerWindow& window) { click(window.cancelButton()); });
    choose(EditorCommand::PasteAndConvert);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // Read from disk: the edit was saved before the window opened, and after Cancel the editor is
    // back on the same file showing it.
    EXPECT_EQ(readBack(held).record.siteName, "Edited |x|x| ]");
    EXPECT_EQ(editor->document().currentPath(), held);
    EXPECT_EQ(fields->siteName->text(), "Edited |x|x| ]");
}

// This fixture never starts the browser, so Do It can only report that.
TEST_F(PasteAndConvertTest, DoItWithoutBrowserSaysSoAndKeepsTheWindowOpen) {
    putOnClipboard(withPicture({100, 30}));
    bool stillOpen = false;
    whenWindowShows([&](CaptureBannerWindow& window) {
        click(window.doItButton());
        // Read right after Do It; Manual then ends the window so the document becomes a new one.
        stillOpen = window.isVisible();
        click(window.manualButton());
    });
    choose(EditorCommand::PasteAndConvert);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialogs.texts(), QStringList{kNoBrowserMessage});
    EXPECT_TRUE(editor->document().isNew());
}

} // namespace cl::test
