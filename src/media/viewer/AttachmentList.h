#pragma once
// The attachment list shared by the info window's "Attachments" page and the browser window's
// attachments panel: the rows of one cardlinker, the type of the selected file under them, and
// "Save As", "View" (or "Play" / "Stop"), "Run" and "Get Info". The buttons follow the selection
// and what plays; the actions are the AttachmentViewer's.

#include "AttachmentSource.h"
#include "AttachmentViewer.h"
#include "SaveFileRequest.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace cl {

class AttachmentList : public QWidget {
    Q_OBJECT
public:
    AttachmentList(AttachmentViewer& viewer, SaveMode saveMode, QWidget* parent = nullptr);

    // Fills the rows from a source; a cardlinker file is read with AttachmentSource::read.
    void setSource(AttachmentSource source);
    void setSourceFile(const std::filesystem::path& cardlinker);
    const AttachmentSource& source() const { return source_; }
    void clearRows();

    // What showing the list does: the row that plays is selected, else the first one.
    void ShowList();
    // The buttons and the type follow the selection.
    void UpdateSelection();
    std::vector<size_t> selectedRows() const;

    QListWidget* list() const { return list_; }
    QPushButton* saveAsButton() const { return saveAs_; }
    QPushButton* viewButton() const { return view_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* getInfoButton() const { return getInfo_; }
    QLabel* typeIcon() const { return icon_; }
    QLabel* typeLabel() const { return type_; }
    QAction* loopAction() const { return loop_; }
    QLabel* heading() const { return heading_; }
    // An entry of the list's pop-up menu, shown above "Loop".
    void addMenuAction(QAction* action) { menuActions_.push_back(action); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRows();
    void selectRow(size_t row);
    // The file changed since it was listed: read again, keeping the selection by name.
    void refreshIfOutdated();
    void viewClicked();
    void runClicked();
    void saveAsClicked();
    void getInfoClicked();
    void doubleClicked();
    void showPlayingRow(const std::filesystem::path& source, const QString& name);

    AttachmentViewer& viewer_;
    SaveMode saveMode_;
    AttachmentSource source_;
    bool fromFile_ = false;
    bool damageReported_ = false;
    QListWidget* list_;
    QLabel* heading_;
    QLabel* icon_;
    QLabel* type_;
    QPushButton* saveAs_;
    QPushButton* view_;
    QPushButton* run_;
    QPushButton* getInfo_;
    QAction* loop_;
    std::vector<QAction*> menuActions_;
};

} // namespace cl
