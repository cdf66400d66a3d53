#pragma once
// Shows the web addresses of a plain text area as links; Ctrl+click on one hands it on.

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

#include <functional>

namespace cl {

class LinkHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override;
};

// Underlines the area's addresses and calls `launch` with the one under a Ctrl+click.
void ShowAddressesAsLinks(QPlainTextEdit* area, std::function<void(const QString&)> launch);

} // namespace cl
