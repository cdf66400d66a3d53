/*
 * A modal dialog that builds a banner: the view, the top row and five tabs turn user actions into
 * calls on the WizardComposer, which owns the layout, the selection, undo and the armed pipette.
 * Each change ends in refresh, which repaints the view, reads every control back from the layout
 * through updateControls (the updating_ flag keeps those programmatic changes from feeding back
 * into the composer) and queues the same-colour check. The Paste button's caption carries state:
 * it reads "Delete" while a placed picture can be removed. begin resets the composer and the
 * controls and arms a delayed start step that runs once the dialog is shown. OK encodes the banner
 * as GIF data and writes the chosen colours back into the settings.
 */
#include "create/wizard/CreateWizard.h"

#include "collections/store/UserDialogs.h"
#include "core/dialogs/InfoDialog.h"
#include "core/Settings.h"
#include "core/startup/ProcessMessages.h"
#include "create/wizard/BannerStyle.h"
#include "editor/dialogs/BannerFontDialog.h"
#include "editor/dialogs/ScreenCaptureWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMimeData>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace cl {

namespace {

// Marks the capture button while a capture runs and the button of the armed pipette.
const QString kArmedStyle = QStringLiteral("background-color: yellow;");
// Each combo box entry carries its QSize as item data, which is what choosePreset receives.
const QList<QSize> kPresets{{468, 60}, {430, 60}, {400, 60}, {350, 60}, {300, 60}, {250, 60}, {100, 60},
                            {468, 30}, {430, 30}, {400, 30}, {350, 30}, {300, 30}, {250, 30}, {100, 30}};

QString presetCaption(QSize size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// Decides whether Paste is enabled; mimeData can be null, hence the check.
bool clipboardHasPicture() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

// Returns a null QImage when the clipboard holds no picture; callers test isNull.
QImage clipboardPicture() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasImage()) return {};
    return qvariant_cast<QImage>(data->imageData());
}

// The dialog's size is the shown size; a capture's style keeps twice that, a normal one a third of
// the work canvas's.
int dialogSize(int workSize, bool capture) {
    // Example: a work size of 54 is shown as 18 in a normal dialog and stays 54 in a capture
    // dialog. max(1) keeps work sizes 1 and 2 from showing as 0.
    return capture ? workSize : std::max(1, workSize / kWorkScale);
}
int workSizeOf(int dialogValue, bool capture) {
    // The inverse of dialogSize. A round trip drops the remainder: work size 55 is shown as 18 and
    // comes back as 54.
    return capture ? dialogValue : dialogValue * kWorkScale;
}

} // namespace

