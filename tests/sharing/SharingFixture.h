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
