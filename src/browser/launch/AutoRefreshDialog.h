#pragma once
// The "Auto Refresh" dialog: choose one of the controlled browser's open windows (from a list of
// their titles), set the interval, "Start" keeps refreshing that window.

#include "browser/webbrowser/WebBrowser.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <vector>

namespace cl {

inline constexpr char kNoBrowserWindowToRefresh[] =
    "There is no open window of the web browser that Cardlinker controls. Launch a site first, then "
    "click \"Select Window\" again!";

class AutoRefreshDialog : public QDialog {
    Q_OBJECT
public:
    AutoRefreshDialog(QWidget* parent = nullptr);

    // The browser's windows to choose from, and what "Start" does with the choice.
    std::function<std::vector<BrowserWindowInfo>()> listWindows;
    std::function<void(int intervalMs, const QString& window)> startRefresh;
    std::function<void(const QString& message)> tell;

    QLineEdit* nameBox() const { return name_; }
    QPushButton* selectButton() const { return select_; }
    QPushButton* startButton() const { return start_; }
    QSpinBox* secondsBox() const { return seconds_; }
    QListWidget* windowList() const { return windows_; }
    const QString& chosenWindow() const { return chosen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectWindow();
    void choose(QListWidgetItem* item);
    void start();

    QLineEdit* name_;
    QPushButton* select_;
    QSpinBox* seconds_;
    QPushButton* start_;
    QListWidget* windows_;
    QString chosen_;
};

// Shows the dialog modally below the BrowserWindow's top; Auto Surf pauses meanwhile.
void RunAutoRefreshDialog(const std::function<std::vector<BrowserWindowInfo>()>& listWindows,
                          const std::function<void(int intervalMs, const QString& window)>& startRefresh);

} // namespace cl
