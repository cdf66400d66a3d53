#pragma once
// The "Navigate" dialog: an address box with the remembered addresses; "Go" launches what is typed
// (a mail address as a mail), "Delete" forgets the shown address.

#include "browser/launch/AddressHistoryBox.h"

#include <QDialog>
#include <QPushButton>

#include <functional>

namespace cl {

inline constexpr char kNavigateStartText[] = "http://www.";

class NavigateDialog : public QDialog {
    Q_OBJECT
public:
    NavigateDialog(AddressHistory& history, bool closeOnGo, QWidget* parent = nullptr);
    ~NavigateDialog() override;

    std::function<void(const QString& address)> launchAddress;
    std::function<void(const QString& address)> launchMail;
    std::function<void(const QString& message)> tell;

    AddressHistoryBox* addressBox() const { return box_; }
    QPushButton* goButton() const { return go_; }
    QPushButton* deleteButton() const { return delete_; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void go();
    void deleteShown();

    AddressHistory& history_;
    bool closeOnGo_;
    AddressHistoryBox* box_;
    QPushButton* go_;
    QPushButton* delete_;
};

// Shows the dialog modally below the visible main window, pausing Auto Surf meanwhile.
void RunNavigateDialog(AddressHistory& history, bool closeOnGo, const std::function<void(const QString&)>& launchAddress,
                       const std::function<void(const QString&)>& launchMail);

} // namespace cl
