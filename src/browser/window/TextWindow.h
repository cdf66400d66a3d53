#pragma once
// The read-only windows of the hub's description, comments and link page buttons.

#include <QDialog>
#include <QTextBrowser>

#include <functional>

namespace cl {

// The link page's text as HTML: everything escaped, web and e-mail addresses made into links.
QString LinkPageHtml(const QString& text);

class TextWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Description, Comments, LinkPage };

    TextWindow(Kind kind, const QString& siteName, const QString& text, QWidget* parent = nullptr);

    QTextBrowser* view() const { return view_; }
    // Where a clicked link of the link page goes: a web address or an e-mail address.
    std::function<void(const QString& address)> openAddress;
    std::function<void(const QString& mailAddress)> openMail;

private:
    QTextBrowser* view_;
};

} // namespace cl
