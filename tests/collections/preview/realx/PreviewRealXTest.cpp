// The preview windows in a real run: the program on an X server of its own, driven with xdotool's
// real key presses, clicks and drags. The arrow keys move the selection, a Ctrl-drag between two
// windows copies, and files another program drags in are copied, never moved, or refused as such.

#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <optional>

using namespace cl;
using namespace cl::test;

namespace {

constexpr int kWaitMs = 20000;

QString text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

bool waitFor(const std::function<bool()>& condition, int milliseconds = kWaitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QThread::msleep(100);
    }
    return true;
}

void saveCardlinker(const std::filesystem::path& file, int width = 468, int height = 60) {
    auto document = CardlinkerDocument::fromGifData(makeGif(width, height));
    ASSERT_TRUE(document);
    document->record.siteName = "Site";
    ASSERT_EQ(SaveCardlinkerFile(*document, {}, file, {}, FieldCipher(testKeys().recordKey)), SaveStatus::Saved);
}

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QPoint centre() const { return {x + width / 2, y + height / 2}; }
};

// An X server of its own and the tools that drive it.
class XServer {
public:
    XServer() {
        // Tests run side by side: each starts looking at a number of its own.
        const int start = 140 + static_cast<int>(QCoreApplication::applicationPid() % 400);
        for (int n = start; n < start + 100 && display_.isEmpty(); ++n)
            if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) display_ = QStringLiteral(":%1").arg(n);
        server_.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                      {display_, QStringLiteral("-noreset"), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    }
    ~XServer() {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    bool ready() {
        return server_.waitForStarted(5000) &&
               waitFor([this] { return xdotool({QStringLiteral("getdisplaygeometry")}).exitCode == 0; });
    }
    QProcessEnvironment environment() const {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }

    struct Result {
        int exitCode = -1;
        QString output;
    };
    Result xdotool(const QStringList& arguments) const {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(10000)) return {};
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()).trimmed()};
    }
    void run(const QString& commands) const { xdotool(commands.split(u' ', Qt::SkipEmptyParts)); }

    // A shown window with this title (not one of the program's one-pixel helper windows).
    std::optional<WindowPlace> place(const QString& title) const {
        const Result found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), QStringLiteral("^%1$").arg(title)});
        if (found.exitCode != 0) return std::nullopt;
        for (const QString& id : found.output.split(u'\n', Qt::SkipEmptyParts)) {
            const Result shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
            WindowPlace place;
            for (const QString& line : shell.output.split(u'\n')) {
                const int value = line.section(u'=', 1).toInt();
                if (line.startsWith(QLatin1String("X="))) place.x = value;
                if (line.startsWith(QLatin1String("Y="))) place.y = value;
                if (line.startsWith(QLatin1String("WIDTH="))) place.width = value;
                if (line.startsWith(QLatin1String("HEIGHT="))) place.height = value;
            }
            if (place.width > 50 && place.height > 50) return place;
        }
        return std::nullopt;
    }
    std::optional<WindowPlace> awaitWindow(const QString& title) const {
        std::optional<WindowPlace> found;
        waitFor([&] { return (found = place(title)).has_value(); });
        return found;
    }

    // Presses the left button at `from` and moves to `to` in steps, as a hand does, with Ctrl
    // held from before the press to after the release when asked.
    void drag(QPoint from, QPoint to, bool ctrl) const {
        run(QStringLiteral("mousemove %1 %2").arg(from.x()).arg(from.y()));
        if (ctrl) run(QStringLiteral("keydown ctrl"));
        QThread::msleep(200);
        run(QStringLiteral("mousedown 1"));
        constexpr int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            run(QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()));
            QThread::msleep(60);
        }
        QThread::msleep(300);
        run(QStringLiteral("mouseup 1"));
        if (ctrl) run(QStringLiteral("keyup ctrl"));
    }

private:
    QString display_;
    QProcess server_;
};