CreateWizard::CreateWizard(CreateWizardSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), composer_(setup_.settings, setup_.dialogs) {
    setWindowTitle(QStringLiteral("Create a Cardlinker"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Callbacks given in the setup are used as they are; these defaults fill only the empty ones.
    if (!setup_.chooseColour)
        setup_.chooseColour = [this](const QColor& current) -> std::optional<QColor> {
            const QColor chosen = QColorDialog::getColor(current, this);
            // getColor returns an invalid colour on cancel, which becomes nullopt so that nothing
            // changes.
            if (!chosen.isValid()) return std::nullopt;
            return chosen;
        };
    if (!setup_.captureScreen)
        setup_.captureScreen = [this] {
            return CaptureScreenToClipboard(setup_.dialogs, [this] { return pictureToMark(); });
        };

    view_ = new BannerView(composer_, this);
    // A layout change needs a full refresh; a selection change only updates the controls, since
    // the view repaints itself after selecting.
    connect(view_, &BannerView::layoutChanged, this, &CreateWizard::refresh);
    connect(view_, &BannerView::selectionChanged, this, &CreateWizard::updateControls);
    status_ = new QLabel(this);
    status_->setFrameShape(QFrame::StyledPanel);
    connect(view_, &BannerView::statusText, status_, &QLabel::setText);

    // The pages are built before begin runs below, because begin and updateControls use the
    // widgets these builders create.
    pages_ = new QTabWidget(this);
    pages_->addTab(buildTextPage(), QStringLiteral("Text"));
    pages_->addTab(buildSizePage(), QStringLiteral("Size"));
    pages_->addTab(buildFramePage(), QStringLiteral("Frame"));
    pages_->addTab(buildBackgroundPage(), QStringLiteral("Background"));
    pages_->addTab(buildSettingsPage(), QStringLiteral("Settings"));

    auto* ok = makeButton(QStringLiteral("OK"), QStringLiteral("Click to accept layout and continue"),
                          [this] { accept(); });
    // This is the only default button; makeButton turns autoDefault off for all the others, so
    // Enter accepts.
    ok->setDefault(true);
    auto* cancel = makeButton(QStringLiteral("Cancel"),
                              QStringLiteral("Click to cancel and discard the layout"), [this] { reject(); });
    auto* closing = new QHBoxLayout;
    closing->addWidget(status_, 1);
    closing->addWidget(ok);
    closing->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 0, Qt::AlignHCenter);
    layout->addWidget(buildTopRow());
    layout->addWidget(pages_);
    layout->addLayout(closing);

    // Each shortcut belongs to the dialog, so it works whichever child has focus.
    const auto shortcut = [this](const QKeySequence& keys, std::function<void()> run) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, std::move(run));
    };
    shortcut(QKeySequence(Qt::Key_Delete), [this] { deleteSelection(); });
    shortcut(QKeySequence(Qt::Key_Backspace), [this] { deleteSelection(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undoLast(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copySelection(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
        // Select all changes only the selection, so the controls and the view are updated without
        // a full refresh.
        composer_.selectAll();
        updateControls();
        view_->update();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_V), [this] {
        // Ctrl+V only pastes: while the caption reads "Delete" it does nothing, so the shortcut
        // never removes a picture.
        if (paste_->text() == QLatin1String("Paste") && paste_->isEnabled()) pasteOrRemovePicture();
    });

    // A clipboard change can switch the Paste button on or off.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CreateWizard::updateControls);
    // Files added to or removed from the library folder reload the theme list.
    connect(&libraryWatch_, &QFileSystemWatcher::directoryChanged, this, &CreateWizard::loadThemes);
    // Starts with a default WizardStart.
    begin({});
}

QWidget* CreateWizard::buildTopRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    capture_ = makeButton(QStringLiteral("Capture Graphics"),
                          QStringLiteral("Capture graphics from the screen"), [this] { captureGraphics(); });
    paste_ = makeButton(QStringLiteral("Paste"), QStringLiteral("Paste a picture from the clipboard"),
                        [this] { pasteOrRemovePicture(); });
    layout->addWidget(capture_);
    layout->addWidget(paste_);

    auto* background = new QGroupBox(QStringLiteral("Background Color"), row);
    auto* backgroundRow = new QHBoxLayout(background);
    solid_ = new QRadioButton(QStringLiteral("Solid"), background);
    solid_->setStatusTip(QStringLiteral("Use a solid background color"));
    // clicked fires only on a user click, not on the setChecked calls in updateControls.
    connect(solid_, &QRadioButton::clicked, this, [this] {
        composer_.useSolidBackground();
        refresh();
    });
    backgroundRow->addWidget(solid_);
    // Each colour button pairs a getter, used for the dialog's start colour and for the swatch
    // icon, with a setter; the refresh after a choice is done by makeColourButton.
    backgroundRow->addWidget(makeColourButton(
        QStringLiteral("Choose the background color"), [this] { return composer_.layout().backgroundColour; },
        [this](const QColor& colour) { composer_.setBackgroundColour(colour); }));
    backgroundRow->addWidget(makePipette(Pipette::Background, QStringLiteral("Pick the background color")));
    layout->addWidget(background);

    auto* edit = new QGroupBox(QStringLiteral("Edit Color"), row);
    auto* editRow = new QHBoxLayout(edit);
    editRow->addWidget(makeColourButton(
        QStringLiteral("Choose the color that fills a deleted selection"),
        [this] { return composer_.editColour(); },
        [this](const QColor& colour) { composer_.setEditColour(colour); }));
    editRow->addWidget(makePipette(Pipette::Edit, QStringLiteral("Pick the edit color")));
    copy_ = makeButton(QStringLiteral("Copy"), QStringLiteral("Copy the selection to the clipboard"),
                       [this] { copySelection(); });
    delete_ = makeButton(QStringLiteral("Delete"), QStringLiteral("Fill the selection with the edit color"),
                         [this] { deleteSelection(); });
    editRow->addWidget(copy_);
    editRow->addWidget(delete_);
    layout->addWidget(edit);

    render_ = makeButton(QStringLiteral("Render"), QStringLiteral("Render and antialias layout window"),
                         [this] { renderLayout(); });
    undo_ =
        makeButton(QStringLiteral("Undo"), QStringLiteral("Undo the last operation"), [this] { undoLast(); });
    layout->addWidget(render_);
    layout->addWidget(undo_);
    return row;
}

QWidget* CreateWizard::buildTextPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    const auto addRow = [&](TextRole role, int row) {
        const bool title = role == TextRole::Title;
        grid->addWidget(makeButton(title ? QStringLiteral("Title") : QStringLiteral("Address"),
                                   title ? QStringLiteral("Edit the title text and its font")
                                         : QStringLiteral("Edit the address text and its font"),
                                   [this, role] { editText(role); }),
                        row, 0);
        auto* use = new QCheckBox(QStringLiteral("Use"), page);
        use->setStatusTip(title ? QStringLiteral("Show the title on the banner")
                                : QStringLiteral("Show the address on the banner"));
        // updateControls calls setChecked, which emits toggled; without the updating_ guard those
        // programmatic changes would be written back into the composer.
        connect(use, &QCheckBox::toggled, this, [this, role](bool on) {
            if (updating_) return;
            LayoutText text = composer_.text(role);
            text.used = on;
            composer_.setText(role, text);
            refresh();
        });
        (title ? titleUse_ : addressUse_) = use;
        grid->addWidget(use, row, 1);
        grid->addWidget(
            makeColourButton(
                title ? QStringLiteral("Choose the title color") : QStringLiteral("Choose the address color"),
                [this, role] { return composer_.text(role).colour; },
                [this, role](const QColor& colour) {
                    LayoutText text = composer_.text(role);
                    text.colour = colour;
                    composer_.setText(role, text);
                }),
            row, 2);
        grid->addWidget(makePipette(title ? Pipette::Title : Pipette::Address,
                                    title ? QStringLiteral("Pick the title color")
                                          : QStringLiteral("Pick the address color")),
                        row, 3);
    };
    addRow(TextRole::Title, 0);
    addRow(TextRole::Address, 1);
    grid->setColumnStretch(4, 1);
    return page;
}

