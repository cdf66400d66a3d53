#pragma once
// The program's own dialogs behind the questions of packaging, importing and mail.

#include "collections/preview/PreviewServices.h"
#include "sharing/mail/SendMail.h"
#include "sharing/packages/PackageDialogs.h"

#include <filesystem>
#include <functional>

class QWidget;

namespace cl {

class QtPackageDialogs final : public PackageDialogs {
public:
    QtPackageDialogs(std::filesystem::path settingsFolder, QWidget* parent = nullptr)
        : settingsFolder_(std::move(settingsFolder)), parent_(parent) {}

    // The collection chooser of an import ("zip" or "exebrowser" mode).
    std::function<std::optional<QString>(const QString& mode)> collectionChooser;

    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override {
        return InfoDialogQuestions().ask(text, buttons, alignment);
    }
    std::optional<QString> askPackagePassword() override;
    std::optional<QString> choosePackageFile(const QString& fileName) override;
    std::optional<QString> askZipPassword() override;
    std::optional<QString> chooseCollection(const QString& mode) override;

private:
    std::filesystem::path settingsFolder_; // where the save dialog keeps its history
    QWidget* parent_;
};

class QtMailDialogs final : public MailDialogs {
public:
    std::function<void()> userPreferences;

    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override {
        return InfoDialogQuestions().ask(text, buttons, alignment);
    }
    void openUserPreferences() override {
        if (userPreferences) userPreferences();
    }
};

} // namespace cl
