#pragma once
// The read-only windows in which the hub shows a cardlinker's description, comments or link page.

#include "document/CardlinkerRecord.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include <functional>

namespace cl {

// The text as HTML with its web and e-mail addresses as links.
QString TextWithLinksHtml(const QString& text);

class CardlinkerTextWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Description, Comments, LinkPage };

    CardlinkerTextWindow(Kind kind, const CardlinkerRecord& record, QWidget* parent = nullptr);

    QTextBrowser* view() const { return view_; }
    QLabel* nameLabel() const { return name_; }       // only the description window has one
    QLabel* addressLabel() const { return address_; } // likewise
    QPushButton* okButton() const { return ok_; }

    std::function<void(const QString& address)> launchAddress;
    std::function<void(const QString& mailAddress)> launchMail;
    // Runs when the window closes (the link page window stops the hub's display timer).
    std::function<void()> closed;

protected:
    void done(int result) override;

private:
    QTextBrowser* view_;
    QLabel* name_ = nullptr;
    QLabel* address_ = nullptr;
    QPushButton* ok_;
};

} // namespace cl