QWidget* CreateWizard::buildSizePage() {
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    presets_ = new QComboBox(page);
    presets_->setStatusTip(QStringLiteral("Select a banner size"));
    for (const QSize& size : kPresets)
        presets_->addItem(presetCaption(size), size);
    // activated is emitted only for a user's choice, so setting the index elsewhere cannot feed
    // back.
    connect(presets_, &QComboBox::activated, this, [this](int index) {
        composer_.choosePreset(presets_->itemData(index).toSize());
        refresh();
    });
    width_ = new QSpinBox(page);
    // The ranges match the full banner size, 468 x 60.
    width_->setRange(1, kFullBannerSize.width());
    height_ = new QSpinBox(page);
    height_->setRange(1, kFullBannerSize.height());
    // valueChanged is also emitted by the setValue calls in updateControls, hence the guard.
    connect(width_, &QSpinBox::valueChanged, this, [this](int value) {
        if (updating_) return;
        composer_.setWidth(value);
        refresh();
    });
    connect(height_, &QSpinBox::valueChanged, this, [this](int value) {
        if (updating_) return;
        composer_.setHeight(value);
        refresh();
    });
    row->addWidget(new QLabel(QStringLiteral("Select a Size:"), page));
    row->addWidget(presets_);
    row->addWidget(new QLabel(QStringLiteral("Width:"), page));
    row->addWidget(width_);
    row->addWidget(new QLabel(QStringLiteral("Height:"), page));
    row->addWidget(height_);
    row->addStretch();
    return page;
}

