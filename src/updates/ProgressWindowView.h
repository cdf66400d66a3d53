#pragma once
// The check's progress through the program's shared progress window.

#include "core/dialogs/ProgressWindow.h"
#include "updates/CheckServices.h"

#include <memory>

namespace cl {

class ProgressWindowView final : public CheckProgress {
public:
    void show(const QString& first, const QString& second) override;
    void close() override;
    // The window while it shows; for tests that press its buttons.
    TshowProgressForm* window() const { return window_.get(); }

private:
    std::unique_ptr<TshowProgressForm> window_;
};

} // namespace cl
