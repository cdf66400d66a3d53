/*
 * Adapts the editor window to the CaptureEditor interface. It holds only a reference to the
 * TmainForm, so that form must outlive the target.
 */
#pragma once
// Capture's view of the editor window.

#include "create/capture/BrowserCapture.h"

namespace cl {

class TmainForm;

class EditorCaptureTarget final : public CaptureEditor {
public:
    explicit EditorCaptureTarget(TmainForm& editor) : editor_(editor) {}

    bool startNew() override;
    bool clear() override;
    bool convert(const std::string& gif) override;
    void setSite(const QString& name, const QString& address) override;
    QString heldFile() const override;
    void reload(const QString& path) override;
    void setPictureCaption(const QString& caption) override;
    void showAddressInfo() override;

private:
    TmainForm& editor_;
};

} // namespace cl
