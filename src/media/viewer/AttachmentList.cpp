/*
 * Shows one AttachmentSource's rows in a list widget with Save As, View, Run and Get Info buttons,
 * a type line and a context menu. setSource, setSourceFile and clearRows each replace the source
 * and refill the rows through fillRows. UpdateSelection recomputes the buttons and type line from
 * the selected names and what the viewer is playing; it runs on selection changes and on the
 * viewer's play-state signal. Widget row numbers equal source_ row numbers, and each button
 * handler reads the selection at click time and passes source_ to the AttachmentViewer.
 */
#include "AttachmentList.h"

#include "AttachmentInfoDialog.h"
#include "AttachmentKinds.h"
#include "ListButtons.h"
#include "SaveFileDialog.h"
#include "ViewerMessages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace cl {

namespace {

const QString kSaveAsHint = QStringLiteral("Save attachment as a stand alone file");
const QString kGetInfoHint = QStringLiteral("Get info about attached file");
const QString kRunHint = QStringLiteral("Run the attached file with its program");

// Buttons start disabled until UpdateSelection enables them.
QPushButton* makeButton(const QString& caption, const QString& hint, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setEnabled(false);
    return button;
}

} // namespace

AttachmentList::AttachmentList(AttachmentViewer& viewer, SaveMode saveMode, QWidget* parent)
    : QWidget(parent), viewer_(viewer), saveMode_(saveMode) {
    list_ = new QListWidget(this);
    // Extended selection allows several rows, which View, Run and Activate receive as a list.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets Return and Enter press View.
    list_->installEventFilter(this);
    icon_ = new QLabel(this);
    icon_->setFixedSize(32, 32);
    type_ = new QLabel(this);
    type_->setTextFormat(Qt::PlainText);
    saveAs_ = makeButton(QStringLiteral("Save As"), kSaveAsHint, this);
    view_ = makeButton(kViewCaption, viewertext::kViewHint, this);
    run_ = makeButton(QStringLiteral("Run"), kRunHint, this);
    getInfo_ = makeButton(QStringLiteral("Get Info"), kGetInfoHint, this);
    loop_ = new QAction(QStringLiteral("Loop"), this);
    loop_->setCheckable(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    heading_ = new QLabel(QStringLiteral("Name, Size"), this);
    layout->addWidget(heading_);
    layout->addWidget(list_, 1);
    auto* type = new QHBoxLayout;
    type->addWidget(icon_);
    type->addWidget(type_, 1);
    layout->addLayout(type);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {saveAs_, view_, run_, getInfo_})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::itemSelectionChanged, this, &AttachmentList::UpdateSelection);
    connect(list_, &QListWidget::itemDoubleClicked, this, &AttachmentList::doubleClicked);
    // The menu holds the actions in menuActions_ followed by Loop, whose check mark is synced with
    // the viewer each time the menu opens.
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        loop_->setChecked(viewer_.loop());
        QMenu menu;
        for (QAction* action : menuActions_)
            menu.addAction(action);
        menu.addAction(loop_);
        menu.exec(list_->viewport()->mapToGlobal(at));
    });
    connect(loop_, &QAction::triggered, this, [this] { viewer_.ToggleLoop(); });
    connect(view_, &QPushButton::clicked, this, &AttachmentList::viewClicked);
    connect(run_, &QPushButton::clicked, this, &AttachmentList::runClicked);
    connect(saveAs_, &QPushButton::clicked, this, &AttachmentList::saveAsClicked);
    connect(getInfo_, &QPushButton::clicked, this, &AttachmentList::getInfoClicked);
    connect(&viewer_, &AttachmentViewer::playStateChanged, this, &AttachmentList::UpdateSelection);
    connect(&viewer_, &AttachmentViewer::playingRowChanged, this, &AttachmentList::showPlayingRow);
}

void AttachmentList::setSource(AttachmentSource source) {
    source_ = std::move(source);
    // A source passed in directly is never reread by refreshIfOutdated; only setSourceFile sets
    // fromFile_.
    fromFile_ = false;
    fillRows();
}

void AttachmentList::setSourceFile(const std::filesystem::path& cardlinker) {
    source_ = AttachmentSource::read(cardlinker);
    fromFile_ = true;
    fillRows();
}

void AttachmentList::clearRows() {
    source_ = {};
    fromFile_ = false;
    fillRows();
}

void AttachmentList::fillRows() {
    // A new source may report damage once again.
    damageReported_ = false;
    // Signals are blocked so that clearing and refilling do not fire itemSelectionChanged row by
    // row; UpdateSelection runs once at the end instead.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (size_t row = 0; row < source_.size(); ++row)
        list_->addItem(source_.displayText(row));
    UpdateSelection();
}

std::vector<size_t> AttachmentList::selectedRows() const {
    std::vector<size_t> rows;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->isSelected()) rows.push_back(static_cast<size_t>(i));
    return rows;
}