class PreviewRealXTest : public ::testing::Test {
protected:
    TempDir home;
    std::filesystem::path left = home / "Cardlinkers" / "Collections" / "Left";
    std::filesystem::path right = home / "Cardlinkers" / "Collections" / "Right";
    std::filesystem::path downloads = home / "Downloads";
    XServer x;
    QProcess program;

    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                << tool << " is missing: install the packages xvfb and xdotool (scripts/install-deps.sh)";
        std::filesystem::create_directories(left);
        std::filesystem::create_directories(right);
        std::filesystem::create_directories(downloads);
        std::filesystem::create_directories(home / "Cardlinkers" / "Channels");
        for (int i = 0; i < 5; ++i)
            saveCardlinker(left / ("l" + std::to_string(i) + ".gif"));
        saveCardlinker(right / "r0.gif");
        // Both windows open at the start, side by side at the top of the screen.
        std::filesystem::create_directories(home / "Settings");
        // A library used before: no first-run preferences come up over the windows.
        // The remote would stand over the windows the drags aim at.
        writeFile(home / "Settings" / "Preferences.ini", "[Settings]\nStartBrowserHidden=No\nremoteFormActive=No\n");
        writeFile(home / "Settings" / "Windows.ini",
                  "[Open]\nPreview 0=" + left.string() + "/\nPreview 1=" + right.string() +
                      "/\n[Windows]\n"
                      "Collections\\Left\\ XCoordinate=40\nCollections\\Left\\ YCoordinate=40\n"
                      "Collections\\Left\\ Height=346\n"
                      "Collections\\Right\\ XCoordinate=400\nCollections\\Right\\ YCoordinate=40\n"
                      "Collections\\Right\\ Height=346\n");
        ASSERT_TRUE(x.ready()) << "Xvfb did not start";
        auto env = x.environment();
        env.insert(QStringLiteral("CARDLINKER_KEYS"), QStringLiteral(CARDLINKER_TEST_KEYS));
        env.insert(QStringLiteral("CARDLINKER_INSTANCE"),
                   QStringLiteral("cardlinker-realx-%1").arg(QCoreApplication::applicationPid()));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(CARDLINKER_BINARY), {QStringLiteral("--home"), text(home.path())});
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    void TearDown() override {
        if (program.state() == QProcess::NotRunning) return;
        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // The centre of the picture of item `index` in a window of the default size and mode.
    static QPoint thumbnail(const WindowPlace& window, int items, int index) {
        const int column = items * 44 + 3; // Medium, Mixed: 40-pixel slots, 4 pixels apart
        const int menuBar = window.height - column;
        return {window.x + 3 + 97, window.y + menuBar + 3 + index * 44 + 12};
    }

    static QStringList names(const std::filesystem::path& folder) {
        QStringList found = QDir(text(folder)).entryList({QStringLiteral("*.gif")}, QDir::Files);
        found.sort();
        return found;
    }

    // Another program that drags `files` onto `to`; gives what it was told.
    QString dragFromAnotherProgram(const QStringList& files, QPoint to) {
        QProcess source;
        source.setProcessEnvironment(x.environment());
        source.start(QStringLiteral(FILE_DRAG_SOURCE), QStringList{QStringLiteral("--at"), QStringLiteral("800,600")} + files);
        EXPECT_TRUE(source.waitForStarted(10000));
        const auto window = x.awaitWindow(QStringLiteral("File Drag Source"));
        EXPECT_TRUE(window);
        if (!window) return {};
        QThread::msleep(300);
        x.drag(window->centre(), to, false);
        EXPECT_TRUE(waitFor([&] { return source.waitForReadyRead(100) || source.canReadLine(); }));
        const QString answer = QString::fromUtf8(source.readLine()).trimmed();
        // Kept running while the drop is taken, as the program fetches the data from it.
        QThread::msleep(2000);
        source.terminate();
        source.waitForFinished(5000);
        return answer;
    }
};

TEST_F(PreviewRealXTest, ArrowKeysSelectAndACtrlDragCopiesBetweenTwoWindows) {
    const auto leftWindow = x.awaitWindow(QStringLiteral("Left"));
    const auto rightWindow = x.awaitWindow(QStringLiteral("Right"));
    ASSERT_TRUE(leftWindow && rightWindow) << "the two preview windows did not show";
    QThread::msleep(500);

    // A click on the first thumbnail, two steps down, and one more with Shift: the third and fourth.
    const QPoint first = thumbnail(*leftWindow, 5, 0);
    x.run(QStringLiteral("mousemove %1 %2 click 1").arg(first.x()).arg(first.y()));
    QThread::msleep(300);
    x.run(QStringLiteral("key Down Down shift+Down"));
    QThread::msleep(300);
    x.drag(thumbnail(*leftWindow, 5, 3), rightWindow->centre(), true);
    EXPECT_TRUE(waitFor([&] { return names(right).size() == 3; })) << names(right).join(u' ').toStdString();
    EXPECT_EQ(names(right), (QStringList{"l2.gif", "l3.gif", "r0.gif"}));
    EXPECT_EQ(names(left).size(), 5) << "a copy leaves the originals";

    // Ctrl held before the press on a thumbnail that is not selected: it is taken along and copied.
    QThread::msleep(500);
    x.drag(thumbnail(*leftWindow, 5, 0), rightWindow->centre(), true);
    EXPECT_TRUE(waitFor([&] { return names(right).size() == 4; })) << names(right).join(u' ').toStdString();
    EXPECT_TRUE(names(right).contains(QStringLiteral("l0.gif")));
    EXPECT_EQ(names(left).size(), 5);
}

TEST_F(PreviewRealXTest, AnotherProgramsMoveIsTakenAsACopyAndARefusedFileAsRefused) {
    const auto leftWindow = x.awaitWindow(QStringLiteral("Left"));
    ASSERT_TRUE(leftWindow) << "the preview window did not show";
    saveCardlinker(downloads / "card.gif");
    writeFile(downloads / "plain.gif", makeGif(20, 20));

    EXPECT_EQ(dragFromAnotherProgram({text(downloads / "card.gif")}, leftWindow->centre()), "copy");
    EXPECT_TRUE(waitFor([&] { return names(left).contains(QStringLiteral("card.gif")); }));
    EXPECT_TRUE(std::filesystem::exists(downloads / "card.gif")) << "the original stays where it was";

    // Never a move, whatever the drop brings. (A program built on Qt takes the answer given while
    // it hovered; what the drop itself answers is tested with the drop event in PreviewDropTest.)
    EXPECT_NE(dragFromAnotherProgram({text(downloads / "plain.gif")}, leftWindow->centre()), "move");
    // The program says why it refused, in its message dialog.
    EXPECT_TRUE(x.awaitWindow(QStringLiteral("Cardlinker")));
    // Without a window manager the dialog may not have the keyboard yet when it shows: give it the
    // focus and answer until it has gone.
    EXPECT_TRUE(waitFor([&] {
        x.run(QStringLiteral("search --onlyvisible --name ^Cardlinker$ windowfocus --sync"));
        x.run(QStringLiteral("key Return"));
        QThread::msleep(200);
        return !x.place(QStringLiteral("Cardlinker"));
    }));
    EXPECT_FALSE(names(left).contains(QStringLiteral("plain.gif")));
    EXPECT_TRUE(std::filesystem::exists(downloads / "plain.gif"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
