/*
 * Shows one picture decoded from bytes in memory: the constructor reads them through a QBuffer
 * into a QMovie when there is more than one frame, else into a single QImage, and sets
 * pictureSize_ only when decoding works, so valid() reports the outcome. Printing and copying both
 * go through currentPicture(), so they use whatever frame shows at that moment. The printer is
 * made on first use and kept, so settings chosen in one print or setup dialog carry over to later
 * prints. Closing stops the movie and emits closed() before the base class handles the close.
 */
#include "PictureWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollArea>

namespace cl {

PictureWindow::PictureWindow(const QString& name, QByteArray bytes, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint), bytes_(std::move(bytes)) {
    // The window deletes itself once closed, so any pointer kept to it must be a QPointer or be
    // dropped on closed().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(name);
    // The buffer wraps the member copy, not the argument, so the data stays alive for as long as
    // the movie reads from it.
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer_);
    const bool animated = reader.supportsAnimation() && reader.imageCount() > 1;
    label_ = new QLabel;
    if (animated) {
        pictureSize_ = reader.size();
        // Counting frames has moved the buffer past the header, so it is rewound before the movie
        // reads from the start.
        buffer_.seek(0);
        movie_ = std::make_unique<QMovie>(&buffer_, reader.format());
        // A movie that cannot decode clears the size taken from the reader, so valid() becomes
        // false.
        if (!movie_->isValid()) pictureSize_ = {};
        label_->setMovie(movie_.get());
        movie_->start();
    } else {
        still_ = reader.read();
        if (!still_.isNull()) pictureSize_ = still_.size();
        label_->setPixmap(QPixmap::fromImage(still_));
    }
    // Bytes that are no picture end construction here, with no layout or menus; the caller deletes
    // such a window.
    if (!valid()) return;
    // A fixed label size keeps the picture at its own size, so the scroll area scrolls rather than
    // stretching it.
    label_->setFixedSize(pictureSize_);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(label_);
    area->setAlignment(Qt::AlignCenter);
    setCentralWidget(area);
    buildMenus();
    // The picture's own size, unless it is larger than the screen.
    QSize client = pictureSize_ + QSize(0, menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        client = client.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    resize(client);
}

PictureWindow::~PictureWindow() = default;

void PictureWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Print..."), this, [this] {
        QPrintDialog dialog(&printer(), this);
        if (dialog.exec() == QDialog::Accepted) printPicture(printer());
    });
    file->addAction(QStringLiteral("Print One"), this, [this] {
        // The count of 1 stays on the kept printer for later prints until a print dialog changes
        // it.
        printer().setCopyCount(1);
        printPicture(printer());
    });
    file->addAction(QStringLiteral("Print Setup..."), this, [this] {
        QPageSetupDialog dialog(&printer(), this);
        dialog.exec();
    });
    file->addSeparator();
    file->addAction(QStringLiteral("Close All"), this, [this] {
        if (closeAll) closeAll();
    });
    file->addAction(QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_W), this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), this,
                    &PictureWindow::copyToClipboard);
}

QImage PictureWindow::currentPicture() const {
    return movie_ ? movie_->currentImage() : still_;
}

QPrinter& PictureWindow::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void PictureWindow::printPicture(QPrinter& printer) const {
    const QImage picture = currentPicture();
    QPainter painter;
    // A null picture or a printer that will not start prints nothing, and no message is shown.
    if (picture.isNull() || !painter.begin(&printer)) return;
    const QRect page = painter.viewport();
    QSize size = picture.size() * 5;
    // For example, a 2000×1000 picture becomes 10000×5000; on a 4800×6000 page it is bounded to
    // 4800×5000 and scaled with its proportions to 4800×2400.
    size = size.scaled(size.boundedTo(QSize(page.width(), page.height() - 50)), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((page.width() - size.width()) / 2, 50), size), picture);
}

void PictureWindow::copyToClipboard() const {
    QApplication::clipboard()->setImage(currentPicture());
}

void PictureWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void PictureWindow::closeEvent(QCloseEvent* event) {
    if (movie_) movie_->stop();
    emit closed();
    QMainWindow::closeEvent(event);
}

} // namespace cl
