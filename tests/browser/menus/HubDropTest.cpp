// Files and thumbnails dropped on the BrowserWindow, sent as the drag and drop events a file
// manager or a preview window causes.

#include "HubFixture.h"

#include "browser/drops/HubDrops.h"
#include "collections/preview/PreviewDrag.h"
#include "collections/preview/PreviewTestSupport.h"
#include "collections/store/StoreMessages.h"
#include "core/dialogs/InfoDialog.h"

#include <QApplication>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

using namespace cl;
using namespace cl::test;

namespace {

// What newCardlinker was given, together with what the file held at the moment of the call.
struct HandedToEditor {
    QString file, folder;
    QSize size;
    // The number of distinct pixel values in the picture that was read.
    int colours = 0;
    // Whether the file was a regular file during the call; together with a later existence check,
    // this shows that a temporary file was there for the editor and removed afterwards.
    bool existedDuringCall = false;
};

class HubDropTest : public HubFixture {
protected:
    QString sport, music, incoming;
    HubDrops* drops = nullptr;
    std::vector<HandedToEditor> editor;

    void SetUp() override {
        HubFixture::SetUp();
        sport = collection("Sport");
        music = collection("Music");
        // Dropped sources are kept in a folder outside the collections; the trailing slash lets
        // file names be appended directly.
        incoming = QString::fromStdString((fixture.root / "incoming").string()) + "/";
        QDir().mkpath(incoming);
        addCardlinker(sport, "golf");
        startHub();
        // The last accessed folder is Sport, which is where the tests expect the editor to be
        // pointed for a new cardlinker.
        lifecycle->settings().lastAccessedDirectory = sport.toStdString();
        // HubDrops works on the running window, its menus and the preview windows, so it is made
        // after startHub.
        drops = new HubDrops(*browser, menus(), *previews, reader, folders, &tempFiles);
        // Records the call instead of opening an editor, reading the picture while the call runs,
        // because a temporary file may be gone once the call returns.
        drops->newCardlinker = [this](const QString& file, const QString& folder) {
            QImageReader gif(file);
            const QImage picture = gif.read();
            QSet<QRgb> colours;
            // Counts the distinct colours over every pixel.
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    colours.insert(picture.pixel(x, y));
            editor.push_back(
                {file, folder, picture.size(), static_cast<int>(colours.size()), QFileInfo(file).isFile()});
        };
    }

    QString picture(const QString& name, QSize size, const char* format) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        // A diagonal gradient gives many distinct colours, so a GIF conversion has to reduce them
        // to a palette.
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, QColor(255, 200, 40));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        const QString path = incoming + name;
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // Drags the data over the window and drops it; gives whether the window took the drop.
    bool drop(QMimeData& data) {
        // A fixed point inside the window receives both events.
        const QPointF at(300, 150);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(browser.get(), &enter);
        // If the window refuses the drag enter, no drop event is sent, as with a real drag.
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(browser.get(), &dropped);
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction); // never a move: the sender keeps its file
        // Lets work queued by the drop run before the test checks its results.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }

    // Each path is sent as a local-file URL, the way a file manager offers files.
    bool dropFiles(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        return drop(data);
    }

    // Drops the files and gives the message that was shown (answering it with "OK").
    QString messageOfDrop(const QStringList& paths) {
        QString text;
        // The answer is arranged before the drop, because the message box is modal and would
        // otherwise wait for a user.
        answerNextModal("OK", &text);
        EXPECT_TRUE(dropFiles(paths));
        return text;
    }

    // The Save As dialog's answers, in order: a target path, or nothing for Cancel. It is offered
    // the dropped file and a proposed name.
    std::vector<std::optional<QString>> targets;
    // One entry for each Save As call, in the form "file name as proposed name".
    QStringList offered;

    void chooseTargetsFromScript() {
        drops->chooseTarget = [this](const QString& file, const QString& name) -> std::optional<QString> {
            offered << QFileInfo(file).fileName() + " as " + name;
            // Once the script has no answers left, every further call answers Cancel.
            if (targets.empty()) return std::nullopt;
            const auto target = targets.front();
            targets.erase(targets.begin());
            return target;
        };
    }
};

} // namespace

