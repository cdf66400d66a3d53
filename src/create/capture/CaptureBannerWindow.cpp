/*
 * A modal dialog shown for a pasted banner: it plays the GIF or, for data that is not a banner,
 * shows the too-large text and disables both actions. "DO IT!" and "Enter Information Manually"
 * run their Actions function, and the dialog accepts only when it returns true. Any other close
 * goes through reject, which runs the cancel action at most once.
 */
#include "create/capture/CaptureBannerWindow.h"

#include "core/dialogs/Placement.h"

#include <QBuffer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

namespace cl {

CaptureBannerWindow::CaptureBannerWindow(const PastedBanner& banner, Actions actions, QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
    setWindowTitle(QStringLiteral("Capture Banner and Convert to Cardlinker"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(this);
    auto* panelLayout = new QVBoxLayout(panel);
    preview_ = new QLabel(panel);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(472, 64);
    preview_->setWordWrap(true);
    panelLayout->addWidget(preview_);
    layout->addWidget(panel);

    auto* grab = new QGroupBox(QStringLiteral("Capture WWW and Title : "), this);
    auto* grabLayout = new QHBoxLayout(grab);
    doIt_ = new QPushButton(QStringLiteral("DO IT!"), grab);
    doIt_->setToolTip(QStringLiteral("Take the address and title of the page the web browser shows"));
    grabLayout->addWidget(doIt_);
    layout->addWidget(grab);

    auto* buttons = new QHBoxLayout;
    manual_ = new QPushButton(QStringLiteral("Enter Information Manually"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(manual_);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    // Only the Banner kind enables the two actions; otherwise Cancel is the only way out.
    const bool usable = banner.kind == PastedBanner::Kind::Banner;
    doIt_->setEnabled(usable);
    manual_->setEnabled(usable);
    doIt_->setDefault(usable);
    // The lambdas read actions_, the member, since the parameter was moved into it.
    connect(doIt_, &QPushButton::clicked, this, [this] { run(actions_.doIt); });
    connect(manual_, &QPushButton::clicked, this, [this] { run(actions_.enterManually); });
    connect(cancel_, &QPushButton::clicked, this, &CaptureBannerWindow::reject);
    showBanner(banner);
    adjustSize();
    // Placed after adjustSize, so placement sees the final size.
    placeDialog(*this, 60, 60);
}

CaptureBannerWindow::~CaptureBannerWindow() = default;

void CaptureBannerWindow::showBanner(const PastedBanner& banner) {
    if (banner.kind != PastedBanner::Kind::Banner) {
        preview_->setText(BannerTooLargeText(banner.size));
        return;
    }
    bytes_ = new QBuffer(this);
    // setData copies the bytes into the buffer, so the animation does not depend on `banner` after
    // the constructor returns.
    bytes_->setData(banner.gif.data(), qsizetype(banner.gif.size()));
    bytes_->open(QIODevice::ReadOnly);
    movie_ = new QMovie(bytes_, "gif", this);
    preview_->setMovie(movie_);
    movie_->start();
}

void CaptureBannerWindow::run(const std::function<bool()>& action) {
    // An unset action, or one returning false, leaves the dialog open.
    if (action && action()) {
        // Marks the conversion finished, so a reject that comes later does not run cancel.
        finishing_ = true;
        accept();
    }
}

void CaptureBannerWindow::reject() {
    // Closing the window any way but a finished conversion is "Cancel".
    if (!finishing_ && actions_.cancel) actions_.cancel();
    // Set after the first reject too, so closing twice runs cancel only once.
    finishing_ = true;
    QDialog::reject();
}

} // namespace cl
