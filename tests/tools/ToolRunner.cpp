#include "ToolRunner.h"

#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

namespace cl::test {

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunSetting& setting) {
    QStringList qtArguments;
    for (const std::string& argument : arguments)
        qtArguments << QString::fromStdString(argument);
    QProcess process;
    if (!setting.workingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(setting.workingFolder.string()));
    if (!setting.environment.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const std::string& variable : setting.environment) {
            const auto equals = variable.find('=');
            environment.insert(QString::fromStdString(variable.substr(0, equals)),
                               QString::fromStdString(variable.substr(equals + 1)));
        }
        process.setProcessEnvironment(environment);
    }
    if (!setting.standardOutput.empty())
        process.setStandardOutputFile(QString::fromStdString(setting.standardOutput.string()));
    process.start(QString::fromStdString(program), qtArguments);
    ProgramRun run;
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1)) {
        run.err = "could not run " + program + ": " + process.errorString().toStdString();
        run.crashed = true;
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

ProgramRun runTool(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder) {
    return runProgram(CARDLINKER_TOOL, arguments, {workingFolder, {}, {}});
}

ProgramRun runTool(const std::vector<std::string>& arguments, const RunSetting& setting) {
    return runProgram(CARDLINKER_TOOL, arguments, setting);
}

ProgramRun runSampleLibrary(const std::vector<std::string>& arguments) {
    return runProgram(CARDLINKER_SAMPLE_LIBRARY, arguments);
}

QJsonObject showJson(const std::filesystem::path& file) {
    const ProgramRun run = runTool({"show", file.string(), "--json"});
    if (run.exitCode != 0) {
        ADD_FAILURE() << "show --json " << file << " ended with " << run.exitCode << ": " << run.err;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    if (!document.isObject())
        ADD_FAILURE() << "show --json printed no JSON object: " << error.errorString().toStdString();
    return document.object();
}

std::vector<QJsonObject> jsonLines(const std::string& text) {
    std::vector<QJsonObject> objects;
    if (text.empty()) return objects;
    if (text.back() != '\n') ADD_FAILURE() << "the last JSON line has no line break";
    QList<QByteArray> lines = QByteArray::fromStdString(text).split('\n');
    lines.removeLast(); // what follows the last line break
    for (const QByteArray& line : lines) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (!document.isObject())
            ADD_FAILURE() << "not a JSON object (" << error.errorString().toStdString()
                          << "): " << line.toStdString();
        objects.push_back(document.object());
    }
    return objects;
}

std::string jsonText(const QJsonObject& object, const char* name) {
    return object.value(QString::fromLatin1(name)).toString().toStdString();
}

} // namespace cl::test
