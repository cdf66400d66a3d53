#pragma once
// "Headline Default" and "Text Default": the font, style and shrink factor that new banners start
// with.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace cl {

struct Settings;

enum class DefaultFont { Headline, Text };

class DefaultFontDialog : public QDialog {
    Q_OBJECT
public:
    DefaultFontDialog(DefaultFont which, Settings& settings, QWidget* parent = nullptr);

    QListWidget* fontList() const { return fonts_; }
    QListWidget* styleList() const { return styles_; }
    QLineEdit* shrinkField() const { return shrink_; }
    QLabel* preview() const { return preview_; }
    int shrinkFactor() const { return shrinkFactor_; }

    void accept() override;

private:
    void redrawPreview();

    DefaultFont which_;
    Settings& settings_;
    QListWidget* fonts_;
    QListWidget* styles_;
    QLineEdit* shrink_;
    QLabel* preview_;
    int shrinkFactor_;
};

// "Cardlinker" at 40 points, drawn at double size with smoothing and reduced.
QImage FontPreviewImage(const QFont& font, const QColor& colour, QSize size);

} // namespace cl
