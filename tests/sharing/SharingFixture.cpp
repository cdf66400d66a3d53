/*
 * Helpers that run outside programs for the sharing tests. runProgram starts a program with
 * QProcess, feeds it the given input and collects its exit code and output; the other helpers
 * build on it to make archives with a Python peer script and to list archive entries with unzip,
 * and requireProgram stops a test when a needed program is not found.
 */
#include "SharingFixture.h"

#include "base/Text.h"

#include <QProcess>
#include <QStandardPaths>

namespace cl::test {

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input, const QProcessEnvironment& environment) {
    QStringList qtArguments;
    for (const auto& argument : arguments)
        qtArguments << QString::fromStdString(argument);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), qtArguments);
    ProgramRun run;
    // -1 means no timeout; a program that cannot start leaves exitCode at -1 and a message in err.
    if (!process.waitForStarted(-1)) {
        run.err = "could not start " + program;
        return run;
    }
    process.write(QByteArray::fromStdString(input));
    // Closing stdin lets a program that reads its input see end of file instead of waiting.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    // A crash reports -1, so it is never mistaken for a clean exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

void requireProgram(const std::string& program, const std::string& package) {
    // findExecutable searches PATH.
    ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty())
        << program << " is missing: install the Debian package " << package;
}

std::string peer(const std::string& script) {
    return std::string(SHARING_PEERS) + "/" + script;
}

void makeZipWithPython(const std::filesystem::path& archive, const std::vector<std::string>& entries) {
    // The entry arguments go to the script unchanged after the archive path.
    std::vector<std::string> arguments{peer("make_zip.py"), archive.string()};
    arguments.insert(arguments.end(), entries.begin(), entries.end());
    const ProgramRun run = runProgram(kPython, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

std::vector<std::string> unzipNames(const std::filesystem::path& archive) {
    const ProgramRun run = runProgram("unzip", {"-Z1", archive.string()});
    // EXPECT rather than ASSERT, so the names read so far are still returned when unzip fails.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> names;
    for (const auto& line : splitLines(run.out))
        names.push_back(line);
    return names;
}

} // namespace cl::test
