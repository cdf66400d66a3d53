#pragma once
// A collections folder in a temporary home, and questions answered from a script.

#include "collections/store/UserDialogs.h"
#include "create/saveas/SaveAsDialog.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures: QString lives in the global namespace, where the printer is looked for.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "[" << list.join(QStringLiteral(" | ")).toStdString() << "]";
}

namespace cl::test {

class ScriptedDialogs final : public UserDialogs {
public:
    QStringList asked;   // every text shown, in order
    QStringList answers; // the captions pressed, in order; "OK" when none is left

    QString ask(const QString& text, const QStringList& buttons, Alignment) override {
        asked << text;
        if (!answers.isEmpty()) return answers.takeFirst();
        return buttons.contains(answer::OK) ? answer::OK : QString();
    }
};

class SaveAsFixture : public ::testing::Test {
protected:
    TempDir home;
    QString root = QString::fromStdString((home / "Collections").string());
    ScriptedDialogs dialogs;

    void SetUp() override {
        saveAsMemory() = {};
        for (const char* folder : {"Sport", "Music/Jazz", "Empty"})
            QDir().mkpath(at(folder));
        writeFile(toPath("Sport/Logo.gif"), makeGif(468, 60));
        writeFile(toPath("Sport/golf.gif"), makeGif(468, 60));
    }

    QString at(const QString& relative) const {
        return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
    }
    std::filesystem::path toPath(const QString& relative) const {
        return std::filesystem::path(at(relative).toStdString());
    }
    QStringList filesIn(const QString& relative) const {
        return QDir(at(relative)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    SaveAsRequest request(const QString& mode, const QString& start = QStringLiteral("Sport")) const {
        SaveAsRequest r;
        r.SaveMode = mode;
        r.collectionsRoot = root;
        r.startFolder = at(start);
        r.isNew = true;
        return r;
    }
};

} // namespace cl::test
