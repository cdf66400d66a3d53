#pragma once
// The cardlinker that the editor works on, and its life cycle: open, convert, track changes, save,
// save under a new name, start a new one, delete. No widgets: the window's controls are reached
// through EditorView, questions through UserDialogs, so a test drives all of it.

#include "collections/store/UserDialogs.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace cl {

// The controls that hold the fields and the password entry.
class EditorView {
public:
    virtual ~EditorView() = default;
    virtual void resetFields() = 0;
    virtual void showRecord(const CardlinkerRecord& record, const QString& lastModified) = 0;
    // The fields as they stand, written over `record`.
    virtual void storeFields(CardlinkerRecord& record) const = 0;
    virtual void enableFields(bool on) = 0;
    // The password tab follows the cardlinker (an empty path: not saved yet).
    virtual void showPasswordOf(const QString& path) = 0;
    virtual PasswordEntry passwordFields() const = 0;
};

// What the program lends the editor.
struct EditorDocumentSetup {
    UserDialogs& dialogs;
    std::string recordKey;
    const PasswordStore* passwords = nullptr;
    QString collectionsRoot;
    std::filesystem::path tempFolder; // where the attachment space is checked
    // Fields a converted picture takes when they are empty.
    QString defaultLanguage, defaultCountry, defaultDistributor, defaultCreator;
    // The shared delete of a cardlinker file with its password entry; true when it is gone.
    std::function<bool(const QString& path)> deleteFile;
    // Asks where a cardlinker is saved under a new name; nothing when cancelled.
    std::function<std::optional<QString>(const QString& suggestedFolder, const QString& suggestedName)>
        chooseSaveAsPath;
    // Before the editor writes or deletes in `folder` (its folder watch ignores that), and after.
    std::function<void(const QString& path)> ownChangeComing;
    std::function<void(const QString& path)> saved;
};

enum class OpenResult {
    Opened,
    AlreadyOpen,
    Outside,
    Missing,
    Unreadable,
    ConversionRefused,
    ChangesKept, // the save asked for before moving on did not succeed
};
enum class SaveOutcome { Saved, NothingToSave, Cancelled, NotEnoughSpace, Failed };

class EditorDocument {
public:
    EditorDocument(EditorDocumentSetup setup, EditorView& view);

    struct OpenOptions {
        bool reload = false;   // read again even when it is the open file
        bool fromSave = false; // no question about unsaved changes
    };
    OpenResult OpenCardlinker(const QString& path, OpenOptions options);
    OpenResult OpenCardlinker(const QString& path) { return OpenCardlinker(path, {}); }
    // A picture (GIF data) becomes a new, unsaved cardlinker; false when the data is no GIF.
    // `folder`: where Save As starts.
    bool ConvertToNew(const std::string& gifData, const QString& folder = {});
    // "Create New...": a blank banner as a new cardlinker, after the question about changes.
    bool CreateNewCardlinker(const QString& folder = {});
    // The window shows no cardlinker.
    void Close();

    void CheckForChanges();
    void RememberValues();
    // False when the user's answer leads to a save that did not succeed.
    bool PromptSaveChanges();

    SaveOutcome SaveCardlinker(const QString& path);
    SaveOutcome SaveCardlinker() { return SaveCardlinker(currentPath_); }
    SaveOutcome SaveCardlinkerAs();
    // Asks first; then opens the neighbour that the file list shows before the deleted one.
    bool DeleteCardlinkerFile(const QString& path);

    // The picture shown in the editor (GIF data), replaced by a pasted or dropped one.
    void replacePicture(GifFile picture);
    // The open cardlinker's attachments as the Attachments tab edits them; null when none is open.
    AttachmentIndex* attachments() { return document_ ? &document_->attachments : nullptr; }
    // The tab changed them: the cardlinker counts as changed until it is saved or the edits dropped.
    void attachmentsEdited() { attachmentsEdited_ = true; }

    const QString& currentPath() const { return currentPath_; }
    QString displayName() const;
    bool isNew() const { return isNew_; }
    bool changed() const { return changed_; }
    bool passwordChanged() const { return passwordChanged_; }
    bool loaded() const { return document_.has_value(); }
    bool pictureShown() const { return document_.has_value(); }
    const CardlinkerDocument* document() const { return document_ ? &*document_ : nullptr; }
    std::optional<qint64> fileSize() const { return fileSize_; }
    // The last cardlinker opened from a collection: shown again after a refused conversion.
    const QString& lastCollectionCardlinker() const { return lastCollectionCardlinker_; }
    bool underCollections(const QString& path) const;
    // The "*.gif" files of a folder as the file list shows them.
    static QStringList FolderFiles(const QString& folder);

    // The caption of the picture panel.
    QString panelCaption() const;

private:
    CardlinkerDocument withFields() const;
    QString lastModifiedText(const QString& path) const;
    void finishOpen(const QString& path);
    void takeDefaults(CardlinkerRecord& record) const;
    SaveOutcome reportSaveStatus(SaveStatus status, const QString& path);
    void savePassword(const QString& path, bool saveAs);

    EditorDocumentSetup setup_;
    EditorView& view_;
    FieldCipher cipher_;
    std::optional<CardlinkerDocument> document_;
    CardlinkerRecord remembered_;
    AttachmentIndex rememberedAttachments_; // what "No" to the save question goes back to
    PasswordEntry rememberedPassword_;
    QString currentPath_;
    QString lastCollectionCardlinker_;
    QString newFolder_; // where a new cardlinker is saved first
    mutable QString canonicalRoot_;
    std::optional<qint64> fileSize_;
    bool isNew_ = false;
    bool changed_ = false;
    bool passwordChanged_ = false;
    bool pictureReplaced_ = false;
    bool attachmentsEdited_ = false;
    bool passwordAsked_ = false; // the question about a changed password comes once per cardlinker
};

// "Cardlinker : name.gif : 12KB"; a file below a kilobyte counts as one.
QString PanelCaption(bool pictureShown, bool isNew, const QString& fileName, std::optional<qint64> size,
                     const QLocale& locale);

} // namespace cl
