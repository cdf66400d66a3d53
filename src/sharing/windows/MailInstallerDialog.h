#pragma once
// Before a package is mailed: the name of the collection it carries, and whether it goes as a zip
// or as an installer zipped afterwards. Each tick is kept in the settings at once.

#include "core/Settings.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

namespace cl {

class MailInstallerDialog : public QDialog {
    Q_OBJECT
public:
    MailInstallerDialog(Settings& settings, std::function<void()> saveSettings, const QString& proposedName,
                        QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QCheckBox* zipInstead() const { return zipInstead_; }
    QCheckBox* zipAfter() const { return zipAfter_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Runs the dialog modally: the name on "OK", nothing on "Cancel".
    static std::optional<QString> ask(Settings& settings, std::function<void()> saveSettings,
                                      const QString& proposedName, QWidget* parent = nullptr);

private:
    void ticked(QCheckBox* box, bool on);

    Settings& settings_;
    std::function<void()> saveSettings_;
    QLineEdit* name_;
    QCheckBox* zipInstead_;
    QCheckBox* zipAfter_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace cl