QWidget* CreateWizard::buildFramePage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    const auto box = [&](FrameStyle style, const QString& caption, int row) {
        auto* check = new QCheckBox(caption, page);
        check->setStatusTip(QStringLiteral("Draw a frame around the banner"));
        // All three boxes go through frameBoxToggled, which lets only one of them stay checked.
        connect(check, &QCheckBox::toggled, this, [this, style](bool on) { frameBoxToggled(style, on); });
        grid->addWidget(check, row, 0);
        return check;
    };
    solidFrame_ = box(FrameStyle::Solid, QStringLiteral("Draw Solid Frame"), 0);
    dottedFrame_ = box(FrameStyle::Dotted, QStringLiteral("Draw Dotted Frame"), 1);
    dashedFrame_ = box(FrameStyle::Dashed, QStringLiteral("Draw Dashed Frame"), 2);
    frameWidth_ = new QComboBox(page);
    // Item data runs 1 to 4 in index order; updateControls selects index width - 1, so this order
    // must stay.
    for (int width = 1; width <= 4; ++width)
        frameWidth_->addItem(QString::number(width), width);
    frameWidth_->setStatusTip(QStringLiteral("Select the frame width"));
    connect(frameWidth_, &QComboBox::activated, this, [this](int index) {
        FrameChoice frame = composer_.layout().frame;
        frame.width = frameWidth_->itemData(index).toInt();
        composer_.setFrame(frame);
        refresh();
    });
    grid->addWidget(new QLabel(QStringLiteral("Select Width:"), page), 0, 1);
    grid->addWidget(frameWidth_, 0, 2);
    grid->addWidget(makeColourButton(
                        QStringLiteral("Choose the frame color"),
                        [this] { return composer_.layout().frame.colour; },
                        [this](const QColor& colour) {
                            FrameChoice frame = composer_.layout().frame;
                            frame.colour = colour;
                            composer_.setFrame(frame);
                        }),
                    1, 1);
    grid->addWidget(makePipette(Pipette::Frame, QStringLiteral("Pick the frame color")), 1, 2);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* CreateWizard::buildBackgroundPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    theme_ = new QRadioButton(QStringLiteral("Load Theme from Library"), page);
    theme_->setStatusTip(QStringLiteral("Use a picture of the library as the background"));
    themes_ = new QListWidget(page);
    themes_->setMaximumHeight(90);
    // Does nothing without a current list item; otherwise the theme path is the library folder
    // joined with the listed file name. Clicking either the list or the radio button lands here.
    const auto takeTheme = [this] {
        if (!themes_->currentItem()) return;
        theme_->setChecked(true);
        composer_.useTheme(QDir(setup_.libraryFolder).filePath(themes_->currentItem()->text()));
        refresh();
    };
    connect(themes_, &QListWidget::itemClicked, this, takeTheme);
    connect(theme_, &QRadioButton::clicked, this, takeTheme);
    grid->addWidget(theme_, 0, 0);
    grid->addWidget(themes_, 1, 0, 1, 2);
    grid->addWidget(makeButton(QStringLiteral("Load From File"),
                               QStringLiteral("Place a picture from a file"),
                               [this] { loadPictureFromFile(); }),
                    0, 1);
    return page;
}

QWidget* CreateWizard::buildSettingsPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* settings =
        makeButton(QStringLiteral("Settings"), QStringLiteral("Click to launch capture preferences"),
                   [this] { setup_.openCaptureSettings(); });
    // Disabled when the setup gives no callback, since clicking would call an empty function.
    settings->setEnabled(bool(setup_.openCaptureSettings));
    auto* mode = new QGroupBox(QStringLiteral("Capture Mode"), page);
    auto* modeColumn = new QVBoxLayout(mode);
    smartBackground_ = new QCheckBox(QStringLiteral("Use Smart Background"), mode);
    smartBackground_->setStatusTip(QStringLiteral("Take the background color from the captured picture"));
    graphicsDirect_ = new QCheckBox(QStringLiteral("Graphics direct"), mode);
    graphicsDirect_->setStatusTip(
        QStringLiteral("Capture graphics directly after \"Capture from web browser\""));
    connect(smartBackground_, &QCheckBox::toggled, this,
            [this](bool on) { setup_.settings.useSmartBackground = std::string(on ? kYes : kNo); });
    connect(graphicsDirect_, &QCheckBox::toggled, this,
            [this](bool on) { setup_.settings.graphicsDirect = std::string(on ? kYes : kNo); });
    modeColumn->addWidget(smartBackground_);
    modeColumn->addWidget(graphicsDirect_);
    column->addWidget(settings, 0, Qt::AlignLeft);
    column->addWidget(mode);
    column->addStretch();
    return page;
}

