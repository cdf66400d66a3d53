#pragma once
// "Headline" and "Text": the title or address text of the banner the create wizard composes, with
// its font, style and size. Every change reaches the wizard's preview at once.

#include "editor/fields/FrontPage.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace cl {

class UserDialogs;

enum class BannerText { Title, Address };

struct BannerTextStyle {
    QString text;
    QString fontName;
    int style = 0;
    int size = 18; // as stored: twice the shown size while a capture is styled
    bool operator==(const BannerTextStyle&) const = default;
};

class BannerFontDialog : public QDialog {
    Q_OBJECT
public:
    BannerFontDialog(BannerText which, const BannerTextStyle& initial, bool captureMode,
                     const QString& siteName, FrontPageSource frontPage, UserDialogs& dialogs,
                     QWidget* parent = nullptr);

    BannerTextStyle style() const;
    bool makeCaptureDefault() const { return captureDefault_ && captureDefault_->isChecked(); }

    std::function<void(const BannerTextStyle&)> changed;
    std::function<void()> centreRequested;

    QLineEdit* textField() const { return text_; }
    QMenu* textMenu() const { return textMenu_; }
    QPushButton* getButton() const { return get_; }
    QListWidget* fontList() const { return fonts_; }
    QListWidget* styleList() const { return styles_; }
    QListWidget* sizeList() const { return sizes_; }
    QSpinBox* sizeField() const { return size_; }
    QLineEdit* chosenFont() const { return chosenFont_; }
    QLineEdit* chosenStyle() const { return chosenStyle_; }
    QPushButton* centreButton() const { return centre_; }
    QCheckBox* captureDefaultBox() const { return captureDefault_; }

private:
    void report();
    void takeFromBrowser();

    BannerText which_;
    bool captureMode_;
    FrontPageSource frontPage_;
    UserDialogs& dialogs_;
    QLineEdit* text_;
    QMenu* textMenu_;
    QPushButton* get_;
    QListWidget* fonts_;
    QListWidget* styles_;
    QListWidget* sizes_;
    QSpinBox* size_;
    QLineEdit* chosenFont_;
    QLineEdit* chosenStyle_;
    QPushButton* centre_;
    QCheckBox* captureDefault_ = nullptr;
    bool settingUp_ = true;
};

} // namespace cl