void AttachmentList::selectRow(size_t row) {
    QListWidgetItem* item = list_->item(static_cast<int>(row));
    // ClearAndSelect leaves only this row selected and makes it current.
    list_->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    list_->scrollToItem(item);
}

void AttachmentList::ShowList() {
    {
        const QSignalBlocker quiet(list_);
        list_->clearSelection();
        // The selection prefers the playing MP3, then the playing WAV, then the first row; an
        // empty list stays unselected.
        const PlayingSounds playing = viewer_.playing();
        std::optional<size_t> row = source_.findByName(playing.mp3);
        if (!row) row = source_.findByName(playing.wav);
        if (!row && !source_.empty()) row = 0;
        if (row) selectRow(*row);
    }
    loop_->setChecked(viewer_.loop());
    UpdateSelection();
    // A damaged container is listed as far as it can be read; the user hears of it once.
    if (source_.damaged() && !damageReported_) {
        damageReported_ = true;
        viewer_.dialogs().inform(viewertext::kDamagedIndex);
    }
}

void AttachmentList::UpdateSelection() {
    QStringList names;
    // Buttons are decided from names rather than row numbers, so DecideListButtons can compare
    // them with the playing sounds.
    for (size_t row : selectedRows())
        names << source_.shownName(row);
    const ListButtons b = DecideListButtons(names, viewer_.playing());
    view_->setText(b.viewCaption);
    view_->setEnabled(b.viewEnabled);
    view_->setToolTip(b.viewHint);
    view_->setStatusTip(b.viewHint);
    saveAs_->setEnabled(b.saveAsEnabled);
    run_->setEnabled(b.runEnabled);
    getInfo_->setEnabled(b.getInfoEnabled);
    icon_->clear();
    type_->clear();
    // An empty typeShownFor leaves the icon and type line blank.
    if (b.typeShownFor.isEmpty()) return;
    const FileTypeLook look = LookOfFileType(b.typeShownFor);
    type_->setText(look.description);
    if (!look.icon.isNull()) icon_->setPixmap(look.icon.pixmap(32, 32));
}

void AttachmentList::refreshIfOutdated() {
    // Only a list read from a cardlinker file is reread, and only when the source reports the file
    // changed.
    if (!fromFile_ || !source_.outdated()) return;
    QStringList names;
    // The selection is kept by name. After rereading, each name still present is selected again at
    // its new row, and names that vanished drop out.
    for (size_t row : selectedRows())
        names << source_.shownName(row);
    source_ = AttachmentSource::read(source_.file());
    fillRows();
    const QSignalBlocker quiet(list_);
    for (const QString& name : names)
        if (auto row = source_.findByName(name)) list_->item(static_cast<int>(*row))->setSelected(true);
    UpdateSelection();
}

void AttachmentList::viewClicked() {
    // The caption is read before the refresh, which can recompute it, so the viewer gets the
    // action the user saw on the button.
    const QString caption = view_->text();
    refreshIfOutdated();
    viewer_.View(source_, selectedRows(), caption);
    UpdateSelection();
}

void AttachmentList::runClicked() {
    refreshIfOutdated();
    viewer_.Run(source_, selectedRows());
}

void AttachmentList::doubleClicked() {
    const QString caption = view_->text();
    refreshIfOutdated();
    viewer_.Activate(source_, selectedRows(), caption);
    UpdateSelection();
}

void AttachmentList::saveAsClicked() {
    refreshIfOutdated();
    const std::vector<size_t> rows = selectedRows();
    // Save As uses only the first selected row.
    if (rows.empty()) return;
    SaveRequest request;
    request.mode = saveMode_;
    request.attachments = source_;
    request.row = rows.front();
    RunSaveFileDialog(std::move(request), viewer_.dialogs(), viewer_.settingsFolder(), window());
}

void AttachmentList::getInfoClicked() {
    const std::vector<size_t> rows = selectedRows();
    if (rows.empty()) return;
    // Get Info uses the last selected row and reads the source as it is, without refreshing.
    const size_t row = rows.back();
    ShowAttachmentInfo(source_.shownName(row), QString::fromStdString(source_.index().entry(row).infoText()),
                       window());
}

void AttachmentList::showPlayingRow(const std::filesystem::path& source, const QString& name) {
    // Plays from other cardlinkers are ignored, and a list without a file never matches.
    if (source_.file().empty() || source != source_.file()) return;
    if (auto row = source_.findByName(name)) {
        const QSignalBlocker quiet(list_);
        selectRow(*row);
    }
    UpdateSelection();
}

bool AttachmentList::eventFilter(QObject* watched, QEvent* event) {
    // "View" is the list's default button.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // When View is disabled, the key falls through to the list's normal handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view_->isEnabled()) {
            view_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cl