QPushButton* CreateWizard::makeButton(const QString& caption, const QString& hint,
                                      std::function<void()> run) {
    auto* button = new QPushButton(caption, this);
    button->setStatusTip(hint);
    button->setToolTip(hint);
    // Keeps buttons other than OK from taking Enter while they have focus.
    button->setAutoDefault(false);
    // run may be empty; colour buttons connect their own handler afterwards.
    if (run) connect(button, &QPushButton::clicked, this, std::move(run));
    return button;
}

QPushButton* CreateWizard::makePipette(Pipette which, const QString& hint) {
    auto* button = makeButton(QStringLiteral("Pick"), hint, [this, which] {
        composer_.armPipette(which);
        updateControls();
    });
    // Recorded so that updateControls can highlight the button of the armed pipette.
    pipettes_.append({which, button});
    return button;
}

QPushButton* CreateWizard::makeColourButton(const QString& hint, std::function<QColor()> current,
                                            std::function<void(const QColor&)> take) {
    auto* button = makeButton(QStringLiteral("Color..."), hint, {});
    connect(button, &QPushButton::clicked, this, [this, current, take] {
        // The getter is called at click time, so the dialog opens on the colour the layout has
        // now; on cancel nothing changes.
        if (const auto chosen = setup_.chooseColour(current())) {
            take(*chosen);
            refresh();
        }
    });
    // Recorded so that updateControls can repaint the button's swatch from the getter.
    swatches_.append({current, button});
    return button;
}

QPushButton* CreateWizard::button(const QString& caption) const {
    // Matches a child button by the caption it shows now, which for Paste may read "Delete"; the
    // first match wins and nullptr means none.
    for (auto* candidate : findChildren<QPushButton*>())
        if (candidate->text() == caption) return candidate;
    return nullptr;
}

QCheckBox* CreateWizard::frameBox(FrameStyle style) const {
    switch (style) {
    case FrameStyle::Solid:
        return solidFrame_;
    case FrameStyle::Dotted:
        return dottedFrame_;
    case FrameStyle::Dashed:
        return dashedFrame_;
    // None has no check box, so callers loop only over the three drawn styles.
    case FrameStyle::None:
        break;
    }
    return nullptr;
}

void CreateWizard::begin(const WizardStart& start) {
    // The composer is started first, because the controls below and refresh read their state from
    // it.
    composer_.start(start);
    banner_.clear();
    pages_->setCurrentIndex(0);
    // The guard keeps these programmatic setChecked calls from reaching the composer or the
    // settings.
    updating_ = true;
    for (auto* box : {solidFrame_, dottedFrame_, dashedFrame_})
        box->setChecked(false);
    frameWidth_->setCurrentIndex(0);
    solid_->setChecked(composer_.solidBackground());
    smartBackground_->setChecked(setup_.settings.useSmartBackground == kYes);
    graphicsDirect_->setChecked(setup_.settings.graphicsDirect == kYes);
    updating_ = false;
    // A fresh layout has no placed picture, so the button offers Paste again.
    paste_->setText(QStringLiteral("Paste"));
    loadThemes();
    // The start step is deferred to the next showEvent, once per begin.
    startPending_ = true;
    refresh();
}

void CreateWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (startPending_) {
        startPending_ = false;
        // Run 100 ms later; startTimerWork checks visibility again, since the dialog may have been
        // closed meanwhile.
        QTimer::singleShot(100, this, &CreateWizard::startTimerWork);
    }
}