TEST_F(HubDropTest, TwoFilesGiveTheOneFileMessageThenTheFirstIsTaken) {
    const QString photo = picture("photo.jpg", {100, 50}, "JPEG");
    const QString other = picture("other.jpg", {40, 40}, "JPEG");
    // Two files give the one-file message, and only the first file is then processed.
    EXPECT_EQ(messageOfDrop({photo, other}), messageForDisplay(message::OneFileAtATime));
    // The JPEG reached the editor as a GIF of at most 256 colours, from the Temp folder, and the
    // temporary file is gone again.
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_TRUE(editor[0].existedDuringCall);
    EXPECT_EQ(QFileInfo(editor[0].file).fileName(), "temp.gif");
    EXPECT_EQ(editor[0].size, QSize(100, 50));
    // More than 16 colours shows that the gradient was not reduced to a 16-colour palette.
    EXPECT_GT(editor[0].colours, 16);
    EXPECT_LE(editor[0].colours, 256);
    EXPECT_EQ(editor[0].folder, sport);
    EXPECT_FALSE(QFileInfo::exists(editor[0].file));
    // The temporary file is also no longer tracked by tempFiles.
    EXPECT_TRUE(tempFiles.files().empty());
}

TEST_F(HubDropTest, PicturesLargerThanABannerAreRefusedWithTheirSize) {
    const QString tallGif = incoming + "tall.gif";
    // 468 x 61 is one row taller than the limit, and the JPEG case below is 32 pixels wider; both
    // are refused.
    writeFile(toFsPath(tallGif), makeGif(468, 61));
    struct Case {
        QString path;
        QString size;
    };
    for (const Case& c :
         {Case{picture("wide.jpg", {500, 60}, "JPEG"), "500 x 60"}, Case{tallGif, "468 x 61"}})
        EXPECT_EQ(messageOfDrop({c.path}),
                  messageForDisplay(
                      "Sorry, you can only use pictures that are maximum 468 x 60 pixels in size! The "
                      "picture you are trying to import is " +
                      c.size + " pixels!"))
            << c.path.toStdString();
    EXPECT_TRUE(editor.empty());
}

TEST_F(HubDropTest, OtherFormatsArePassedOverAndNothingDroppedIsRun) {
    // Were the installer run, it would leave its mark.
    const QString mark = incoming + "ran";
    const QString installer = incoming + "setup.exe";
    // A shell script that creates the mark file if it is ever executed.
    writeFile(toFsPath(installer), "#!/bin/sh\ntouch '" + mark.toStdString() + "'\n");
    ::chmod(installer.toLocal8Bit().constData(), 0755);
    writeFile(toFsPath(incoming + "package.zip"), "PK\x03\x04 not really");
    writeFile(toFsPath(incoming + "notes.txt"), "text");
    // The GIF signature is followed by nothing else, so the file cannot be read as a picture.
    writeFile(toFsPath(incoming + "broken.gif"), "GIF89a but nothing more");
    // A directory and a named pipe carry the .gif extension, but neither is a regular file.
    QDir().mkpath(incoming + "folder.gif");
    ::mkfifo((incoming + "pipe.gif").toLocal8Bit().constData(), 0600);
    // packageDropped is not set here, so the installer and the zip file get the same
    // unsupported-format message as the rest.
    for (const char* name : {"setup.exe", "package.zip", "notes.txt", "broken.gif", "folder.gif", "pipe.gif"})
        EXPECT_EQ(messageOfDrop({incoming + name}), messageForDisplay(message::UnsupportedFormat)) << name;
    EXPECT_FALSE(QFileInfo::exists(mark));
    EXPECT_TRUE(editor.empty());
    // Nothing reached the collection; only its original cardlinker is there.
    EXPECT_EQ(QDir(sport).entryList(QDir::Files), QStringList{"golf.gif"});
}

