#pragma once
// The editor's Password tab: user, password and optional value of the cardlinker, behind the master
// password. The editor embeds it and saves its entry with the cardlinker.

#include "ClipboardCopy.h"
#include "PasswordAccess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>

namespace cl {

class TpasswordTab : public QWidget {
    Q_OBJECT
public:
    TpasswordTab(PasswordStore& store, UserDialogs& dialogs, QWidget* parent = nullptr);

    // Another cardlinker in the editor (empty path: not saved yet).
    void setCardlinker(const std::filesystem::path& cardlinker);
    // Copy buttons and the masked password follow the preferences.
    void setOptions(bool copyButtons, bool passwordMasked);
    // The values in the fields (the stored ones until edited).
    PasswordEntry entry() const;

    QPushButton* accessButton() const { return access_; }
    QPushButton* settingsButton() const { return settings_; }
    QLineEdit* masterField() const { return master_; }
    QLineEdit* field(int index) const { return fields_[index]; }
    QPushButton* copyButton(int index) const { return copies_[index]; }
    QLabel* notice() const { return notice_; }

    std::function<void()> openPasswordSettings; // the preferences' "Password" page

signals:
    void entryEdited();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submitMaster();
    void showStored();
    void refresh();

    PasswordAccess state_;
    ClipboardCopy clipboard_;
    bool copyButtons_ = true;
    QLabel* notice_;
    QPushButton* settings_;
    QPushButton* access_;
    QLineEdit* master_;
    QPushButton* masterOk_;
    std::array<QLabel*, 3> labels_{};
    std::array<QLineEdit*, 3> fields_{};
    std::array<QPushButton*, 3> copies_{};
};

} // namespace cl