// "Graphics direct": a capture from the web browser may go straight on to the screen capture.
void CreateWizard::startTimerWork() {
    // Only a capture from the web browser has a start step.
    if (!isVisible() || composer_.mode() != WizardMode::CaptureFromBrowser) return;
    const Settings& s = setup_.settings;
    // With Graphics direct on, the screen capture starts at once; otherwise the hint comes only
    // when both the default capture fonts and the capture hint are on.
    if (s.graphicsDirect == kYes) return captureGraphics();
    if (s.useDefaultFontCaptureValues == kYes && s.howToCapture == kYes) {
        OfferHintSuppression(QStringLiteral("howToCapture"));
        setup_.dialogs.inform(wizard_message::GraphicsDirectHint);
    }
}

bool CreateWizard::event(QEvent* event) {
    // Status tips of the child widgets are shown in the status label at the bottom; returning true
    // consumes the event.
    if (event->type() == QEvent::StatusTip) {
        status_->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void CreateWizard::editText(TextRole role) {
    // A capture keeps its text sizes in work-canvas units, while other modes show a third of them
    // (see dialogSize).
    const bool capture = composer_.mode() == WizardMode::CaptureFromBrowser;
    // The state before the dialog opens, restored if the dialog is cancelled.
    const LayoutText before = composer_.text(role);
    const BannerTextStyle initial{before.text, before.fontName, before.style,
                                  dialogSize(before.size, capture)};
    BannerFontDialog dialog(role == TextRole::Title ? BannerText::Title : BannerText::Address, initial,
                            capture, setup_.siteName, setup_.frontPage, setup_.dialogs, this);
    // Runs on every edit while the dialog is open, so the banner follows each change at once.
    dialog.changed = [this, role, capture](const BannerTextStyle& style) {
        LayoutText text = composer_.text(role);
        text.text = style.text;
        text.fontName = style.fontName;
        text.style = style.style;
        text.size = workSizeOf(style.size, capture);
        composer_.setText(role, text);
        refresh();
    };
    dialog.centreRequested = [this, role] {
        LayoutText text = composer_.text(role);
        // An empty position makes the text centred again (see CentredTextPosition).
        text.position.reset();
        composer_.setText(role, text);
        refresh();
    };
    // Below the view, so that every change can be seen on the banner while the dialog is open.
    dialog.move(frameGeometry().left(), mapToGlobal(QPoint(0, view_->geometry().bottom() + 4)).y());
    // Set only while exec runs, because the dialog is a local object that is gone once this method
    // returns.
    fontDialog_ = &dialog;
    const int result = dialog.exec();
    fontDialog_ = nullptr;
    // Cancelling restores the text, font, style, size, colour and use flag from before, but keeps
    // the position as it is now.
    if (result != QDialog::Accepted) {
        LayoutText restored = before;
        restored.position = composer_.text(role).position;
        composer_.setText(role, restored);
        refresh();
        return;
    }
    const BannerTextStyle chosen = dialog.style();
    Settings& s = setup_.settings;
    const bool title = role == TextRole::Title;
    // Outside a capture the font, style and shown size become the preferences; in a capture only
    // font and style are saved, and only when the dialog asks for it.
    if (!capture) {
        (title ? s.HeadlineFont : s.TextFont) = chosen.fontName.toStdString();
        (title ? s.HeadlineStyle : s.TextStyle) = chosen.style;
        (title ? s.HeadlineSize : s.TextSize) = chosen.size;
    } else if (dialog.makeCaptureDefault()) {
        (title ? s.HeadlineFontDefault : s.TextFontDefault) = chosen.fontName.toStdString();
        (title ? s.HeadlineStyleDefault : s.TextStyleDefault) = chosen.style;
    }
}

// Makes the three check boxes behave like radio buttons: checking one clears the others, and
// unchecking the current one leaves no frame. Unchecking a box that is not the current style
// changes nothing but the width.
void CreateWizard::frameBoxToggled(FrameStyle style, bool on) {
    if (updating_) return;
    FrameChoice frame = composer_.layout().frame;
    if (on) {
        // One style at a time.
        updating_ = true;
        for (FrameStyle other : {FrameStyle::Solid, FrameStyle::Dotted, FrameStyle::Dashed})
            if (other != style) frameBox(other)->setChecked(false);
        updating_ = false;
        frame.style = style;
    } else if (frame.style == style) {
        frame.style = FrameStyle::None;
    }
    // The width is read from the combo box each time, so a width chosen before any frame is
    // checked is not lost.
    frame.width = frameWidth_->currentData().toInt();
    composer_.setFrame(frame);
    refresh();
}

void CreateWizard::loadThemes() {
    // The selected name is remembered, so that a reload caused by the watcher does not drop the
    // selection.
    const QString current = themes_->currentItem() ? themes_->currentItem()->text() : QString();
    themes_->clear();
    // With no library folder the list stays empty.
    if (setup_.libraryFolder.isEmpty()) return;
    // The folder is watched once, and only when it exists.
    if (!libraryWatch_.directories().contains(setup_.libraryFolder) && QDir(setup_.libraryFolder).exists())
        libraryWatch_.addPath(setup_.libraryFolder);
    const QStringList files =
        QDir(setup_.libraryFolder)
            .entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    themes_->addItems(files);
    // MatchFixedString compares without case, matching the case-insensitive sort above.
    const auto found = themes_->findItems(current, Qt::MatchFixedString);
    if (!found.isEmpty()) themes_->setCurrentItem(found.first());
}

void CreateWizard::loadPictureFromFile() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Load From File"), {},
                                                      QStringLiteral("Pictures (*.gif *.jpg *.jpeg *.bmp)"));
    if (path.isEmpty()) return;
    QImageReader reader(path);
    // Applies orientation metadata stored in the file, so the picture is placed upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    // An unreadable file leaves the layout untouched and reports the reader's reason.
    if (picture.isNull()) {
        setup_.dialogs.inform(QStringLiteral("The picture could not be read: ") + reader.errorString());
        return;
    }
    composer_.placePicture(picture);
    // From now on the button removes the placed picture.
    paste_->setText(QStringLiteral("Delete"));
    refresh();
}