TEST_F(HubDropTest, PackagesGoToTheInstallOnceThereIsOneAndAreNeverRun) {
    const QString mark = incoming + "ran";
    const QString installer = incoming + "setup.exe";
    writeFile(toFsPath(installer), "#!/bin/sh\ntouch '" + mark.toStdString() + "'\n");
    ::chmod(installer.toLocal8Bit().constData(), 0755);
    // The upper-case extension is still taken as a package.
    writeFile(toFsPath(incoming + "Travel.ZIP"), "PK\x03\x04");
    QStringList installed;
    drops->packageDropped = [&](const QString& file) { installed << file; };
    EXPECT_TRUE(dropFiles({installer}));
    EXPECT_TRUE(dropFiles({incoming + "Travel.ZIP"}));
    // Both files reach the handler with their full paths, in the order they were dropped.
    EXPECT_EQ(installed, (QStringList{installer, incoming + "Travel.ZIP"}));
    EXPECT_FALSE(QFileInfo::exists(mark));
}

TEST_F(HubDropTest, ACardlinkerGoesWhereTheSaveAsDialogSays) {
    chooseTargetsFromScript();
    // The cached file is named "logo[2].gif"; the dialog is offered "logo.gif" as the proposed
    // name.
    const QString cached = addCardlinker(incoming, "logo[2]");
    targets = {music + "logo.gif"};
    ASSERT_TRUE(dropFiles({cached}));
    ASSERT_TRUE(QFileInfo(music + "logo.gif").isFile());
    EXPECT_TRUE(QFileInfo(cached).isFile()); // copied, not moved
    // The copy in Music becomes the current cardlinker and appears in Music's Direct Access menu.
    EXPECT_EQ(browser->CurrentCardlinker(), music + "logo.gif");
    EXPECT_EQ(captions(*openPath({"Collections", "Music", "Direct Access..."})), QStringList{"logo"});
    closeMenus();

    // The dialog has asked about replacing already: no second question, the file is replaced.
    const QString other = addCardlinker(incoming, "other");
    ASSERT_NE(readFile(toFsPath(other)), readFile(toFsPath(cached)));
    // Scripted answers: replace Music's logo.gif, then cancel, then save to Sport as Renamed.gif.
    targets = {music + "logo.gif", std::nullopt, sport + "Renamed.gif"};
    // No modal answer is arranged, so the existing logo.gif is replaced without a second question.
    ASSERT_TRUE(dropFiles({other}));
    EXPECT_EQ(readFile(toFsPath(music + "logo.gif")), readFile(toFsPath(other)));
    // The cancelled drop is still taken by the window but writes nothing.
    ASSERT_TRUE(dropFiles({addCardlinker(incoming, "elsewhere")})); // cancelled
    ASSERT_TRUE(dropFiles({other}));
    // Apart from the bracketed suffix, the proposed name is the dropped file's own name.
    EXPECT_EQ(offered, (QStringList{"logo[2].gif as logo.gif", "other.gif as other.gif",
                                    "elsewhere.gif as elsewhere.gif", "other.gif as other.gif"}));
    EXPECT_EQ(QDir(music).entryList(QDir::Files), QStringList{"logo.gif"});
    // QDir::Name sorts case-sensitively here, so "Renamed.gif" comes before "golf.gif".
    EXPECT_EQ(QDir(sport).entryList(QDir::Files, QDir::Name), (QStringList{"Renamed.gif", "golf.gif"}));
}

// A GIF that is not a saved cardlinker goes to the editor as it is, with its own path and size,
// and no temporary copy is made.
TEST_F(HubDropTest, APlainGifBecomesTheBannerOfANewCardlinker) {
    const QString plain = QString::fromStdString((fixture.root / "plain.gif").string());
    writeFile(toFsPath(plain), makeGif(200, 40, 4));
    ASSERT_TRUE(dropFiles({plain}));
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_EQ(editor[0].file, plain);
    EXPECT_EQ(editor[0].size, QSize(200, 40));
    EXPECT_EQ(editor[0].folder, sport);
}

// A drag carrying a single thumbnail is shown in the browser.
TEST_F(HubDropTest, OneThumbnailFromAPreviewWindowIsShown) {
    const QString tennis = addCardlinker(sport, "tennis");
    const auto one = MakePreviewDragData({1, {tennis}});
    ASSERT_TRUE(drop(*one));
    EXPECT_EQ(browser->CurrentCardlinker(), tennis);

    const auto two = MakePreviewDragData({1, {tennis, sport + "golf.gif"}});
    // A drag carrying two thumbnails is refused, and the current cardlinker stays as it was.
    EXPECT_FALSE(drop(*two));
    EXPECT_EQ(browser->CurrentCardlinker(), tennis);
}
