#pragma once
// The shared progress window while a package is written or installed: the label, the bar and
// "Cancel". Each report lets the window repaint and take the click on "Cancel".

#include "core/dialogs/ProgressWindow.h"
#include "sharing/packages/PackageDialogs.h"

#include <QPointer>

#include <memory>

namespace cl {

class PackageProgressWindow final : public PackageProgress {
public:
    explicit PackageProgressWindow(QWidget* parent = nullptr) : parent_(parent) {}
    ~PackageProgressWindow() override;

    void open(const QString& label) override;
    void setPercent(int percent) override;
    bool cancelRequested() override;
    void close() override;

    // The window while it is open (tests press its "Cancel").
    TshowProgressForm* window() const { return window_.get(); }

private:
    QWidget* parent_;
    std::unique_ptr<TshowProgressForm> window_;
    bool cancelled_ = false;
};

} // namespace cl