// Does not refresh; its caller does. With no picture on the clipboard nothing changes.
void CreateWizard::placeClipboardPicture() {
    const QImage picture = clipboardPicture();
    if (picture.isNull()) return;
    composer_.placePicture(picture);
    paste_->setText(QStringLiteral("Delete"));
}

void CreateWizard::pasteOrRemovePicture() {
    // The caption decides whether this click removes or pastes.
    if (paste_->text() == QLatin1String("Delete")) {
        composer_.removePicture();
        paste_->setText(QStringLiteral("Paste"));
    } else {
        placeClipboardPicture();
    }
    refresh();
}

void CreateWizard::captureGraphics() {
    // Clears any placed picture first, so the capture replaces it.
    capture_->setStyleSheet(kArmedStyle);
    composer_.removePicture();
    paste_->setText(QStringLiteral("Paste"));
    refresh();
    // Out of the way of the screen picture; hiding would end the modal session.
    const QPoint place = pos();
    // Far off screen whatever the width: a 500-pixel-wide dialog moves to x = -15000.
    move(-10 * width() - 10000, -10000);
    ProcessMessagesFor(0, 500);
    const bool captured = setup_.captureScreen();
    // The old position is restored, and the dialog is raised and activated again, whether or not
    // the capture succeeded.
    move(place);
    raise();
    activateWindow();
    capture_->setStyleSheet({});
    // A failed capture still needs a refresh, because the picture was already removed above.
    if (!captured) return refresh();
    // The capture is read back from the clipboard, where CaptureScreenToClipboard leaves it.
    const QImage picture = clipboardPicture();
    if (!picture.isNull()) {
        composer_.placeCapture(picture);
        paste_->setText(QStringLiteral("Delete"));
    }
    refresh();
}

QImage CreateWizard::pictureToMark() const {
    // In a capture from the browser, the page picture is used when the callback gives a non-null
    // one; otherwise the whole desktop is grabbed.
    if (composer_.mode() == WizardMode::CaptureFromBrowser && setup_.pagePicture)
        if (QImage page = setup_.pagePicture(); !page.isNull()) return page;
    return GrabDesktop();
}

void CreateWizard::copySelection() {
    const QImage area = composer_.copySelection();
    // A null result leaves the clipboard as it was.
    if (!area.isNull()) QApplication::clipboard()->setImage(area);
}

