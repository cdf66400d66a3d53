/*
 * Builds every store test from one CollectionStore wired to fakes that record what it does.
 * StoreTest declares its temporary home, folders, password store and fakes before the store, so
 * all of them exist when the store is constructed with references to them. SetUp creates the root
 * folders, sets the master password and points the messenger back at the store. openWindow keeps
 * each window in a deque and registers it with the messenger, so later window requests reach the
 * right items. Tests then read the fakes' counters and records to see which files were read,
 * rendered or reported.
 */
#pragma once
// A collection store over real folders and real cardlinkers in a temporary program folder, with
// fakes for everything around it: scripted dialogs, a counting record reader, a thumbnail renderer
// that labels its pictures, a clipboard, the window messenger and a listener.

#include "collections/store/CollectionStore.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "document/PasswordStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <deque>
#include <map>

namespace cl {
// Printers for test output: a string in quotes, a list in brackets joined by commas, and a
// password entry as its user and password.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "[" << list.join(QStringLiteral(", ")).toStdString() << "]";
}
inline void PrintTo(const PasswordEntry& e, std::ostream* os) {
    *os << "{" << e.user << ", " << e.password << "}";
}
} // namespace cl

namespace cl::test {

// One question the store put to the user, kept in the order asked in ScriptedDialogs::asked.
struct Asked {
    QString text;
    QStringList buttons;
    Alignment alignment;
};

// Answers questions from a plan; notices with the single button "OK" are answered by themselves.
class ScriptedDialogs final : public UserDialogs {
public:
    // Appends, so several calls queue their answers one after another.
    void plan(const QStringList& answers) { planned_.insert(planned_.end(), answers.begin(), answers.end()); }
    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override {
        // Recorded first, so unplanned questions and automatic OK notices also appear in asked.
        asked.push_back({text, buttons, alignment});
        if (buttons == QStringList{answer::OK}) return answer::OK;
        // With no planned answer left, the question is reported as a test failure and answered
        // with an empty text, so the test goes on.
        if (planned_.empty()) {
            ADD_FAILURE() << "unplanned question: " << text.toStdString();
            return {};
        }
        // Answers are used first in, first out.
        const QString reply = planned_.front();
        planned_.pop_front();
        return reply;
    }
    QStringList texts() const {
        QStringList all;
        for (const auto& a : asked)
            all.append(a.text);
        return all;
    }
    // Lets a test check that every planned answer was used.
    bool allAnswersUsed() const { return planned_.empty(); }

