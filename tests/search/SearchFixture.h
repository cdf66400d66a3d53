#pragma once
// A small library of real cardlinkers in a temporary collections root, recorded message dialogs,
// and a helper that acts on the next modal window as soon as it shows.

#include "collections/store/UserDialogs.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "support/ModalWindows.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <functional>

namespace cl::test {

inline std::filesystem::path fsPath(const QString& path) {
    return path.toStdString();
}

// Every message is answered with its first button and kept.
class RecordedDialogs final : public UserDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment) override {
        texts.append(text);
        return buttons.value(0);
    }
    QStringList texts;
};

class Library {
public:
    Library() { QDir().mkpath(root()); }
    QString root() const { return QString::fromStdString((dir_.path() / "Collections").string()); }
    std::filesystem::path base() const { return dir_.path(); }

    QString folder(const QString& relative) const {
        const QString path = root() + QLatin1Char('/') + relative;
        QDir().mkpath(path);
        return path;
    }

    // A real cardlinker with the given fields and files attached (name, content).
    QString add(const QString& relativeFolder, const QString& name,
                const std::function<void(CardlinkerRecord&)>& fill = {},
                const std::vector<std::pair<std::string, std::string>>& attachments = {}) {
        auto document = CardlinkerDocument::fromGifData(makeGif(468, 60));
        EXPECT_TRUE(document);
        document->record.siteName = "Plain site";
        if (fill) fill(document->record);
        for (const auto& [fileName, content] : attachments) {
            const auto source = dir_.path() / fileName;
            writeFile(source, content);
            EXPECT_TRUE(document->attachments.addPending(source));
        }
        SaveOptions options;
        options.isNew = true;
        options.nowText = "today";
        const QString path = folder(relativeFolder) + QLatin1Char('/') + name;
        EXPECT_EQ(SaveCardlinkerFile(*document, {}, fsPath(path), options, cipher()), SaveStatus::Saved);
        return path;
    }

    QString addFile(const QString& relativeFolder, const QString& name, std::string_view content) {
        const QString path = folder(relativeFolder) + QLatin1Char('/') + name;
        writeFile(fsPath(path), content);
        return path;
    }

    static const FieldCipher& cipher() {
        static const FieldCipher c(testKeys().recordKey);
        return c;
    }

private:
    TempDir dir_;
};


} // namespace cl::test