void CreateWizard::deleteSelection() {
    if (composer_.selection().isEmpty()) return;
    composer_.deleteSelection();
    refresh();
}

void CreateWizard::renderLayout() {
    // Also guards the Render button, which can be clicked before its enabled state is updated.
    if (!composer_.canRender()) return;
    composer_.render();
    // After rendering the button offers Paste again.
    paste_->setText(QStringLiteral("Paste"));
    refresh();
}

void CreateWizard::undoLast() {
    if (!composer_.canUndo()) return;
    composer_.undo();
    // The caption becomes "Delete" only when the state after undo has a picture.
    if (composer_.hasPicture()) paste_->setText(QStringLiteral("Delete"));
    refresh();
}

void CreateWizard::refresh() {
    // Repaints the view, then reads every control back from the layout.
    view_->update();
    updateControls();
    // After the change has been shown: the warning is a modal question of its own.
    QTimer::singleShot(0, this, &CreateWizard::checkColours);
}

void CreateWizard::checkColours() {
    // Asks the composer whether a warning is due and stays quiet while the dialog is hidden.
    if (isVisible() && composer_.colourWarningDue()) setup_.dialogs.inform(wizard_message::SameColours);
}

void CreateWizard::updateControls() {
    // All the setters below emit change signals; the guard makes their handlers return at once.
    updating_ = true;
    const BannerLayout& layout = composer_.layout();
    titleUse_->setChecked(layout.title.used);
    addressUse_->setChecked(layout.address.used);
    width_->setValue(layout.size.width());
    height_->setValue(layout.size.height());
    solid_->setChecked(composer_.solidBackground());
    // The theme radio button is checked only for a theme background; with any other kind it keeps
    // its state.
    if (!composer_.solidBackground() && layout.backgroundKind == BackgroundKind::Theme)
        theme_->setChecked(true);
    for (FrameStyle style : {FrameStyle::Solid, FrameStyle::Dotted, FrameStyle::Dashed})
        frameBox(style)->setChecked(layout.frame.style == style);
    // Frame widths 1 to 4 map to combo box indexes 0 to 3.
    frameWidth_->setCurrentIndex(layout.frame.width - 1);
    updating_ = false;

    // Delete is always available; Paste only while the clipboard holds a picture.
    const bool removing = paste_->text() == QLatin1String("Delete");
    paste_->setEnabled(removing || clipboardHasPicture());
    const bool selected = !composer_.selection().isEmpty();
    copy_->setEnabled(selected);
    delete_->setEnabled(selected);
    render_->setEnabled(composer_.canRender());
    undo_->setEnabled(composer_.canUndo());
    for (const auto& [which, button] : pipettes_)
        button->setStyleSheet(composer_.armedPipette() == which ? kArmedStyle : QString());
    // The cross cursor shows that the next press on the banner picks a colour.
    view_->setCursor(composer_.armedPipette() == Pipette::None ? Qt::ArrowCursor : Qt::CrossCursor);
    for (const auto& [current, button] : swatches_)
        button->setIcon([&] {
            QPixmap swatch(14, 14);
            swatch.fill(current());
            return QIcon(swatch);
        }());
}

void CreateWizard::accept() {
    // The GIF data is kept in banner_; empty data means encoding failed.
    banner_ = composer_.finish();
    if (banner_.empty()) {
        // The dialog stays open, so the user can change the layout and try again.
        setup_.dialogs.inform(QStringLiteral("The banner could not be made into a GIF picture."));
        return;
    }
    // Settings are written only when a banner was made, before the dialog closes.
    rememberChoices();
    QDialog::accept();
}

// The colours chosen here are where the next banner starts.
void CreateWizard::rememberChoices() {
    Settings& s = setup_.settings;
    const BannerLayout& layout = composer_.layout();
    // The background colour is saved only for a solid background.
    if (composer_.solidBackground()) s.BackgroundColor = SettingFromColor(layout.backgroundColour);
    // Title and address colours are saved only for a new banner.
    if (composer_.mode() != WizardMode::New) return;
    s.HeadlineColor = SettingFromColor(layout.title.colour);
    s.TextColor = SettingFromColor(layout.address.colour);
}

} // namespace cl
