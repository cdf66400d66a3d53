#pragma once
// "Create a Cardlinker": the window in which the user composes a banner. It shows the composer's
// preview and forwards every control to it; the banner is reduced to GIF colours only on OK.

#include "create/wizard/BannerView.h"
#include "create/wizard/WizardComposer.h"
#include "editor/fields/FrontPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>
#include <optional>

namespace cl {

struct Settings;
class UserDialogs;

struct CreateWizardSetup {
    Settings& settings;
    UserDialogs& dialogs;
    QString libraryFolder;     // the theme pictures (".gif")
    QString siteName;          // offered in the text dialogs' context menu
    FrontPageSource frontPage; // "Get Title" / "Get Address"
    std::function<void()> openCaptureSettings;
    // The colour dialog; nothing when cancelled. Empty: the desktop's colour dialog.
    std::function<std::optional<QColor>(const QColor& current)> chooseColour;
    // The picture of the page a capture comes from, as the browser shows it; null when there is none.
    std::function<QImage()> pagePicture;
    // A screen capture that leaves the chosen area on the clipboard. Empty: the capture window over
    // the page's picture in a capture's wizard (so it works with the browser covered and where the
    // desktop gives no picture), else over the desktop's.
    std::function<bool()> captureScreen;
};

class CreateWizard : public QDialog {
    Q_OBJECT
public:
    explicit CreateWizard(CreateWizardSetup setup, QWidget* parent = nullptr);

    // Resets the window for one opening (frame, background, page, undo, positions).
    void begin(const WizardStart& start);
    // Offered in the text dialogs' context menu: the open cardlinker's site name.
    void setSiteName(const QString& name) { setup_.siteName = name; }
    // The banner's GIF data once the user pressed OK.
    const std::string& banner() const { return banner_; }

    WizardComposer& composer() { return composer_; }
    BannerView* view() const { return view_; }
    QPushButton* button(const QString& caption) const;
    QTabWidget* pages() const { return pages_; }
    QCheckBox* titleUse() const { return titleUse_; }
    QCheckBox* addressUse() const { return addressUse_; }
    QComboBox* sizePresets() const { return presets_; }
    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }
    QCheckBox* frameBox(FrameStyle style) const;
    QComboBox* frameWidth() const { return frameWidth_; }
    QListWidget* themes() const { return themes_; }
    QLabel* statusLine() const { return status_; }
    // The font dialog of a text, for a test to reach while it is open.
    QDialog* openFontDialog() const { return fontDialog_; }

    void captureGraphics();
    void pasteOrRemovePicture();
    void copySelection();
    void deleteSelection();
    void renderLayout();
    void undoLast();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTopRow();
    QWidget* buildTextPage();
    QWidget* buildSizePage();
    QWidget* buildFramePage();
    QWidget* buildBackgroundPage();
    QWidget* buildSettingsPage();
    QPushButton* makeButton(const QString& caption, const QString& hint, std::function<void()> run);
    QPushButton* makePipette(Pipette which, const QString& hint);
    QPushButton* makeColourButton(const QString& hint, std::function<QColor()> current,
                                  std::function<void(const QColor&)> take);
    void editText(TextRole role);
    void frameBoxToggled(FrameStyle style, bool on);
    void loadThemes();
    void loadPictureFromFile();
    void placeClipboardPicture();
    void refresh();
    void updateControls();
    void checkColours();
    void startTimerWork();
    QImage pictureToMark() const;
    void accept() override;
    void rememberChoices();

    CreateWizardSetup setup_;
    WizardComposer composer_;
    BannerView* view_;
    QTabWidget* pages_;
    QLabel* status_;
    QPushButton* capture_;
    QPushButton* paste_;
    QPushButton* copy_;
    QPushButton* delete_;
    QPushButton* render_;
    QPushButton* undo_;
    QRadioButton* solid_;
    QRadioButton* theme_;
    QCheckBox* titleUse_;
    QCheckBox* addressUse_;
    QComboBox* presets_;
    QSpinBox* width_;
    QSpinBox* height_;
    QCheckBox* solidFrame_;
    QCheckBox* dottedFrame_;
    QCheckBox* dashedFrame_;
    QComboBox* frameWidth_;
    QListWidget* themes_;
    QCheckBox* smartBackground_;
    QCheckBox* graphicsDirect_;
    QList<QPair<Pipette, QPushButton*>> pipettes_;
    QList<QPair<std::function<QColor()>, QPushButton*>> swatches_;
    QFileSystemWatcher libraryWatch_;
    QDialog* fontDialog_ = nullptr;
    std::string banner_;
    bool updating_ = false;
    bool startPending_ = false;
};

} // namespace cl
