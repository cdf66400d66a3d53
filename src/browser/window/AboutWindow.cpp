/*
 * Builds the modal about dialog over a fixed picture and gives its two address lines link
 * behaviour. Each LinkLine only recolours itself under the pointer and emits activated; the dialog
 * turns those signals into calls of its openAddress and openMail functions, which stay empty
 * unless the owner assigns them, so a click then does nothing. Showing the dialog pauses Auto Surf
 * and hiding it resumes it, so the two calls come in pairs.
 */
#include "browser/window/AboutWindow.h"

#include "browser/window/FacePictures.h"
#include "browser/window/HoverTexts.h"
#include "core/state/AppState.h"
#include "core/widgets/TextFit.h"

#include <QMouseEvent>
#include <QPainter>

namespace cl {

namespace {
const QColor kLinkColour(0xC8, 0xDA, 0xEE);
const QColor kTeal(0x00, 0x80, 0x80);
} // namespace

LinkLine::LinkLine(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setColour(kLinkColour);
}

void LinkLine::setColour(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

void LinkLine::enterEvent(QEnterEvent* event) {
    setColour(kTeal);
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void LinkLine::leaveEvent(QEvent* event) {
    setColour(kLinkColour);
    unsetCursor();
    QLabel::leaveEvent(event);
}

void LinkLine::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only inside the label, so pressing on the link and dragging off it before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit activated();
    QLabel::mouseReleaseEvent(event);
}

TAboutBox::TAboutBox(const QString& versionLine, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Cardlinker"));
    setModal(true);
    const QSize size = AboutPicture().size();
    // The dialog takes the picture's size; every child below is placed in absolute pixels on it,
    // 20 pixels in from each side.
    setFixedSize(size);
    const QFont arial8(QStringLiteral("Arial"), 8);
    // The version text is cut to the label's width, the dialog width less the two 20-pixel
    // margins, measured in the same font the label then uses.
    version_ = new QLabel(ShortenToWidth(versionLine, size.width() - 40, arial8), this);
    version_->setFont(arial8);
    version_->setGeometry(20, 130, size.width() - 40, 18);
    QPalette light = version_->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    version_->setPalette(light);

    web_ = new LinkLine(QLatin1String(kMakerSiteShort), this);
    web_->setGeometry(20, 156, size.width() - 40, 18);
    mail_ = new LinkLine(QLatin1String(kMakerMail), this);
    mail_->setGeometry(20, 176, size.width() - 40, 18);
    connect(web_, &LinkLine::activated, this, [this] {
        if (openAddress) openAddress(QLatin1String(kMakerSite));
    });
    connect(mail_, &LinkLine::activated, this, [this] {
        if (openMail) openMail(QLatin1String(kMakerMail));
    });

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    // The right edge sits 20 pixels in (95 less the 75-pixel width) and the bottom 15 pixels up.
    ok_->setGeometry(size.width() - 95, size.height() - 40, 75, 25);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, AboutPicture());
}

// Auto Surf does not step on while the window is read.
void TAboutBox::showEvent(QShowEvent* event) {
    appState().callPauseAutoSurf();
    QDialog::showEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    appState().callResumeAutoSurf();
    QDialog::hideEvent(event);
}

} // namespace cl
