#pragma once
// The results of a link check: a sortable table with a verdict per cardlinker, filled while the
// check runs (progress and Cancel above it), and "Show", "Update Address" (moved links) and
// "Delete" (gone links) for the chosen row.

#include "linkcheck/window/LinkActions.h"
#include "linkcheck/window/LinkCheckModel.h"
#include "linkcheck/window/LinkCheckRun.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace cl {

class LinkCheckWindow : public QDialog {
    Q_OBJECT
public:
    LinkCheckWindow(LinkActions::Services services, UserDialogs& dialogs, LinkCheckOptions options,
                    QWidget* parent = nullptr);

    // Starts checking the cardlinkers in `folder` and below it; `scope` names them for the user.
    void check(const std::filesystem::path& folder, const QString& scope);
    bool running() const { return run_.running(); }

    LinkCheckModel& model() { return model_; }
    QTableView* table() const { return table_; }
    QLabel* statusLine() const { return status_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* showButton() const { return show_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* deleteButton() const { return delete_; }

signals:
    void checkFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void connectRun();
    std::optional<int> selectedRow() const;
    void updateButtons();
    void showChosen();
    void updateChosen();
    void deleteChosen();
    void finishCheck(bool cancelled);
    QString summary() const;

    LinkCheckModel model_;
    QSortFilterProxyModel sorted_;
    LinkActions actions_;
    LinkCheckRun run_;
    QString scope_;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace cl
