#pragma once
// "Querying ..." notice shown while the program waits for the web browser; it gives up by itself
// after five seconds.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace cl {

class TQueryingForm : public QDialog {
    Q_OBJECT
public:
    explicit TQueryingForm(QWidget* parent = nullptr);
    ~TQueryingForm() override;

    // Shows the notice in query mode: it closes itself when the bar has not reached 100 in time.
    void showQuerying();
    // The first line, naming what is asked.
    void setQueryLabel(const QString& text);
    QString queryLabel() const;
    QProgressBar* bar() const { return bar_; }
    QTimer& timer() { return timer_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* bar_;
    QLabel* label_;
    QTimer timer_;
    bool queryMode_ = false;
};

} // namespace cl
