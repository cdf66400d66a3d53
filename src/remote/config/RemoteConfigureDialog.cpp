/*
 * A fixed-size dialog lays out ten channel rows at absolute coordinates. Each row has a name edit,
 * a drop-down of the channel's current member collections and a tick box that adds the given
 * collection. The constructor reads the channel definitions from the settings folder to fill the
 * rows. save reads them again, merges the edited names and ticks through ApplyChannelEdits and
 * writes the result. The first show pauses Auto Surf and sets dialogBusy, and the destructor
 * undoes both only if that happened.
 */
#include "remote/config/RemoteConfigureDialog.h"

#include "core/dialogs/InfoDialog.h"
#include "core/state/AppState.h"
#include "prefs/autosurf/ChannelDefinitions.h"
#include "remote/config/ChannelAddition.h"
#include "remote/window/RemoteArt.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace cl {

namespace {

// Top of the first row; row index n sits at 56 + n*24, so index 9 starts at 272 and ends at 294,
// above the OK button at 300.
constexpr int kFirstRowTop = 56;
constexpr int kRowHeight = 24;

} // namespace

TremoteConfigureForm::TremoteConfigureForm(std::filesystem::path settingsFolder, const QString& collection,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      settingsFolder_(std::move(settingsFolder)), collection_(collection) {
    setWindowTitle(QStringLiteral("remoteConfigureForm"));
    setFixedSize(kClientSize);
    auto* heading =
        new QLabel(QStringLiteral("Which remote channel(s) would you like to add this collection to?"), this);
    heading->setGeometry(12, 6, 508, 20);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // Labels get their natural width and a fixed height of 18 pixels.
    const auto head = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->resize(label->sizeHint().width(), 18);
        return label;
    };
    head(QStringLiteral("Channel number and name:"))->move(12, 32);
    // These two headings are moved later by placeColumns, once the tick boxes' widths are known.
    QLabel* membersHead = head(QStringLiteral("Current Members:"));
    QLabel* addHead = head(QStringLiteral("Add collection to channel:"));

    const ChannelDefinitions channels = ReadChannelDefinitions(settingsFolder_);
    for (int index = 0; index < kChannelCount; ++index) {
        // number is what the user sees and passes to the accessors; index is the position in rows_
        // and channels.
        const int number = channelNumber(index);
        const int top = kFirstRowTop + index * kRowHeight;
        auto* caption = new QLabel(QStringLiteral("Channel %1").arg(number), this);
        caption->setGeometry(12, top, 64, 22);
        Row& row = rows_[index];
        row.name = new QLineEdit(QString::fromStdString(channels[index].name), this);
        row.name->setGeometry(78, top, 130, 22);
        row.name->setCursorPosition(0); // a long name shows its beginning
        hinted(row.name, QStringLiteral("Name of Channel %1. Edit name if you wish").arg(number));
        // textEdited fires only on user edits, so the initial text does not call renamed; an unset
        // callback is skipped.
        connect(row.name, &QLineEdit::textEdited, this, [this, number](const QString& text) {
            if (renamed) renamed(number, text);
        });
        row.members = new QComboBox(this);
        for (const std::string& member : channels[index].collections)
            row.members->addItem(QString::fromStdString(member));
        hinted(row.members,
               QStringLiteral("Click to view collections associated with Channel %1").arg(number));
        row.add = new QCheckBox(QStringLiteral("Add to this channel (%1)").arg(number), this);
        // With no collection, every tick box stays disabled and OK only renames.
        row.add->setEnabled(!collection_.isEmpty());
        hinted(row.add, QStringLiteral("Check to add collection to remote Channel %1").arg(number));
    }
    // Runs after all ten rows exist, because the column widths depend on every tick box.
    placeColumns(membersHead, addHead);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(440, 300, 80, 24);
    ok_->setDefault(true);
    hinted(ok_, QStringLiteral("Click OK to add to selected channel(s)"));
    connect(ok_, &QPushButton::clicked, this, &TremoteConfigureForm::save);
    status_ = new QLabel(this);
    // The status bar spans the full width along the bottom 18 pixels, from y 322.
    status_->setGeometry(0, kClientSize.height() - 18, kClientSize.width(), 18);
    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// The dialog has a fixed size: the tick boxes take the room their captions need at the right edge
// and the member lists the rest.
void TremoteConfigureForm::placeColumns(QLabel* membersHead, QLabel* addHead) {
    constexpr int kMembersLeft = 214;
    constexpr int kGap = 6;
    // The tick column is as wide as the widest of its heading and all ten box captions.
    int addWidth = addHead->width();
    for (const Row& row : rows_)
        addWidth = std::max(addWidth, row.add->sizeHint().width());
    // With addWidth 180, addLeft is 532 - 6 - 180 = 346, and each member list gets 346 - 6 - 214 =
    // 126 pixels of width.
    const int addLeft = kClientSize.width() - kGap - addWidth;
    membersHead->move(kMembersLeft, 32);
    addHead->move(addLeft, 32);
    for (int index = 0; index < kChannelCount; ++index) {
        const int top = kFirstRowTop + index * kRowHeight;
        rows_[index].members->setGeometry(kMembersLeft, top, addLeft - kGap - kMembersLeft, 22);
        rows_[index].add->setGeometry(addLeft, top, addWidth, 22);
    }
}

TremoteConfigureForm::~TremoteConfigureForm() {
    // busyMarked_ is set only in showEvent, so a dialog that was never shown leaves the flags and
    // Auto Surf alone.
    if (!busyMarked_) return;
    appState().flags.dialogBusy = false;
    appState().callResumeAutoSurf();
}

QLineEdit* TremoteConfigureForm::nameEdit(int number) const {
    // Maps the user's channel number to its row through channelIndex, the counterpart of the
    // channelNumber used when the rows are built.
    return rows_[channelIndex(number)].name;
}
QComboBox* TremoteConfigureForm::members(int number) const {
    return rows_[channelIndex(number)].members;
}
QCheckBox* TremoteConfigureForm::addBox(int number) const {
    return rows_[channelIndex(number)].add;
}

void TremoteConfigureForm::hinted(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    // Lets eventFilter see the control's Enter events.
    widget->installEventFilter(this);
}

// The status bar shows the hint of the control under the pointer.
bool TremoteConfigureForm::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter is handled, so the hint stays after the pointer leaves the control.
    if (event->type() == QEvent::Enter)
        if (auto* widget = qobject_cast<QWidget*>(watched)) status_->setText(widget->toolTip());
    // Events pass on unconsumed.
    return QDialog::eventFilter(watched, event);
}

