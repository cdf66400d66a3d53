// `cardlinker-tool check`, run as a user runs it, on real cardlinkers pointing at the test server.

#include "LinkServer.h"

#include "support/TestFiles.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>

namespace cl::test {
namespace {

namespace fs = std::filesystem;

// Runs the cardlinker-tool binary as a separate process on a folder of cardlinkers aimed at
// LinkServer. It checks the exit code, the per-file output on standard output and the summary on
// standard error. runTool waits up to 120 s and reports -1 unless the process exited normally.
// ToolCheck writes five checkable cardlinkers, one without a web address and one plain picture, so
// the summary can count each kind. ToolCheckUsage covers wrong arguments and the exit code each
// one gets.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ToolRun runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(CARDLINKER_TOOL), arguments);
    process.waitForFinished(120000);
    // A crashed run reports -1, so it never matches an expected exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

class ToolCheck : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server.error, "");
        writeCardlinker(folder / "Shops" / "Alive.gif", "Alive", server.url("/ok"));
        writeCardlinker(folder / "Shops" / "Twin.gif", "Twin", server.url("/ok"));
        // An unusual site name here and a non-ASCII one in the next line check that names come
        // back unchanged in the JSON.
        writeCardlinker(folder / "Shops" / "Old Shop" / "Moved.gif", "Moved |x|x|", server.url("/moved"));
        writeCardlinker(folder / "Shops" / "Dead.gif", "Dead", server.url("/removed"));
        writeCardlinker(folder / "Shops" / "Shy.gif", "\xE6\x97\xA5\xE6\x9C\xAC", server.url("/forbidden"));
        writeCardlinker(folder / "Shops" / "Mail.gif", "Mail", "mailto:someone@example.org");
        // A picture that is not a cardlinker, counted separately in the summary.
        writeFile(folder / "Shops" / "Plain.gif", makeGif(10, 10));
    }

    LinkServer server;
    TempDir folder;
};

TEST_F(ToolCheck, PrintsAVerdictPerCardlinkerAsJsonLines) {
    const ToolRun run = runTool(
        {QStringLiteral("check"), QString::fromStdString(folder.path().string()), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, QJsonObject> byName;
    size_t start = 0;
    // Splits standard output at each newline, one JSON object per line, and keys each object by
    // its file name without the extension.
    for (size_t end = run.out.find('\n'); end != std::string::npos; end = run.out.find('\n', start)) {
        const QJsonObject line =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out.substr(start, end - start))).object();
        byName[fs::path(line.value("file").toString().toStdString()).stem().string()] = line;
        start = end + 1;
    }
    // Five entries: the mailto cardlinker and the plain picture produce no line of their own.
    ASSERT_EQ(byName.size(), 5u) << run.out;
    const std::map<std::string, std::string> expected = {
        {"Alive", "ok"}, {"Twin", "ok"}, {"Moved", "moved"}, {"Dead", "gone"}, {"Shy", "unknown"}};
    for (const auto& [name, verdict] : expected)
        EXPECT_EQ(byName[name].value("verdict").toString().toStdString(), verdict) << name;
    EXPECT_EQ(byName["Moved"].value("newAddress").toString().toStdString(), server.url("/ok"));
    EXPECT_EQ(byName["Moved"].value("siteName").toString().toStdString(), "Moved |x|x|");
    EXPECT_EQ(byName["Shy"].value("siteName").toString().toStdString(), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(byName["Dead"].value("status").toInt(), 410);
    EXPECT_EQ(byName["Dead"].value("address").toString().toStdString(), server.url("/removed"));
    // The summary goes to standard error, with both skipped files counted.
    EXPECT_NE(
        run.err.find(
            "2 ok, 1 moved, 1 gone, 1 unknown; 1 without a web address; 1 picture that is not a cardlinker"),
        std::string::npos)
        << run.err;
}

TEST_F(ToolCheck, TextShowsTheNewAddressOfAMovedSite) {
    const ToolRun run = runTool({QStringLiteral("check"), QString::fromStdString(folder.path().string())});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The text form puts the verdict, padding, the old address and the new one joined by an arrow
    // on one line.
    EXPECT_NE(run.out.find("moved   " + server.url("/moved") + " -> " + server.url("/ok")), std::string::npos)
        << run.out;
}

TEST(ToolCheckUsage, WrongCallsSayWhy) {
    const TempDir folder;
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"check"}, 1, "wrong number of arguments"},
        {{"check", "a", "b"}, 1, "wrong number of arguments"},
        {{"check", "a", "--timeout", "0"}, 1, "--timeout needs"},
        {{"check", "a", "--fast"}, 1, "unknown option"},
        {{"check", QString::fromStdString((folder / "none").string())}, 2, "is not a folder"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace cl::test
