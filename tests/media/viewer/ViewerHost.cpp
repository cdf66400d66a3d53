// Shows the info window on a cardlinker in a real session, for the test that drives it with
// xdotool: `viewer_host CARDLINKER PROGRAMFOLDER`. It tells where to click on its standard output
// ("tab X Y" for the "Attachments" tab once the window shows, "view X Y" and "saveas X Y" once that
// page shows, in screen coordinates). Files that "Run" would open are written there instead
// ("opened PATH"); "closed" follows when the window is closed.

#include "ViewerFixtures.h"

#include "collections/preview/PreviewServices.h"
#include "media/info/ShowCardlinkerInfo.h"

#include "media/info/CardlinkerInfoWindow.h"

#include <QApplication>
#include <QTabBar>
#include <QTimer>

#include <cstdio>

namespace {

void tell(const char* what, const QWidget* widget, QPoint local) {
    const QPoint at = widget->mapToGlobal(local);
    std::printf("%s %d %d\n", what, at.x(), at.y());
    std::fflush(stdout);
}

// Once the info window shows, where its controls are.
void tellPositionsOnceShown(QTimer& poll) {
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        auto* window = qobject_cast<cl::CardlinkerInfoWindow*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) return;
        poll.stop();
        QTabBar* tabs = window->pages()->tabBar();
        tell("tab", tabs, tabs->tabRect(cl::CardlinkerInfoWindow::Attachments).center());
        QObject::connect(window->pages(), &QTabWidget::currentChanged, window, [window](int page) {
            if (page != cl::CardlinkerInfoWindow::Attachments) return;
            QTimer::singleShot(300, window, [window] {
                const cl::AttachmentList* list = window->attachmentList();
                tell("view", list->viewButton(), list->viewButton()->rect().center());
                tell("saveas", list->saveAsButton(), list->saveAsButton()->rect().center());
            });
        });
    });
    poll.start(100);
}

} // namespace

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
    viewer.hooks.showPicture = [&](const QString& name, const QByteArray& bytes) {
        return pictures.Show(name, bytes);
    };
    viewer.hooks.openWithDesktop = [](const std::filesystem::path& file) {
        std::printf("opened %s\n", file.c_str());
        std::fflush(stdout);
        return true;
    };
    const Settings settings;
    InfoContext context{test::testReader(), settings,
                        StoreFolders::below(QString::fromStdString((home / "Cardlinkers").string()) + '/'),
                        viewer, {}, {}, {}};
    QTimer poll;
    tellPositionsOnceShown(poll);
    ShowCardlinkerInfo(QString::fromLocal8Bit(argv[1]), context);
    pictures.CloseAll();
    std::printf("closed\n");
    return 0;
}
