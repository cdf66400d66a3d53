// Shows the info window on a cardlinker in a real session, for the test that drives it with
// xdotool: `viewer_host CARDLINKER PROGRAMFOLDER`. Files that "Run" would open are written to the
// standard output instead ("opened PATH"); "closed" follows when the window is closed.

#include "ViewerFixtures.h"

#include "collections/preview/PreviewServices.h"
#include "media/info/ShowCardlinkerInfo.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace cl;
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: viewer_host CARDLINKER PROGRAMFOLDER\n");
        return 2;
    }
    const std::filesystem::path home = argv[2];
    std::filesystem::create_directories(home / "Temp");
    std::filesystem::create_directories(home / "Settings");
    InfoDialogQuestions dialogs;
    PictureWindows pictures;
    AttachmentViewer viewer(ViewerSetup{home / "Temp", home / "Settings", dialogs});
    viewer.hooks.showPicture = [&](const QString& name, const QByteArray& bytes) { return pictures.Show(name, bytes); };
    viewer.hooks.openWithDesktop = [](const std::filesystem::path& file) {
        std::printf("opened %s\n", file.c_str());
        std::fflush(stdout);
        return true;
    };
    const Settings settings;
    InfoContext context{test::testReader(), settings,
                        StoreFolders::below(QString::fromStdString((home / "Cardlinkers").string()) + '/'), viewer};
    ShowCardlinkerInfo(QString::fromLocal8Bit(argv[1]), context);
    pictures.CloseAll();
    std::printf("closed\n");
    return 0;
}
