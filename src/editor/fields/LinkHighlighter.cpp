/*
 * Makes the web addresses in a plain text area look and act like links. LinkHighlighter
 * underlines, in dark blue, each span that FindWebAddresses reports for a text block. LinkClicks
 * watches the area's viewport and turns a Ctrl+left release over an address into a call of the
 * launch callback. ShowAddressesAsLinks attaches both to one area and adds the Ctrl+click note to
 * its tooltip.
 */
#include "editor/fields/LinkHighlighter.h"

#include "core/text/WebAddresses.h"

#include <QMouseEvent>

namespace cl {

namespace {

class LinkClicks : public QObject {
public:
    LinkClicks(QPlainTextEdit* area, std::function<void(const QString&)> launch)
        : QObject(area), area_(area), launch_(std::move(launch)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only releases are looked at, and only with the left button and Ctrl held; everything
        // else passes on to the area untouched.
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier)) return false;
        // The filter sits on the viewport, so the event position is already in the coordinates
        // that cursorForPosition expects.
        const QTextCursor at = area_->cursorForPosition(mouse->position().toPoint());
        const QString address = WebAddressAt(at.block().text(), at.positionInBlock());
        if (address.isEmpty()) return false;
        launch_(address);
        // Returning true keeps the area from also handling this release; a release that misses an
        // address falls through.
        return true;
    }

private:
    QPlainTextEdit* area_;
    std::function<void(const QString&)> launch_;
};

} // namespace

void LinkHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat link;
    link.setForeground(QColor(0, 0, 200));
    link.setFontUnderline(true);
    for (const TextSpan& span : FindWebAddresses(text))
        setFormat(span.start, span.length, link);
}

void ShowAddressesAsLinks(QPlainTextEdit* area, std::function<void(const QString&)> launch) {
    // The highlighter is parented to the document and the filter to the area, so both go away with
    // the area.
    new LinkHighlighter(area->document());
    area->viewport()->installEventFilter(new LinkClicks(area, std::move(launch)));
    area->setToolTip(area->toolTip().isEmpty()
                         ? QStringLiteral("Ctrl+click an address to open it")
                         : area->toolTip() + QStringLiteral(" (Ctrl+click an address to open it)"));
}

} // namespace cl
