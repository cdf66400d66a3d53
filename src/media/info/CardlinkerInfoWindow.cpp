/*
 * Shows a Get Info dialog with five tabs for one cardlinker file. The constructor reads the file
 * once into subject_, turns it into display texts sized with the window font and works out the map
 * marker. The pages are built from these and never read the file again. The costly parts wait for
 * their tab: the world map is drawn, and its marker set blinking, the first time the Geographic
 * tab is shown, while the attachment list is shown again on each visit to its tab. Every link and
 * mail click goes through openLink or mailTo, which prefer the context's launchers and fall back
 * to the desktop's handlers.
 */
#include "CardlinkerInfoWindow.h"

#include "InfoPictures.h"
#include "LinkText.h"

#include "core/dialogs/Placement.h"
#include "core/Settings.h"
#include "media/viewer/AttachmentViewer.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStatusTipEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace cl {

namespace {

QFont windowFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11); // 8 point on a 96 dpi screen: the width the values are cut to
    return font;
}

// Right and top alignment keep a caption level with the first line of a taller value beside it.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

// The status tip reaches this window's status bar through event(), and the tooltip shows on hover.
void setHint(QWidget* widget, const QString& hint) {
    widget->setStatusTip(hint);
    widget->setToolTip(hint);
}

const QString kSiteAddressHint = QStringLiteral("The site www address. Click to launch in web browser");
const QString kAddressInfoHint = QStringLiteral("More extensive address information");

} // namespace

CardlinkerInfoWindow::CardlinkerInfoWindow(const QString& path, InfoContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("Get Info"));
    // The font must be set before MakeInfoTexts runs, because the texts are cut with this font's
    // metrics.
    setFont(windowFont());
    subject_ = ReadInfoSubject(path, context.reader);
    texts_ = MakeInfoTexts(subject_, context.folders, QFontMetrics(font()));
    marker_ = MapMarkerFor(subject_.record.locationX, subject_.record.locationY);

    pages_ = new QTabWidget(this);
    pages_->addTab(makeGeneralPage(), QStringLiteral("General"));
    pages_->addTab(makeAdditionalPage(), QStringLiteral("Additional"));
    pages_->addTab(makeGeographicPage(), QStringLiteral("Geographic"));
    pages_->addTab(makeLinkPage(), QStringLiteral("Link Page"));
    attachments_ = new AttachmentList(context.viewer, SaveMode::Info);
    attachments_->layout()->setContentsMargins(8, 8, 8, 8);
    pages_->addTab(attachments_, QStringLiteral("Attachments"));
    // Only an existing file becomes the list's source; pageShown sets it later if the source is
    // still empty then.
    if (subject_.fileExists) attachments_->setSourceFile(toFsPath(path));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    setHint(ok_, QStringLiteral("Click OK to exit"));
    ok_->setDefault(true);
    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);
    layout->addWidget(status_);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(pages_, &QTabWidget::currentChanged, this, &CardlinkerInfoWindow::pageShown);
    connect(&blinkTimer_, &QTimer::timeout, this, &CardlinkerInfoWindow::blink);
    pages_->setCurrentIndex(General);
}

