/*
 * Supports EditorDocument tests over the store fixture. FieldsView plays the editor window,
 * holding field values in public members that tests read and set directly. EditorTest::setup()
 * wires a document to the fixture's dialogs, password store, collections root and home folder,
 * with callbacks that record into the test's own members. Tests set saveAsAnswer before a Save As,
 * then check results through readBack, leftovers, ownChanges and savedFiles.
 */
#pragma once
// The editor's document over real collections: the store's fixture (scripted dialogs, passwords,
// real cardlinkers) plus a view that holds a few fields the way the field tabs do.

#include "collections/store/StoreFixture.h"
#include "editor/EditorDocument.h"

#include <QDir>

namespace cl::test {

// Four fields in "controls"; the rest of the record passes through untouched.
class FieldsView final : public EditorView {
public:
    // The store is held by reference, so it must outlive the view. In EditorTest it belongs to the
    // StoreTest base, which is built before view.
    explicit FieldsView(const PasswordStore& store) : store_(store) {}
    // Clears every field but keeps the enabled state, using the private constructor and
    // assignment.
    void resetFields() override { *this = FieldsView(store_, enabled); }
    void showRecord(const CardlinkerRecord& r, const QString& modified) override {
        siteName = r.siteName;
        siteAddress = r.siteAddress;
        email = r.emailAddress;
        description = r.description;
        lastModified = modified;
    }
    void storeFields(CardlinkerRecord& r) const override {
        r.siteName = siteName;
        r.siteAddress = siteAddress;
        r.emailAddress = email;
        r.description = description;
    }
    void enableFields(bool on) override { enabled = on; }
    void showPasswordOf(const QString& path) override {
        // An empty path clears the password fields instead of reading from the store.
        password = path.isEmpty() ? PasswordEntry{} : store_.ReadPasswordEntry(toFsPath(path));
    }
    PasswordEntry passwordFields() const override { return password; }

    std::string siteName, siteAddress, email, description;
    QString lastModified;
    PasswordEntry password;
    bool enabled = false;

private:
    FieldsView(const PasswordStore& store, bool on) : enabled(on), store_(store) {}
    // Assignment is written out because the reference member store_ rules out the default one.
    // store_ itself is never reseated.
    FieldsView& operator=(const FieldsView& other) {
        siteName = other.siteName;
        siteAddress = other.siteAddress;
        email = other.email;
        description = other.description;
        lastModified = other.lastModified;
        password = other.password;
        enabled = other.enabled;
        return *this;
    }
    const PasswordStore& store_;
};

class EditorTest : public StoreTest {
protected:
    FieldsView view{passwords};
    std::optional<QString> saveAsAnswer; // what the Save As dialog gives
    QStringList ownChanges, savedFiles;

    // Fields after the home path are left empty in the brace list and filled by name below.
    EditorDocumentSetup setup() {
        EditorDocumentSetup s{dialogs,     testKeys().recordKey,
                              &passwords,  folders.collectionsRoot,
                              home.path(), {},
                              {},          {},
                              {},          {},
                              {},          {},
                              {}};
        s.defaultLanguage = QStringLiteral("English -- EN");
        s.defaultCreator = QStringLiteral("me@example.com");
        s.deleteFile = [this](const QString& path) {
            // Deletion goes through the store with its second argument true, and counts as done
            // only for DeleteOutcome::Deleted.
            return store.DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
        };
        // Both dialog arguments are ignored, and whatever saveAsAnswer holds is returned, with
        // nullopt meaning the dialog was cancelled.
        s.chooseSaveAsPath = [this](const QString&, const QString&) { return saveAsAnswer; };
        s.ownChangeComing = [this](const QString& path) { ownChanges << path; };
        s.saved = [this](const QString& path) { savedFiles << path; };
        return s;
    }

    CardlinkerRead readBack(const QString& path) const {
        return ReadCardlinker(toFsPath(path), FieldCipher(testKeys().recordKey));
    }
    // A cardlinker with one attachment, made through the document library.
    QString addWithAttachment(const QString& folder, const QString& name, const std::string& content) {
        const QString path = addCardlinker(folder, name);
        const QString source =
            addFile(QString::fromStdString(home.path().string()) + "/", "note.txt", content);
        // The cardlinker is reopened through the document library, given the note as a pending
        // attachment and saved over its own path.
        auto document = CardlinkerDocument::open(toFsPath(path), FieldCipher(testKeys().recordKey));
        // EXPECT is used here because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(document);
        EXPECT_TRUE(document->attachments.addPending(toFsPath(source)));
        EXPECT_EQ(SaveCardlinkerFile(*document, toFsPath(path), toFsPath(path), {},
                                     FieldCipher(testKeys().recordKey)),
                  SaveStatus::Saved);
        return path;
    }
    static QStringList leftovers(const QString& folder) {
        // Hidden and system files are listed too, so a leftover temporary file would show up,
        // while folders are not listed.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

} // namespace cl::test
