#pragma once
// The editor's "Attachments" sub-tab: the shared attachment list (View / Play, Run, Save As,
// Get Info) showing the open cardlinker's in-memory index, with Add, Remove, Rename, moving, drops
// and the screen capture. Every change goes to the index and marks the cardlinker changed; the
// editor's save writes it.

#include "editor/EditorDocument.h"
#include "media/viewer/AttachmentList.h"

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

namespace cl {

struct AttachmentsTabSetup {
    EditorDocument& document;
    AttachmentViewer& viewer;
    std::filesystem::path settingsFolder; // holds the add dialog's history
    std::filesystem::path captureFolder;  // where screen captures are written
    std::function<int()> jpegQuality;
    // The add dialog: files chosen, starting in the history's folders (oldest first).
    std::function<QStringList(QWidget* parent, const QStringList& history)> chooseFiles;
    // The rename dialog: the new name, nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& name)> askName;
    // The capture window: true when the user left a picture of the screen on the clipboard.
    std::function<bool()> captureToClipboard;
    std::function<void()> openSettings; // the preferences for screen captures
};

class AttachmentsTab : public QWidget {
    Q_OBJECT
public:
    explicit AttachmentsTab(AttachmentsTabSetup setup, QWidget* parent = nullptr);

    // Shows the open cardlinker's index again (after open, save, conversion).
    void refresh();
    void addFiles(const QStringList& files);

    AttachmentList* list() const { return list_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* renameButton() const { return rename_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    QPushButton* captureButton() const { return capture_; }

signals:
    void statusText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Coming to the front it shows the open cardlinker as it is now, whatever happened meanwhile.
    void showEvent(QShowEvent* event) override;

private:
    void edited(std::optional<size_t> selectRow = {});
    void updateButtons();
    void addClicked();
    void removeClicked();
    void renameClicked();
    void moveSelected(int step);
    void moveRow(size_t from, size_t to);
    void captureClicked();
    void getInfoClicked();
    bool dropOnList(class QDropEvent* event);

    AttachmentsTabSetup setup_;
    AttachmentList* list_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* rename_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* capture_;
};

} // namespace cl
