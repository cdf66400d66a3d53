#pragma once
// The shared progress window: callers set its labels, advance the bar as they work and read the
// abort request between steps; Cancel only raises the flags, the caller closes the window.

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace cl {

class TshowProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TshowProgressForm(QWidget* parent = nullptr);
    ~TshowProgressForm() override;

    QProgressBar* bar() const { return bar_; }
    QLabel* line1() const { return line1_; }
    QLabel* line2() const { return line2_; }
    QPushButton* cancelButton() const { return cancel_; }

    void setLines(const QString& first, const QString& second);
    void setProgress(int percent) { bar_->setValue(percent); }
    // For work whose progress cannot be measured: the bar moves on by itself.
    void startSimulation() { simulation_.start(); }
    bool simulating() const { return simulation_.isActive(); }

signals:
    void cancelled();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cancel();
    void clearFlags();

    QProgressBar* bar_;
    QLabel* line1_;
    QLabel* line2_;
    QPushButton* cancel_;
    QTimer simulation_;
};

} // namespace cl
