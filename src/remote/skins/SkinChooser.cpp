/*
 * A dialog for picking a skin picture from a folder. A combo box lists SkinList's names, a label
 * previews the picked file scaled to 289 by 117, and Select passes the box's text to the select
 * callback before accepting. A placeholder row, marked by item data true, can stand at the end of
 * the list for text that is no skin; setText keeps at most one such row. A folder watcher refills
 * the list while the dialog is open. Showing the dialog pauses Auto Surf and marks the application
 * busy, and the destructor undoes that only if a show did it.
 */
#include "remote/skins/SkinChooser.h"

#include "browser/window/FacePictures.h"
#include "core/state/AppState.h"
#include "remote/skins/SkinList.h"
#include "remote/window/RemoteArt.h"

#include <QFrame>
#include <QPainter>

namespace cl {

TskinForm::TskinForm(std::filesystem::path skinsFolder, const QString& skinToUse, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), skinsFolder_(std::move(skinsFolder)),
      skinToUse_(skinToUse) {
    setWindowTitle(QStringLiteral("Select a skin for the Cardlinker Browser"));
    setFixedSize(kClientSize);
    auto* caption = new QLabel(QStringLiteral("Choose Skin :"), this);
    caption->setGeometry(30, 16, 80, 22);
    skins_ = new QComboBox(this);
    skins_->setGeometry(112, 16, 207, 22);
    skins_->setMaxVisibleItems(15);
    auto* sunken = new QFrame(this);
    sunken->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sunken->setLineWidth(2);
    sunken->setGeometry(28, 52, kPreviewSize.width() + 4, kPreviewSize.height() + 4);
    preview_ = new QLabel(sunken);
    preview_->setGeometry(2, 2, kPreviewSize.width(), kPreviewSize.height());
    select_ = new QPushButton(QStringLiteral("Select"), this);
    select_->setGeometry(92, 192, 80, 26);
    select_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(180, 192, 80, 26);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(select_, &QPushButton::clicked, this, [this] {
        // An empty select callback is skipped, and the dialog still accepts.
        if (select) select(skins_->currentText());
        accept();
    });

    // Without a watch the dialog still works; it only does not see new skins.
    watcher_.addPath(QString::fromStdString(skinsFolder_.string()));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TskinForm::folderChanged);

    fillList();
    setText(skinToUse_);
    const std::filesystem::path file = SkinFile(skinsFolder_, skinToUse_);
    std::error_code error;
    // Traces: a listed name with a readable picture ends selected and previewed. A file that will
    // not load shows the built-in panel and an empty placeholder, which showEvent later turns into
    // the default-skin text. A refused or missing name is replaced by the select-skin placeholder.
    if (!file.empty() && std::filesystem::is_regular_file(file, error)) {
        if (!previewFile(skinToUse_)) {
            showPreview(BuiltInPanel());
            setText({});
        }
    } else {
        setText(QString::fromLatin1(kSelectSkinText));
    }
    connect(skins_, &QComboBox::activated, this, &TskinForm::chosen);
}

TskinForm::~TskinForm() {
    // Only a dialog that was shown set the busy flag and paused Auto Surf, so one never shown
    // restores nothing.
    if (!busyMarked_) return;
    appState().flags.dialogBusy = false;
    appState().callResumeAutoSurf();
}

void TskinForm::setText(const QString& text) {
    const int row = skins_->findText(text);
    if (row >= 0) {
        skins_->setCurrentIndex(row);
        return;
    }
    // A placeholder stands in the box without being one of the skins.
    if (skins_->count() > 0 && skins_->itemData(skins_->count() - 1).toBool())
        skins_->removeItem(skins_->count() - 1);
    // Item data true is what later marks this row as a placeholder for chosen and for the next
    // setText. Rows from fillList carry no data and read false.
    skins_->addItem(text, true);
    skins_->setCurrentIndex(skins_->count() - 1);
}

void TskinForm::fillList() {
    // Clearing also drops any placeholder row.
    skins_->clear();
    skins_->addItems(SkinList(skinsFolder_));
}

bool TskinForm::previewFile(const QString& name) {
    const std::filesystem::path file = SkinFile(skinsFolder_, name);
    // An empty path means SkinFile refused the name.
    if (file.empty()) return false;
    const QImage picture(QString::fromStdString(file.string()));
    // An unreadable file or non-image leaves the preview untouched and reports false.
    if (picture.isNull()) return false;
    showPreview(picture);
    return true;
}

void TskinForm::showPreview(const QImage& picture) {
    previewPicture_ = picture;
    // Ignoring aspect ratio fills the preview area exactly; a null picture empties the label.
    preview_->setPixmap(picture.isNull()
                            ? QPixmap()
                            : QPixmap::fromImage(picture.scaled(kPreviewSize, Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation)));
}

void TskinForm::chosen(int row) {
    // A picture that cannot be read leaves the preview as it was.
    if (row >= 0 && !skins_->itemData(row).toBool()) previewFile(skins_->itemText(row));
    // Focus moves to Select after each activation, placeholder rows included.
    select_->setFocus();
}

void TskinForm::folderChanged() {
    fillList();
    // The current skin is chosen again only while it is still listed and its picture loads.
    if (skins_->findText(skinToUse_) >= 0 && previewFile(skinToUse_)) {
        setText(skinToUse_);
        return;
    }
    // An empty folder leaves the box empty and the preview as it was.
    if (skins_->count() == 0) return;
    skins_->setCurrentIndex(0);
    // Otherwise the first skin in sort order is picked; a failed load keeps the old preview.
    previewFile(skins_->itemText(0));
}

void TskinForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Fills the empty text that the constructor leaves after a failed preview.
    if (skins_->currentText().isEmpty()) setText(QString::fromLatin1(kDefaultSkinText));
    // A repeated show must not pause a second time, since the destructor resumes only once.
    if (busyMarked_) return;
    busyMarked_ = true;
    appState().callPauseAutoSurf();
    appState().flags.dialogBusy = true;
}

void TskinForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintRemoteDialogBackground(painter, rect());
}

} // namespace cl