bool CardlinkerInfoWindow::event(QEvent* event) {
    // Status tips from any child widget arrive here and go to the window's own status bar.
    // Returning true stops them from travelling on to the parent.
    if (event->type() == QEvent::StatusTip) {
        status_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

QLabel* CardlinkerInfoWindow::valueOf(const QString& captionText) const {
    // Returns null for a caption that addValue never registered.
    return values_.value(captionText, nullptr);
}

// --- Pages ----------------------------------------------------------------------------------------

QTextBrowser* CardlinkerInfoWindow::makeTextBox(const QString& text, const QString& hint) {
    auto* box = new QTextBrowser;
    // The box does not follow links itself; each click goes to openLink.
    box->setOpenLinks(false);
    box->setHtml(LinkedHtml(text));
    // Capped at 58 pixels high. The Description and Comments boxes may also get a button that
    // shows the full text.
    box->setMaximumHeight(58);
    setHint(box, hint);
    connect(box, &QTextBrowser::anchorClicked, this, &CardlinkerInfoWindow::openLink);
    return box;
}

// Used for both the General and the Geographic page, each with its own ContactRows, because one
// widget can sit in only one layout. row is advanced past the four rows added.
void CardlinkerInfoWindow::addContactRows(QGridLayout& grid, int& row, ContactRows& rows) {
    rows.siteCaption = caption(texts_.siteLabel, this);
    rows.siteName = new QLabel;
    rows.siteName->setTextFormat(Qt::PlainText);
    rows.siteAddress = new LinkLabel;
    rows.email = new LinkLabel;
    rows.addressInfo = makeTextBox(texts_.addressInfo, kAddressInfoHint);
    setHint(rows.siteCaption, texts_.siteHint);
    setHint(rows.siteName, texts_.siteHint);
    setHint(rows.siteAddress, kSiteAddressHint);
    setHint(rows.email, texts_.emailHint);
    grid.addWidget(rows.siteCaption, row, 0);
    grid.addWidget(rows.siteName, row++, 1);
    grid.addWidget(caption(QStringLiteral("www Address :"), this), row, 0);
    grid.addWidget(rows.siteAddress, row++, 1);
    grid.addWidget(caption(QStringLiteral("E-mail Address :"), this), row, 0);
    grid.addWidget(rows.email, row++, 1);
    grid.addWidget(caption(QStringLiteral("Address Info :"), this), row, 0);
    grid.addWidget(rows.addressInfo, row++, 1);
    fillContactRows(rows);
    connect(rows.siteAddress, &LinkLabel::clicked, this, &CardlinkerInfoWindow::openSiteAddress);
    // The raw record address is used, and mailTo refuses it unless IsMailAddress accepts it.
    connect(rows.email, &LinkLabel::clicked, this, [this] {
        const QString address = QString::fromStdString(subject_.record.emailAddress);
        mailTo(address, IsMailAddress(address));
    });
}

void CardlinkerInfoWindow::fillContactRows(ContactRows& rows) {
    rows.siteName->setText(texts_.siteName);
    rows.siteAddress->setText(texts_.siteAddress);
    rows.email->setText(texts_.emailAddress);
}

QWidget* CardlinkerInfoWindow::makeGeneralPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    banner_ = new QLabel;
    banner_->setFixedSize(kBannerStripSize);
    // Without the file, the banner is built from an empty image.
    banner_->setPixmap(QPixmap::fromImage(BannerStrip(subject_.fileExists ? QImage(subject_.path) : QImage(),
                                                      isYes(context_.settings.useSmartFill))));
    grid->addWidget(banner_, row++, 0, 1, 2, Qt::AlignHCenter);
    addContactRows(*grid, row, general_);

    const auto addLongText = [&](const QString& title, const QString& text, const QString& hint,
                                 const QString& buttonHint, bool withButton, int below, auto member) {
        auto* box = makeTextBox(text, hint);
        auto* button = new QToolButton;
        button->setText(QStringLiteral("..."));
        setHint(button, buttonHint);
        // Hidden unless texts_ asks for the button; the box is added either way.
        button->setVisible(withButton);
        auto* left = new QVBoxLayout;
        left->addWidget(caption(title + QStringLiteral(" :"), this));
        left->addWidget(button, 0, Qt::AlignRight);
        left->addStretch();
        grid->addLayout(left, row, 0);
        grid->addWidget(box, row++, 1);
        // Copied when the page is built, so the larger window shows the text as it was read.
        const std::string full = (subject_.record.*member);
        connect(button, &QToolButton::clicked, this,
                [this, title, full, below] { showLargeText(title, full, below); });
        return button;
    };
    descriptionButton_ = addLongText(QStringLiteral("Description"), texts_.description,
                                     QStringLiteral("Describes the site and its content"),
                                     QStringLiteral("View description in a larger window"),
                                     texts_.descriptionButton, 0, &CardlinkerRecord::description);
    commentsButton_ = addLongText(QStringLiteral("Comments"), texts_.comments,
                                  QStringLiteral("Your own comments about the Cardlinker"),
                                  QStringLiteral("View comments in a larger window"), texts_.commentsButton,
                                  -20, &CardlinkerRecord::comments);

    auto* kindIcon = new QLabel;
    kindIcon->setPixmap(KindIcon(texts_.kind));
    auto* kindText = new QLabel(texts_.kindLabel);
    setHint(kindIcon, texts_.kindHint);
    setHint(kindText, texts_.kindHint);
    auto* kind = new QHBoxLayout;
    kind->addSpacing(texts_.kind == CardlinkerKind::Web ? 7 : 8);
    kind->addWidget(kindIcon);
    kind->addWidget(kindText);
    kind->addStretch();
    grid->addLayout(kind, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The extra empty row takes the spare height, which keeps the rows above it at the top.
    grid->setRowStretch(row, 1);
    return page;
}

QLabel* CardlinkerInfoWindow::addValue(QFormLayout& form, const QString& captionText, const QString& value,
                                       const QString& hint, QLabel* label) {
    // A label passed in by the caller, such as a LinkLabel, is used instead of a new plain one.
    if (!label) label = new QLabel;
    // Plain text, so values from the file are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(value);
    auto* title = new QLabel(captionText);
    setHint(label, hint);
    setHint(title, hint);
    form.addRow(title, label);
    // Keyed by caption so that valueOf can find the label later.
    values_.insert(captionText, label);
    return label;
}

QWidget* CardlinkerInfoWindow::makeAdditionalPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const InfoTexts& t = texts_;
    addValue(*form, QStringLiteral("File Name:"), t.fileName, QStringLiteral("Name of the file"));
    addValue(*form, QStringLiteral("File Size:"), t.fileSize,
             QStringLiteral("Size of the file measured in KBytes"));
    addValue(*form, QStringLiteral("Width:"), t.width, QStringLiteral("Width of this Cardlinker"));
    addValue(*form, QStringLiteral("Height:"), t.height, QStringLiteral("Height of this Cardlinker"));
    addValue(*form, QStringLiteral("Creation Date:"), t.created,
             QStringLiteral("The date the Cardlinker was created"));
    addValue(*form, QStringLiteral("Last Modified:"), t.modified,
             QStringLiteral("The date the Cardlinker was modified"));
    QLabel* location = addValue(*form, QStringLiteral("File Location:"), {},
                                QStringLiteral("Path to the location of the file"));
    // Shortened from the left, so that the file's own name stays in view.
    location->setText(QFontMetrics(font()).elidedText(t.location, Qt::ElideLeft, 270));
    creator_ = new LinkLabel;
    addValue(*form, QStringLiteral("Created By:"), t.creator, QStringLiteral("The creator of the Cardlinker"),
             creator_);
    addValue(*form, QStringLiteral("Language:"), t.language,
             QStringLiteral("States the language of the site"));
    addValue(*form, QStringLiteral("Country:"), t.country,
             QStringLiteral("States the country the site is located in"));
    addValue(*form, QStringLiteral("Distributor:"), t.distributor,
             QStringLiteral("The distributor this Cardlinker was distributed with"));
    QLabel* channel = addValue(*form, QStringLiteral("Channel:"), t.channel,
                               QStringLiteral("The channel the Cardlinker was distributed in"));
    // The row is still built and registered; it is only hidden.
    form->setRowVisible(channel, false);
    addValue(*form, QStringLiteral("Auto Refresh:"), t.autoRefresh,
             QStringLiteral("Automatically refreshes Internet Explorer at this rate"));
    addValue(*form, QStringLiteral("Cardlinker ID:"), t.netId, QStringLiteral("Cardlinker ID"));
    addValue(*form, QStringLiteral("Revision:"), t.revision, QStringLiteral("Cardlinker revision number"));
    QLabel* referral = addValue(*form, QStringLiteral("Referral:"), t.referral, {});
    form->setRowVisible(referral, false);
    addValue(*form, QStringLiteral("Ticker:"), t.ticker, QStringLiteral("The Cardlinker Ticker message"));
    tickerLink_ = new LinkLabel;
    addValue(*form, QStringLiteral("Ticker Link:"), t.tickerLink,
             QStringLiteral("The Cardlinker Ticker Link Address"), tickerLink_);
    addValue(*form, QStringLiteral("Print Comment:"), t.printComment,
             QStringLiteral("A printed description available when printed only"));
    addValue(*form, QStringLiteral("Password info:"), t.passwordInfo,
             QStringLiteral("Cardlinker password information"));
    // The caption, value and hint all come from texts_.
    addValue(*form, t.folderLabel, t.folderPath, t.folderHint);

    connect(creator_, &LinkLabel::clicked, this, [this] {
        // MayMailCreator decides from the record, not from the label's text, whether the creator
        // may be mailed.
        mailTo(QString::fromStdString(subject_.record.creator), MayMailCreator(subject_.record));
    });
    connect(tickerLink_, &LinkLabel::clicked, this, [this] {
        const QString address = QString::fromStdString(subject_.record.tickerAddress);
        // An empty ticker address does nothing.
        if (!address.isEmpty()) openLink(QUrl(address));
    });
    return page;
}

QWidget* CardlinkerInfoWindow::makeGeographicPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    addContactRows(*grid, row, geographic_);
    auto* heading = new QLabel;
    heading->setPixmap(GeographicHeading());
    grid->addWidget(heading, row++, 0, 1, 2, Qt::AlignHCenter);
    map_ = new QLabel;
    map_->setFixedSize(kWorldMapSize);
    setHint(map_, QStringLiteral("Shows a map indicating the geographic location"));
    // The map starts empty; pageShown draws it.
    grid->addWidget(map_, row++, 0, 1, 2, Qt::AlignHCenter);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* CardlinkerInfoWindow::makeLinkPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Links:")));
    linkPage_ = new QTextBrowser;
    linkPage_->setOpenLinks(false);
    linkPage_->setHtml(LinkedHtml(texts_.linkPage));
    connect(linkPage_, &QTextBrowser::anchorClicked, this, &CardlinkerInfoWindow::openLink);
    layout->addWidget(linkPage_, 1);
    return page;
}

