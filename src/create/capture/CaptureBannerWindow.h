#pragma once
// The capture window of "Paste and Convert...": the pasted banner at its own size (animated when
// it is an animated GIF), or why it cannot be used, and the ways on.

#include "create/capture/PastedBanner.h"

#include <QDialog>

#include <functional>

class QLabel;
class QMovie;
class QPushButton;
class QBuffer;

namespace cl {

class CaptureBannerWindow : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        std::function<bool()> doIt;
        std::function<bool()> enterManually;
        std::function<bool()> cancel;
    };

    CaptureBannerWindow(const PastedBanner& banner, Actions actions, QWidget* parent = nullptr);
    ~CaptureBannerWindow() override;

    QLabel* preview() const { return preview_; }
    QPushButton* doItButton() const { return doIt_; }
    QPushButton* manualButton() const { return manual_; }
    QPushButton* cancelButton() const { return cancel_; }

    void reject() override;

private:
    void showBanner(const PastedBanner& banner);
    void run(const std::function<bool()>& action);

    Actions actions_;
    QLabel* preview_ = nullptr;
    QPushButton* doIt_ = nullptr;
    QPushButton* manual_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QBuffer* bytes_ = nullptr;
    QMovie* movie_ = nullptr;
    bool finishing_ = false;
};

} // namespace cl