void TremoteConfigureForm::save() {
    // The members as the file holds them now: another window may have changed them meanwhile.
    ChannelDefinitions channels = ReadChannelDefinitions(settingsFolder_);
    // Names are taken as typed and ticks as checked, one entry per channel index.
    ChannelEdits edits;
    for (int index = 0; index < kChannelCount; ++index) {
        edits.names[index] = rows_[index].name->text().toStdString();
        edits.addCollection[index] = rows_[index].add->isChecked();
    }
    // Receives the collection names that WriteChannelDefinitions could not store; only the first
    // is reported.
    std::vector<std::string> skipped;
    const auto file = settingsFolder_ / kAutoSurfFileName;
    // On failure the dialog stays open with the edits intact.
    if (!WriteChannelDefinitions(settingsFolder_,
                                 ApplyChannelEdits(channels, edits, collection_.toStdString()), &skipped)) {
        ShowInfoDialog(QStringLiteral("Cannot write ") + QString::fromStdString(file.string()),
                       QStringLiteral("OK"));
        return;
    }
    // A skipped name is reported, but the dialog still closes because the rest was written.
    if (!skipped.empty())
        ShowInfoDialog(QStringLiteral("The collection \"") + QString::fromStdString(skipped.front()) +
                           QStringLiteral("\" cannot be kept in a channel: its name cannot stand in ") +
                           QString::fromStdString(file.string()),
                       QStringLiteral("OK"));
    accept();
}

void TremoteConfigureForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The guard pauses Auto Surf only on the first show, matching the single resume in the
    // destructor, even if the dialog is shown again.
    if (busyMarked_) return;
    busyMarked_ = true;
    appState().callPauseAutoSurf();
    appState().flags.dialogBusy = true;
}

void TremoteConfigureForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Paints the background over the whole client rect, with the child widgets drawn on top.
    paintRemoteDialogBackground(painter, rect());
}

} // namespace cl