void CardlinkerInfoWindow::pageShown(int page) {
    if (page == Geographic && !mapShown_) {
        // Drawn once per opening; the marker blinks only where a position is known.
        mapShown_ = true;
        // Drawn with the look flag false. From then on, blink flips markerFirstLook_ and redraws.
        map_->setPixmap(QPixmap::fromImage(MapWithMarker(marker_, false)));
        if (marker_.blinks) {
            // The single shot flips the marker almost at once instead of after the first 700 ms
            // interval, and the timer then keeps flipping it every 700 ms.
            QTimer::singleShot(5, this, &CardlinkerInfoWindow::blink);
            blinkTimer_.start(700);
        }
    }
    if (page == Attachments) {
        // The source is set here only if it is still empty, and the list is shown again on every
        // visit to the tab.
        if (attachments_->source().empty() && subject_.fileExists)
            attachments_->setSourceFile(toFsPath(subject_.path));
        attachments_->ShowList();
    }
}

void CardlinkerInfoWindow::blink() {
    // Each call redraws the whole map with the marker in its other look.
    markerFirstLook_ = !markerFirstLook_;
    map_->setPixmap(QPixmap::fromImage(MapWithMarker(marker_, markerFirstLook_)));
}

// --- Links ----------------------------------------------------------------------------------------

