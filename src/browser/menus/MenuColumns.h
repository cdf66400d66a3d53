#pragma once
// Long menus break into columns: on the usual screen heights every entry whose position, counted
// from 0 with separators, is a non-zero multiple of n starts a new column; on other heights Qt
// breaks them where the screen ends. Qt has no explicit column break, so a proxy style sizes the
// entries of such a menu evenly and sets the column height to exactly n entries.

#include <QMenu>
#include <QProxyStyle>

namespace cl {

// n for the screen height: 15 for 480, 25 for 600, 35 for 768, 45 for 1024, 55 above 1025; 0
// (the breaks are left as they are) for any other height.
int menuColumnLength(int screenHeight);

class MenuColumnStyle final : public QProxyStyle {
public:
    MenuColumnStyle();

    // Breaks `menu` every menuColumnLength(screenHeight) entries when it is longer than that.
    void apply(QMenu& menu, int screenHeight);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    static int columnLength(const QWidget* widget);
    int entryHeight(const QWidget* menu) const;
    int usableHeight(const QWidget* menu) const;
};

// The height of the primary screen, which decides the column length.
int primaryScreenHeight();

} // namespace cl
