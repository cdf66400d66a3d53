#pragma once
// A program folder with real cardlinkers (the store's fixture), plus what the sharing tests need
// around it: outside programs run as a user would (unzip, zip, Python peers, the installer program).

#include "collections/store/StoreFixture.h"

#include <QProcessEnvironment>

#include <string>
#include <vector>

namespace cl::test {

inline const std::string kPython = "/usr/bin/python3";

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input = {},
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// A program the test needs; the failure names the package to install.
void requireProgram(const std::string& program, const std::string& package);

// An archive with exactly these entries, written by Python's zipfile (see peers/make_zip.py).
void makeZipWithPython(const std::filesystem::path& archive, const std::vector<std::string>& entries);

// The names `unzip -Z1` lists, in archive order.
std::vector<std::string> unzipNames(const std::filesystem::path& archive);

std::string peer(const std::string& script);

class SharingTest : public StoreTest {
protected:
    TempDir outside; // where packages are written and dropped from

    std::filesystem::path out(const std::string& name) const { return outside / name; }
    QString outText(const std::string& name) const { return QString::fromStdString(out(name).string()); }
    // A real cardlinker outside the program folder.
    std::filesystem::path outsideCardlinker(const std::string& name, int padding = 0) {
        return toFsPath(addCardlinker(QString::fromStdString(outside.path().string() + "/"),
                                      QString::fromStdString(name), padding));
    }
};

} // namespace cl::test

#include "sharing/packages/PackageDialogs.h"

namespace cl::test {

// Questions from the store's script; the package dialogs from prepared answers, each call recorded.
class ScriptedPackageDialogs final : public PackageDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override {
        return questions.ask(text, buttons, alignment);
    }
    std::optional<QString> askPackagePassword() override { return take("package password", packagePassword); }
    std::optional<QString> choosePackageFile(const QString& fileName) override {
        return take("package file " + fileName, packageFile);
    }
    std::optional<QString> askZipPassword() override { return take("zip password", zipPassword); }
    std::optional<QString> chooseCollection(const QString& mode) override {
        return take("collection " + mode, collection);
    }

    ScriptedDialogs questions;
    std::optional<QString> packagePassword;
    std::optional<QString> packageFile;
    std::optional<QString> zipPassword;
    std::optional<QString> collection;
    QStringList calls;

private:
    std::optional<QString> take(const QString& call, const std::optional<QString>& prepared) {
        calls.append(call);
        return prepared;
    }
};

// Records what the progress window would show; "Cancel" is pressed once the bar reaches a value.
class RecordingProgress final : public PackageProgress {
public:
    void open(const QString& label) override {
        labels.append(label);
        ++openCount;
    }
    void setPercent(int percent) override { percents.push_back(percent); }
    bool cancelRequested() override { return cancelAt && !percents.empty() && percents.back() >= *cancelAt; }
    void close() override { --openCount; }

    QStringList labels;
    std::vector<int> percents;
    std::optional<int> cancelAt;
    int openCount = 0;
};

} // namespace cl::test
