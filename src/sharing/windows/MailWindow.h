#pragma once
// "Mail collection": recipients (each box remembering its addresses), subject, message, signature
// and attachments, in one of three modes (a mailed package, a plain message, a response). Sending
// hides it behind the "Sending Mail" window; it closes once the send has ended, and whatever way it
// closes, a package made for it is gone afterwards.

#include "browser/launch/AddressHistory.h"
#include "browser/launch/AddressHistoryBox.h"
#include "MailProgressWindow.h"
#include "MailWindowMode.h"
#include "sharing/mail/SendMail.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace cl {

inline constexpr char kToHistoryKey[] = "HKEY_CURRENT_USER\\Software\\Bramblewick\\Mail\\maildatabase";
inline constexpr char kCcHistoryKey[] = "HKEY_CURRENT_USER\\Software\\Bramblewick\\Mail\\CCdatabase";
inline constexpr char kBccHistoryKey[] = "HKEY_CURRENT_USER\\Software\\Bramblewick\\Mail\\BCCdatabase";
inline constexpr int kMailHistoryLimit = 1000;

struct MailWindowSetup {
    Settings& settings;
    std::function<void()> saveSettings;
    std::filesystem::path settingsFolder; // the registry file with the address histories
    MailSetup mail;                       // signature folder, current cardlinker, package file ...
    MailMode mode = MailMode::Package;
    MailPrefill prefill;
    bool withoutAddress = false; // a response to a cardlinker that has no address
    qint64 packageSize = -1;
};

struct MailWindowHooks {
    std::function<Connection()> connectionState; // by default connected
    std::function<bool()> dial;                  // a modem connection for the send
    std::function<void()> editSignature;
};

class MailWindow : public QDialog {
    Q_OBJECT
public:
    MailWindow(MailWindowSetup setup, MailDialogs& dialogs, QWidget* parent = nullptr);
    ~MailWindow() override;

    MailWindowHooks hooks;

    // Shows the window modally until it closes; how the send ended, nothing when none was made.
    std::optional<MailResult> run();

    QLabel* topText() const { return top_; }
    QLabel* addressLabel() const { return addressLabel_; }
    QLabel* messageLabel() const { return messageLabel_; }
    AddressHistoryBox* toBox() const { return to_; }
    AddressHistoryBox* ccBox() const { return cc_; }
    AddressHistoryBox* bccBox() const { return bcc_; }
    QPushButton* deleteToButton() const { return deleteTo_; }
    QLineEdit* subjectField() const { return subject_; }
    QPlainTextEdit* messageField() const { return message_; }
    QCheckBox* useSignature() const { return useSignature_; }
    QCheckBox* attachCurrent() const { return attachCurrent_; }
    QCheckBox* attachPersonal() const { return attachPersonal_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* cancelButton() const { return cancel_; }
    QStatusBar* statusBar() const { return status_; }
    MailProgressWindow* progressWindow() const { return progress_.get(); }

signals:
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Recipients {
        std::unique_ptr<AddressHistory> history;
        AddressHistoryBox* box = nullptr;
    };
    AddressHistoryBox* addRecipientRow(QGridLayout& grid, int row, const QString& label, const char* key,
                                       const QString& hint, const QString& deleteHint, QPushButton** deleteButton);
    void hint(QWidget* widget, const QString& text);
    void remember(AddressHistoryBox* box);
    void forget(AddressHistoryBox* box);
    MailForm form() const;
    void send();
    void sendingEnded(MailResult result);
    void finish();
    void frontOverEditor();

    MailWindowSetup setup_;
    MailDialogs& dialogs_;
    std::map<AddressHistoryBox*, Recipients> recipients_;
    std::map<QObject*, QString> hints_;
    QLabel* top_;
    QLabel* addressLabel_;
    QLabel* messageLabel_;
    AddressHistoryBox* to_;
    AddressHistoryBox* cc_;
    AddressHistoryBox* bcc_;
    QPushButton* deleteTo_ = nullptr;
    QPushButton* deleteCc_ = nullptr;
    QPushButton* deleteBcc_ = nullptr;
    QLineEdit* subject_;
    QPlainTextEdit* message_;
    QCheckBox* useSignature_;
    QCheckBox* attachCurrent_;
    QCheckBox* attachPersonal_;
    QPushButton* send_;
    QPushButton* cancel_;
    QStatusBar* status_;
    QTimer frontTimer_;
    std::unique_ptr<MailProgressWindow> progress_;
    std::unique_ptr<MailProgressView> progressView_;
    std::unique_ptr<MailSending> sending_;
    std::optional<MailResult> result_;
    bool closing_ = false;
};

} // namespace cl
