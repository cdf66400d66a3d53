// The info window in a real X session (Xvfb), used with real mouse clicks and keys from xdotool:
// its "Attachments" page, "View" opening a picture window that Esc closes, and "Save As" writing
// the attachment's bytes under a typed name.

#include "ViewerFixtures.h"

#include "app/ProgramRun.h"
#include "base/IniFile.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace cl {
namespace {

namespace fs = std::filesystem;

class Xdotool {
public:
    explicit Xdotool(QString display) : display_(std::move(display)) {}

    QByteArray run(const QStringList& arguments) const {
        QProcess tool;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        tool.setProcessEnvironment(env);
        tool.start("xdotool", arguments);
        EXPECT_TRUE(tool.waitForStarted(10000)) << "install the xdotool package";
        tool.waitForFinished(10000);
        return tool.readAllStandardOutput().trimmed();
    }
    void click(QPoint at) const {
        run({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        run({"click", "1"});
    }
    // Gives the named window the focus and types on it.
    void keysTo(const QString& title, const QStringList& keys) const {
        const QByteArray id =
            run({"search", "--onlyvisible", "--name", "^" + title + "$"}).split('\n').value(0);
        ASSERT_FALSE(id.isEmpty()) << title.toStdString();
        run({"windowfocus", "--sync", QString::fromLatin1(id)});
        run(QStringList{"key", "--clearmodifiers"} + keys);
    }
    void typeText(const QString& text) const { run({"type", "--delay", "20", text}); }

private:
    QString display_;
};

// "name X Y" from the host.
QPoint positionFrom(QProcess& host, const QByteArray& name) {
    const QList<QByteArray> words = test::readLineOf(host).trimmed().split(' ');
    EXPECT_EQ(words.value(0), name);
    return {words.value(1).toInt(), words.value(2).toInt()};
}

TEST(RealSessionTest, InfoWindowAttachmentsWithRealClicksAndKeys) {
    test::VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    const test::TempDir dir;
    const fs::path saved = dir / "saved";
    fs::create_directories(saved);
    fs::create_directories(dir / "Settings");
    IniFile history(dir / "Settings" / "savehistory.ini");
    ASSERT_TRUE(history.update([&](IniFile& f) { f.writeString("History", "1", saved.string() + "/"); }));
    const std::string photo = test::makeAnimatedGif(120, 80, 3);
    test::saveCardlinker(dir / "club.gif", {}, {{"photo.gif", photo, ""}, {"notes.txt", "notes", ""}});

    QProcess host;
    auto env = screen.environment(QProcessEnvironment::systemEnvironment());
    env.insert("CARDLINKER_AUDIO_OUTPUT", "null");
    host.setProcessEnvironment(env);
    host.start(VIEWER_HOST, {test::qpath(dir / "club.gif"), test::qpath(dir.path())});
    ASSERT_TRUE(host.waitForStarted(30000));
    const Xdotool xdotool(screen.display());

    const QPoint tab = positionFrom(host, "tab");
    EXPECT_TRUE(screen.showsWindow("Get Info")) << screen.titles();
    xdotool.click(tab);
    const QPoint view = positionFrom(host, "view");
    const QPoint saveAs = positionFrom(host, "saveas");

    // The first row is selected when the page shows: "View" opens the picture.
    xdotool.click(view);
    EXPECT_TRUE(test::waitFor([&] { return screen.showsWindow("photo.gif"); }, 10000)) << screen.titles();
    xdotool.keysTo("photo.gif", {"Escape"});
    EXPECT_TRUE(test::waitFor([&] { return !screen.showsWindow("photo.gif"); }, 10000)) << screen.titles();

    // "Save As" opens in the history's folder with the name proposed and selected.
    xdotool.click(saveAs);
    ASSERT_TRUE(test::waitFor([&] { return screen.showsWindow("Save As"); }, 10000)) << screen.titles();
    xdotool.keysTo("Save As", {"ctrl+a"});
    xdotool.typeText("typed under X.gif");
    xdotool.keysTo("Save As", {"Return"});
    EXPECT_TRUE(test::waitFor([&] { return fs::exists(saved / "typed under X.gif"); }, 10000));
    EXPECT_TRUE(test::waitFor([&] { return !screen.showsWindow("Save As"); }, 10000));
    EXPECT_EQ(test::readFile(saved / "typed under X.gif"), photo);

    xdotool.keysTo("Get Info", {"Escape"});
    EXPECT_EQ(test::readLineOf(host).trimmed(), QByteArray("closed"));
    EXPECT_TRUE(host.waitForFinished(10000));
    EXPECT_EQ(host.exitCode(), 0);
    if (host.state() != QProcess::NotRunning) host.kill();
    host.waitForFinished(5000);
}

} // namespace
} // namespace cl