void CardlinkerInfoWindow::openSiteAddress() {
    // Takes the address from the record, not from the label's shown text; an empty address is
    // ignored.
    const QString address = QString::fromStdString(subject_.record.siteAddress);
    if (!address.isEmpty()) openLink(QUrl(address));
}

void CardlinkerInfoWindow::mailTo(const QString& address, bool allowed) {
    // A refused address only shows the invalid-address message through the viewer's dialogs.
    if (!allowed) {
        context_.viewer.dialogs().inform(kInvalidMailAddress);
        return;
    }
    // The context's mail launcher takes precedence; without it, a mailto: URL goes to the
    // desktop's handler.
    if (context_.launchMail)
        context_.launchMail(address);
    else
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
}

void CardlinkerInfoWindow::openLink(const QUrl& link) {
    const LinkTarget target = TargetOfLink(link.toString());
    // Mail links are always allowed here, unlike the email row, which checks the address first.
    if (target.mail) {
        mailTo(target.address, true);
    } else if (context_.launchAddress) {
        // The context's address launcher receives the address as it stands.
        context_.launchAddress(target.address);
    } else {
        // Without the program's launcher an address without a scheme still opens as a web page.
        const QUrl url = QUrl::fromUserInput(target.address);
        // Only these three schemes are opened, and any other link does nothing. A bare host name
        // comes back from fromUserInput as an http URL.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
            url.scheme() == QLatin1String("ftp"))
            QDesktopServices::openUrl(url);
    }
}

void CardlinkerInfoWindow::showLargeText(const QString& title, const std::string& text, int below) {
    // The context's own text viewer takes precedence and receives the below offset unchanged.
    if (context_.showText) {
        context_.showText(title, QString::fromStdString(text), below);
        return;
    }
    // A local dialog: exec blocks until OK or close, and its child widgets are destroyed with it.
    QDialog window(this);
    window.setWindowTitle(title);
    window.setWindowFlags(window.windowFlags() | Qt::WindowStaysOnTopHint);
    auto* box = new QTextBrowser(&window);
    box->setOpenLinks(false);
    box->setHtml(LinkedHtml(QString::fromStdString(text)));
    // Links in the full text go through openLink, like those in the page boxes.
    connect(box, &QTextBrowser::anchorClicked, this, &CardlinkerInfoWindow::openLink);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    window.resize(480, 360);
    // Positioned with the caller's below value, which is 0 for the description and -20 for the
    // comments.
    placeByBrowser(window, below);
    window.exec();
}

} // namespace cl
