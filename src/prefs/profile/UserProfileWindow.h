#pragma once
// The user profile dialog: twelve fields read anew at each opening, written on "OK" only.

#include "collections/store/UserDialogs.h"
#include "SignatureFile.h"
#include "UserProfile.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace cl {

class TuserProfileForm : public QDialog {
    Q_OBJECT
public:
    TuserProfileForm(const UserProfile& profile, const SignatureFile& signature, UserDialogs& dialogs,
                     QWidget* parent = nullptr);
    ~TuserProfileForm() override;

    // The edit of a key (the country is the line edit of its drop-down).
    QLineEdit* field(std::string_view key) const;
    QComboBox* country() const { return country_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* signatureButton() const { return signature_; }

private:
    void save();

    UserProfile profile_;
    SignatureFile signatureFile_;
    UserDialogs& dialogs_;
    std::array<QLineEdit*, kProfileFields.size()> fields_{};
    QComboBox* country_;
    QPushButton* signature_;
    QPushButton* ok_;
};

// Opens the dialog modally 50 pixels below the browser window's top.
void ShowUserProfile(const std::filesystem::path& settingsFolder,
                     const std::filesystem::path& signatureFolder, UserDialogs& dialogs);

} // namespace cl