    std::vector<Asked> asked;

private:
    std::deque<QString> planned_;
};

// Counts each read by its path text and passes it on to the real record reader, which is built
// with the test keys. The counts are keyed by the path as the store passes it, which is why tests
// look up folder + name.
class CountingReader final : public CardlinkerReader {
public:
    CardlinkerRead read(const std::filesystem::path& file) override {
        ++reads[QString::fromStdString(file.string())];
        return real_.read(file);
    }
    int total() const {
        int sum = 0;
        for (const auto& [path, count] : reads)
            sum += count;
        return sum;
    }
    std::map<QString, int> reads;

private:
    RecordFileReader real_{testKeys()};
};

// Draws nothing but a tiny picture labelled with the path it was made for; fails for the listed
// file names, as for pictures that cannot be loaded.
class LabellingRenderer final : public ThumbnailRenderer {
public:
    QImage render(const QString& path, const CardlinkerFacts&) override {
        // Counted before the check for an unloadable file, so failed attempts are counted too.
        ++renders[path];
        // Matched by file name alone, in any folder; an empty image marks the failure.
        if (unloadable.contains(fileNameOf(path))) return {};
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // The label lets madeFor tell which file a thumbnail was drawn for, even after sorting has
        // moved it.
        picture.setText(QStringLiteral("made for"), path);
        return picture;
    }
    static QString madeFor(const QImage& picture) { return picture.text(QStringLiteral("made for")); }
    QStringList unloadable;
    std::map<QString, int> renders;
};

class RecordingClipboard final : public PictureClipboard {
public:
    void setPicture(const QImage& picture) override { pictures.push_back(picture); }
    std::vector<QImage> pictures;
};

class RecordingListener final : public StoreListener {
public:
    void nameOrderChanged(const QString& folder, const QStringList& names) override {
        // Only the latest order for each folder is kept; earlier orders are overwritten.
        nameOrders[folder] = names;
    }
    // Every notice is appended, duplicates included.
    void folderFilesChanged(const QString& folder) override { changedFolders.append(folder); }
    void cardlinkerDeleted(const QString& path) override { deleted.append(path); }
    void newestAddition(const QString& path) override { newest = path; }
    std::map<QString, QStringList> nameOrders;
    QStringList changedFolders;
    QStringList deleted;
    QString newest;
};

// Delivers window requests to the items of the windows the fixture opened.
class WindowMessenger final : public PreviewMessenger {
public:
    // Records the request's name, then pastes into the window registered under that id; windows.at
    // throws std::out_of_range for an id openWindow never registered. store must be set first,
    // which SetUp does.
    void PreviewCopyHere(PreviewId window) override {
        sent.append(QStringLiteral("PreviewCopyHere"));
        store->PasteHere(*windows.at(window));
    }
    void PreviewMoveHere(PreviewId window) override {
        sent.append(QStringLiteral("PreviewMoveHere"));
        store->MoveHere(*windows.at(window));
    }
    CollectionStore* store = nullptr;
    std::map<PreviewId, PreviewItems*> windows;
    QStringList sent;
};

class StoreTest : public ::testing::Test {
protected:
    TempDir home;
    // Both roots lie below home/Cardlinkers; SetUp creates them.
    StoreFolders folders = StoreFolders::below(QString::fromStdString((home / "Cardlinkers").string()));
    PasswordStore passwords{testKeys(), home / "Passwords", {toFsPath(folders.collectionsRoot)}};
    ScriptedDialogs dialogs;
    CountingReader reader;
    LabellingRenderer renderer;
    RecordingClipboard clipboard;
    WindowMessenger messenger;
    RecordingListener listener;
    // Settings start with a US English locale and "Auto"; tests change them through
    // store.settings().
    CollectionStore store{folders,
                          {dialogs, passwords, reader, renderer, clipboard, messenger, listener},
                          {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Auto")}};

    void SetUp() override {
        QDir().mkpath(folders.collectionsRoot);
        QDir().mkpath(folders.channelsRoot);
        // A fatal assertion here stops the test before its body runs.
        ASSERT_TRUE(passwords.SetMasterPassword("master"));
        messenger.store = &store;
    }

    // The returned path ends in a separator, so tests build file paths as folder + name.
    QString collection(const QString& name) { return makeFolder(folders.collectionsRoot + name); }
    QString channel(const QString& name) { return makeFolder(folders.channelsRoot + name); }
    static QString makeFolder(const QString& path) {
        QDir().mkpath(path);
        return withTrailingSeparator(path);
    }

    // A real cardlinker; `padding` characters of description make files of different sizes.
    static QString addCardlinker(const QString& folder, const QString& name, int padding = 0) {
        // Every cardlinker is made from the same 468 by 60 GIF, so only the padding changes its
        // size. EXPECT is used rather than ASSERT because fatal assertions only work in functions
        // returning void.
        auto document = CardlinkerDocument::fromGifData(makeGif(468, 60));
        EXPECT_TRUE(document);
        document->record.siteName = "Site";
        document->record.description = std::string(static_cast<size_t>(padding), 'x');
        SaveOptions options;
        options.isNew = true;
        options.nowText = "today";
        const FieldCipher cipher(testKeys().recordKey);
        const QString path = folder + name;
        // Enciphered with the test record key, the same keys the counting reader's real reader is
        // built with, so the store can read the file back. The path is returned even when saving
        // fails.
        EXPECT_EQ(SaveCardlinkerFile(*document, {}, toFsPath(path), options, cipher), SaveStatus::Saved);
        return path;
    }
    static QString addFile(const QString& folder, const QString& name, std::string_view content) {
        // Writes raw bytes, not a cardlinker.
        writeFile(toFsPath(folder + name), content);
        return folder + name;
    }
    static void setModified(const QString& path, const QDateTime& local) {
        QFile file(path);
        // setFileTime needs an open file. A failed ASSERT here returns only from this helper; the
        // calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(local, QFileDevice::FileModificationTime));
    }
    static std::string bytes(const QString& path) { return readFile(toFsPath(path)); }
    static bool exists(const QString& path) { return QFileInfo::exists(path); }
    // The folder's cardlinker names, sorted.
    static QStringList filesIn(const QString& folder) {
        QStringList names = ListCardlinkerFiles(folder);
        // Sorted so that comparisons do not depend on the order of the folder listing.
        names.sort();
        return names;
    }

    // Opens a window on the folder and registers it like a real one.
    PreviewItems& openWindow(const QString& folder) {
        // A deque keeps references to earlier windows valid when one is added; each window is then
        // registered in openPreviews, and the id returned is mapped to it for the messenger.
        windows_.push_back(store.OpenPreview(folder));
        PreviewItems& window = windows_.back();
        messenger.windows[store.openPreviews().add(window.folder())] = &window;
        return window;
    }
    static void select(PreviewItems& window, const QStringList& names) {
        // Clears any earlier selection first. A name missing from the window fails the helper and
        // leaves the remaining names unselected.
        window.deselectAll();
        for (const auto& name : names) {
            const auto index = window.indexOfName(name);
            ASSERT_TRUE(index) << name.toStdString();
            window.setSelected(*index, true);
        }
    }
    void givePassword(const QString& cardlinker, const std::string& secret) {
        ASSERT_TRUE(passwords.WritePasswordEntry(toFsPath(cardlinker), {"user", secret, ""}));
    }
    std::string passwordOf(const QString& cardlinker) const {
        return passwords.ReadPasswordEntry(toFsPath(cardlinker)).password;
    }

private:
    std::deque<PreviewItems> windows_;
};

} // namespace cl::test
