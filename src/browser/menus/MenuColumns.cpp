#include "browser/menus/MenuColumns.h"

#include <QApplication>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace cl {

namespace {

const char* const kColumnLength = "cardlinkerColumnLength";

int screenHeightOf(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen ? screen->availableGeometry().height() : primaryScreenHeight();
}

} // namespace

int menuColumnLength(int screenHeight) {
    switch (screenHeight) {
    case 480:
        return 15;
    case 600:
        return 25;
    case 768:
        return 35;
    case 1024:
        return 45;
    default:
        return screenHeight > 1025 ? 55 : 0;
    }
}

int primaryScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

// The application style stays in charge of everything else; the proxy follows it.
MenuColumnStyle::MenuColumnStyle() : QProxyStyle(QApplication::style()->name()) {
}

void MenuColumnStyle::apply(QMenu& menu, int screenHeight) {
    const int n = menuColumnLength(screenHeight);
    const int length = n > 0 && menu.actions().size() > n ? n : 0;
    const bool styled = menu.style() == this;
    if (menu.property(kColumnLength).toInt() == length && styled == (length > 0)) return;
    menu.setProperty(kColumnLength, length);
    if (length == 0) {
        if (styled) menu.setStyle(nullptr);
    } else if (!styled) {
        menu.setStyle(this);
    } else {
        // A new column length: the menu lays its entries out anew, as after a change of style.
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(&menu, &change);
    }
}

int MenuColumnStyle::columnLength(const QWidget* widget) {
    return widget ? widget->property(kColumnLength).toInt() : 0;
}

// Every entry, separators included, gets the height of a plain entry, cut down when n of them
// would not fit on the screen.
int MenuColumnStyle::entryHeight(const QWidget* menu) const {
    QStyleOptionMenuItem option;
    option.initFrom(menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("X");
    const QFontMetrics metrics = menu->fontMetrics();
    const int natural =
        baseStyle()
            ->sizeFromContents(CT_MenuItem, &option,
                               {metrics.horizontalAdvance(option.text), metrics.height()}, menu)
            .height();
    return std::max(1, std::min(natural, usableHeight(menu) / columnLength(menu)));
}

int MenuColumnStyle::usableHeight(const QWidget* menu) const {
    const int margins = baseStyle()->pixelMetric(PM_MenuVMargin, nullptr, menu) +
                        baseStyle()->pixelMetric(PM_MenuPanelWidth, nullptr, menu);
    const QMargins contents = menu->contentsMargins();
    return screenHeightOf(menu) - 2 * margins - contents.top() - contents.bottom();
}

QSize MenuColumnStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem && columnLength(widget) > 0) result.setHeight(entryHeight(widget));
    return result;
}

// A menu starts a new column where the next entry would pass the screen's height less twice this
// frame; choosing the frame so that exactly n entries fit puts the breaks where they belong.
int MenuColumnStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    const int n = columnLength(widget);
    if (metric != PM_MenuDesktopFrameWidth || n == 0) return QProxyStyle::pixelMetric(metric, option, widget);
    return std::max(0, (usableHeight(widget) - n * entryHeight(widget)) / 2);
}

} // namespace cl
