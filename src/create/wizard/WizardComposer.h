#pragma once
// What the create wizard does with its layout, without any widget: starting in a mode, backgrounds,
// sizes, the placed picture with the resize question, texts, frame, selection with Copy and Delete,
// Render and Undo, dragging, pipettes and the colour warning. The window only shows and forwards.

#include "create/wizard/BannerRenderer.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <string>

namespace cl {

struct Settings;
class UserDialogs;

enum class WizardMode { New, CaptureFromBrowser, EditExisting };

struct WizardStart {
    WizardMode mode = WizardMode::New;
    QString title;   // the page title in "CaptureFromBrowser"
    QString address; // the page address in "CaptureFromBrowser"
    QImage picture;  // the cardlinker's picture in "EditExisting"
};

enum class LayoutItem { None, Picture, Title, Address };
enum class Pipette { None, Background, Edit, Title, Address, Frame };

namespace wizard_message {
inline const QString PictureTooBig = QStringLiteral(
    "The picture is to big to fit into the Cardlinker!\n\r\n\rWould you like to resize the picture?");
inline const QString SizeErasesBackground =
    QStringLiteral("Changing the size will erase the background. Do you want to procede?");
inline const QString SameColours = QStringLiteral(
    "Please note that you have defined one or both of the Address and Title colors the same as the "
    "background color! You may have trouble seeing it. To be able to see it, please change the "
    "conflicting color!");
inline const QString GraphicsDirectHint = QStringLiteral(
    "You may also set Cardlinker to capture graphics directly after \"Capture from web browser\". To do "
    "that, click the \"Settings\" tab and check \"Graphics direct\" in the \"Capture Mode\" area.");
inline const QString DragPicture =
    QStringLiteral("Click and drag the pasted picture to the desired position!");
inline const QString DragTitle =
    QStringLiteral("Click and drag the Cardlinker Title to the desired position!");
inline const QString DragAddress =
    QStringLiteral("Click and drag the Cardlinker Address to the desired position!");
inline const QString DragSelection = QStringLiteral("Click and drag to create a selection rectangle");
} // namespace wizard_message

// The size a picture takes after "Yes" to the resize question: kept in proportion by a whole
// percentage, rounded half to even.
QSize ResizedToFit(QSize picture, QSize banner);
// The colour a captured picture suggests for the background: one of its corners.
QColor SmartBackgroundColour(const QImage& picture);

class WizardComposer {
public:
    WizardComposer(Settings& settings, UserDialogs& dialogs);

    void start(const WizardStart& start);
    WizardMode mode() const { return mode_; }
    const BannerLayout& layout() const { return layout_; }
    LayoutText& text(TextRole role) { return role == TextRole::Title ? layout_.title : layout_.address; }
    const LayoutText& text(TextRole role) const {
        return role == TextRole::Title ? layout_.title : layout_.address;
    }
    // A changed text keeps its dragged place; colours changed here count for the colour warning.
    void setText(TextRole role, const LayoutText& text);

    // Backgrounds.
    void setBackgroundColour(const QColor& colour); // and choose the solid background
    void useSolidBackground();
    // A ".gif" of the library; a file that cannot be read gives a blank background. False then.
    bool useTheme(const QString& path);
    bool solidBackground() const { return layout_.backgroundKind == BackgroundKind::Color; }

    // Sizes: a preset asks first when the background is solid; the spin boxes do not ask.
    bool choosePreset(QSize size);
    void setWidth(int width);
    void setHeight(int height);

    // The placed picture; a picture larger than the banner asks whether to resize it.
    void placePicture(const QImage& picture);
    // A screen capture: placed, and on the first capture the smart background when it is on.
    void placeCapture(const QImage& picture);
    void removePicture();
    bool hasPicture() const { return layout_.picture.has_value(); }

    void setFrame(const FrameChoice& frame);

    // Selection in banner pixels.
    void select(QPoint from, QPoint to);
    void selectAll();
    void clearSelection() { selection_ = {}; }
    const QRect& selection() const { return selection_; }
    QImage copySelection() const;
    void deleteSelection();
    const QColor& editColour() const { return editColour_; }
    void setEditColour(const QColor& colour) { editColour_ = colour; }

    void render();
    void undo();
    bool canUndo() const { return undo_.has_value(); }
    bool canRender() const;

    // Dragging, in work-canvas units.
    LayoutItem itemAt(QPoint work) const;
    QPoint itemPosition(LayoutItem item) const;
    void moveItem(LayoutItem item, QPoint topLeft);
    QString statusAt(QPoint work) const;

    // Pipettes: arming the armed one again disarms it.
    void armPipette(Pipette pipette);
    Pipette armedPipette() const { return pipette_; }
    // Takes the preview's colour at a banner pixel for the armed pipette.
    void pick(QPoint bannerPixel);

    // True once while a used text has the background colour on a solid background.
    bool colourWarningDue();

    // What the view shows: the banner as OK would make it, before colour reduction.
    const QImage& preview() const;
    // The finished banner as GIF data (rendered first when a text or a scaled picture needs it).
    std::string finish();

private:
    struct UndoState {
        QImage background;
        std::optional<PlacedPicture> picture;
        FrameChoice frame;
        LayoutText title, address;
    };

    void changed() { previewValid_ = false; }
    void keepForUndo();
    void coloursChanged();
    void rebuildSolid();
    void centreItems();
    void bannerSizedBackground();
    void applyStartTexts(const WizardStart& start);

    Settings& settings_;
    UserDialogs& dialogs_;
    WizardMode mode_ = WizardMode::New;
    BannerLayout layout_;
    QRect selection_;
    QColor editColour_;
    std::optional<UndoState> undo_;
    Pipette pipette_ = Pipette::None;
    bool captured_ = false;
    bool warned_ = false;
    mutable QImage preview_;
    mutable bool previewValid_ = false;
};

} // namespace cl
