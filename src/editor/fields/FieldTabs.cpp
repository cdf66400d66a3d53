/*
 * Builds the editor's five field pages (address info, content, link page, location,
 * classification) and moves one CardlinkerRecord between them and the widgets. show() fills the
 * widgets while loading_ suppresses the edited signal, and storeInto() reads them back. Switch
 * values, the Cc and Bcc lists and the kind are kept in shown_, not in widgets, and are copied
 * from there. An event filter on pages and fields tracks the paste target, forwards status hints
 * and focuses a page's first field when it comes to the front. Copy and paste then work on those
 * tracked fields.
 */
#include "editor/fields/FieldTabs.h"

#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "editor/dialogs/AddressListDialog.h"
#include "editor/dialogs/BigEditWindow.h"
#include "editor/fields/LinkHighlighter.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>

namespace cl {

namespace {

// Long texts hold CR LF line breaks; the text areas hold LF.
QString areaText(const std::string& value) {
    // CR LF pairs are replaced first, so each pair becomes a single LF. Any lone CR left over also
    // becomes LF: "a\r\nb\rc" turns into "a\nb\nc".
    return QString::fromStdString(value)
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
std::string storedText(const QPlainTextEdit* area) {
    // Every LF becomes CR LF. So "a\nb\nc" is stored as "a\r\nb\r\nc", and a lone CR from the file
    // comes back as a CR LF pair.
    return area->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString();
}
std::string lineText(const QLineEdit* field) {
    return field->text().toStdString();
}
QString qs(const std::string& value) {
    return QString::fromStdString(value);
}

void setList(QComboBox* list, const std::string& value) {
    // Setting the edit text, not picking an index, lets a value that is not among the list's lines
    // still show as it was stored.
    list->setEditText(qs(value));
}

} // namespace

// The order matters: connectEdits needs the widgets that buildPages creates. reset() runs last,
// under the loading guard, so showing the empty record does not emit edited.
FieldTabs::FieldTabs(FieldTabsServices services, QObject* parent)
    : EditorFields(parent), services_(std::move(services)) {
    buildPages();
    connectEdits();
    reset();
}

// Top-level pages are created without a parent. One that was put into a window's tab widget is
// owned there. The sub-tabs are children of their tab widgets and go with them.
FieldTabs::~FieldTabs() {
    // Pages that no tab widget took over are still ours.
    for (QWidget* page :
         std::initializer_list<QWidget*>{addressInfo_, content_, linkPage_, location_, classification_})
        if (page && !page->parent()) delete page;
}

void FieldTabs::buildPages() {
    addressInfo_ = new QTabWidget;
    address_ = new AddressTab;
    response_ = new ResponseTab;
    addressInfo_->addTab(address_, QStringLiteral("Address"));
    addressInfo_->addTab(response_, QStringLiteral("Response Data"));

    content_ = new QTabWidget;
    description_ = new LongTextTab(QStringLiteral("Describes this Cardlinker"), QString());
    comments_ = new LongTextTab(QStringLiteral("Comments for this Cardlinker"), QString());
    ticker_ = new TickerTab;
    print_ = new PrintTab;
    autoRefresh_ = new AutoRefreshTab;
    content_->addTab(description_, QStringLiteral("Description"));
    content_->addTab(comments_, QStringLiteral("Comments"));
    content_->addTab(ticker_, QStringLiteral("Ticker"));
    content_->addTab(print_, QStringLiteral("Print"));
    content_->addTab(autoRefresh_, QStringLiteral("Auto Refresh"));

    linkPage_ = new LongTextTab(QStringLiteral("Link Page content"),
                                QStringLiteral("Click to launch Link Page preferences"));
    location_ = new LocationTab;
    classification_ = new ClassificationTab;

    // Page filters let eventFilter see the Show and StatusTip events of each top-level page.
    for (QWidget* page :
         std::initializer_list<QWidget*>{addressInfo_, content_, linkPage_, location_, classification_})
        page->installEventFilter(this);
    // A sub-tab switch is treated like the page coming to the front, so firstFieldOf focuses the
    // first field of the newly current sub-tab.
    connect(addressInfo_, &QTabWidget::currentChanged, this, [this] { pageBroughtToFront(addressInfo_); });
    connect(content_, &QTabWidget::currentChanged, this, [this] { pageBroughtToFront(content_); });

    // The order of this list is the order in which copyText looks for a selection. The location
    // page has no entry, so it never becomes a paste target.
    for (QWidget* field :
         std::initializer_list<QWidget*>{address_->siteName,        address_->siteAddress,
                                         address_->emailAddress,    address_->addressInfo,
                                         response_->respondAddress, response_->respondSubject,
                                         response_->respondMessage, description_->text,
                                         comments_->text,           ticker_->tickerText,
                                         ticker_->tickerAddress,    print_->printText,
                                         autoRefresh_->seconds,     linkPage_->text,
                                         classification_->language, classification_->country,
                                         classification_->channel,  classification_->created,
                                         classification_->creator,  classification_->distributor})
        watchField(field);
    for (QPlainTextEdit* area : {address_->addressInfo, response_->respondMessage, description_->text,
                                 comments_->text, linkPage_->text})
        // The pages may outlive this object inside the window's tab widget.
        ShowAddressesAsLinks(area, [self = QPointer<FieldTabs>(this)](const QString& address) {
            if (self) emit self->launchAddress(address);
        });
}

// Remembers the field as the paste target when it is clicked or typed in, and passes on hints.
void FieldTabs::watchField(QWidget* field) {
    // Clicks on a text area land on its viewport, and typing in an editable list goes to its line
    // edit. Both inner objects are mapped to the outer field so that either one names the field as
    // the paste target. The lists here are editable, so lineEdit() is not null.
    textFields_ << field;
    QList<QObject*> inner{field};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) inner << area->viewport();
    if (auto* list = qobject_cast<QComboBox*>(field)) inner << list->lineEdit();
    for (QObject* object : inner) {
        targetOf_.insert(object, field);
        object->installEventFilter(this);
    }
}

// Always returns false, so every event still reaches its widget; the filter only observes.
bool FieldTabs::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // The paste target follows the last field that was clicked or typed in.
        if (QWidget* field = targetOf_.value(watched)) pasteTarget_ = field;
        break;
    case QEvent::Show:
        // Show events from fields are skipped; only a page being shown moves the focus.
        if (auto* page = qobject_cast<QWidget*>(watched); page && !targetOf_.contains(watched))
            pageBroughtToFront(page);
        break;
    case QEvent::StatusTip:
        // Tips seen at a field or its inner parts are skipped, so each tip is reported only where
        // it is seen at a page.
        if (!targetOf_.contains(watched)) emit statusHint(static_cast<QStatusTipEvent*>(event)->tip());
        break;
    default:
        break;
    }
    return false;
}

void FieldTabs::connectEdits() {
    // textChanged also fires for setText calls made by show(). changed() drops those calls while
    // loading_ is set.
    for (QLineEdit* field :
         {address_->siteName, address_->siteAddress, address_->emailAddress, response_->respondAddress,
          response_->respondSubject, ticker_->tickerText, ticker_->tickerAddress, print_->printText,
          autoRefresh_->seconds, classification_->channel, classification_->created, classification_->creator,
          classification_->distributor})
        connect(field, &QLineEdit::textChanged, this, &FieldTabs::changed);
    for (QPlainTextEdit* area : {address_->addressInfo, response_->respondMessage, description_->text,
                                 comments_->text, linkPage_->text})
        connect(area, &QPlainTextEdit::textChanged, this, &FieldTabs::changed);
    for (QComboBox* list : {classification_->language, classification_->country})
        connect(list, &QComboBox::editTextChanged, this, &FieldTabs::changed);
    // A switch stores what the file held until the user flips it.
    const auto followSwitch = [this](QCheckBox* box, std::string CardlinkerRecord::*field, const char* on,
                                     const char* off) {
        // Toggles caused by show() are ignored, so shown_ keeps the file's exact string. A value
        // such as "" or "2" shows as unchecked and is written back unchanged until the user
        // clicks. The referral box is inverted: checked stores "0".
        connect(box, &QCheckBox::toggled, this, [this, field, on, off](bool checked) {
            if (loading_) return;
            shown_.*field = checked ? on : off;
            changed();
        });
    };
    followSwitch(address_->ccCheck, &CardlinkerRecord::ccEnabled, "1", "0");
    followSwitch(address_->bccCheck, &CardlinkerRecord::bccEnabled, "1", "0");
    followSwitch(classification_->noReferral, &CardlinkerRecord::referFlag, "0", "1");

    // Both address fields feed the map, because which of them it shows depends on the selected
    // kind.
    connect(address_, &AddressTab::kindChosen, this, &FieldTabs::onKindChosen);
    connect(address_->siteAddress, &QLineEdit::textChanged, this, &FieldTabs::followAddressOnMap);
    connect(address_->emailAddress, &QLineEdit::textChanged, this, &FieldTabs::followAddressOnMap);
    connect(address_->updateSiteName, &QAction::triggered, this, &FieldTabs::updateSiteNameFromBrowser);
    connect(address_->updateSiteAddress, &QAction::triggered, this, &FieldTabs::updateSiteAddressFromBrowser);
    connect(address_->ccButton, &QPushButton::clicked, this,
            [this] { editList(QStringLiteral("Cc"), shown_.ccList); });
    connect(address_->bccButton, &QPushButton::clicked, this,
            [this] { editList(QStringLiteral("Bcc"), shown_.bccList); });

    connect(description_->editButton, &QPushButton::clicked, this,
            [this] { editLongText(QStringLiteral("Description"), description_->text); });
    connect(comments_->editButton, &QPushButton::clicked, this,
            [this] { editLongText(QStringLiteral("Comments"), comments_->text); });
    connect(linkPage_->editButton, &QPushButton::clicked, this,
            [this] { editLongText(QStringLiteral("Link Page"), linkPage_->text); });
    connect(linkPage_->settingsButton, &QPushButton::clicked, this,
            [this] { emit preferencesRequested(QStringLiteral("Link Page")); });

    connect(ticker_->tickerText, &QLineEdit::textChanged, ticker_->preview, &TickerPreview::setTickerText);
    connect(ticker_->tickerAddress, &QLineEdit::textChanged, ticker_->preview,
            &TickerPreview::setLinkAddress);
    connect(ticker_->preview, &TickerPreview::clicked, this, &FieldTabs::launchAddress);
    // The saved setting is applied before the toggled handler is connected, so the initial state
    // is not written back to the settings.
    ticker_->animate->setChecked(isYes(services_.settings.animateTicker));
    ticker_->preview->setAnimated(ticker_->animate->isChecked());
    connect(ticker_->animate, &QCheckBox::toggled, this, [this](bool on) {
        services_.settings.animateTicker = std::string(on ? kYes : kNo);
        ticker_->preview->setAnimated(on);
    });

    connect(print_->printButton, &QPushButton::clicked, this,
            [this] { emit printRequested(PrintCommand::Print); });
    connect(print_->printOneButton, &QPushButton::clicked, this,
            [this] { emit printRequested(PrintCommand::PrintOne); });
    connect(print_->printSetupButton, &QPushButton::clicked, this,
            [this] { emit printRequested(PrintCommand::PrintSetup); });

    connect(location_->map, &WorldMapView::locationChosen, this, &FieldTabs::changed);
    refreshDefaultsMenus();
}

void FieldTabs::refreshDefaultsMenus() {
    // Adds one "Paste : " action to each menu. Its caption is rebuilt each time the menu is about
    // to show, so it names the preference's current value. Triggering the action replaces the
    // field's text, which in turn goes through the field's textChanged edit signal.
    const auto offer = [](QMenu* menu, QLineEdit* field, std::string Settings::*preference,
                          Settings& settings) {
        QAction* paste = menu->addAction(QString());
        QObject::connect(menu, &QMenu::aboutToShow, paste, [paste, &settings, preference] {
            paste->setText(QStringLiteral("Paste : ") + qs(settings.*preference));
        });
        QObject::connect(paste, &QAction::triggered, field,
                         [field, &settings, preference] { field->setText(qs(settings.*preference)); });
    };
    offer(classification_->creatorMenu, classification_->creator, &Settings::DefaultCreator,
          services_.settings);
    offer(classification_->distributorMenu, classification_->distributor, &Settings::DefaultDistributor,
          services_.settings);
}

void FieldTabs::changed() {
    // The single gate for edited: nothing is reported while show() is filling the widgets.
    if (!loading_) emit edited();
}

void FieldTabs::onKindChosen(const QString& kind) {
    // The kind lives only in shown_, and storeInto copies it from there.
    shown_.kind = kind.toStdString();
    followAddressOnMap();
    emit kindChosen(kind);
    changed();
}

void FieldTabs::followAddressOnMap() {
    const QString kind = address_->selectedKind();
    QString shown;
    // Kind "0" maps the site address and "1" the e-mail address; any other kind hands the map an
    // empty address.
    if (kind == QLatin1String("0")) shown = address_->siteAddress->text();
    if (kind == QLatin1String("1")) shown = address_->emailAddress->text();
    location_->setAddress(shown);
}

void FieldTabs::editList(const QString& caption, std::string& list) {
    QString text = qs(list);
    // A dialog hook given in the services takes precedence over the built-in dialog. The list is
    // edited in place, for example shown_.ccList, so a change lives only in shown_ until storeInto
    // copies it.
    const bool done = services_.editAddressList ? services_.editAddressList(caption, text)
                                                : EditAddressList(caption, text, address_->window());
    // A cancelled dialog, or text that is unchanged, leaves the list alone and does not emit
    // edited.
    if (!done || text.toStdString() == list) return;
    list = text.toStdString();
    changed();
}

void FieldTabs::editLongText(const QString& caption, QPlainTextEdit* field) {
    QString text = field->toPlainText();
    const auto launch = [this](const QString& address) { emit launchAddress(address); };
    const bool done = services_.editLongText ? services_.editLongText(caption, text)
                                             : EditInBigWindow(caption, text, launch, field->window());
    // No explicit changed() is needed: setPlainText raises textChanged, which is already wired to
    // changed(). Text that is unchanged is not set again, so the cursor and the undo history stay
    // as they were.
    if (done && text != field->toPlainText()) field->setPlainText(text);
}

void FieldTabs::updateSiteNameFromBrowser() {
    // A missing frontPage hook is treated the same as finding no browser.
    const auto page = services_.frontPage ? services_.frontPage() : std::nullopt;
    if (!page) {
        services_.dialogs.inform(QStringLiteral("Could not find any running web browser!"));
        return;
    }
    // Our browser adds no name of its own to page titles, so the title is the site's name.
    address_->siteName->setText(page->title.trimmed());
}

void FieldTabs::updateSiteAddressFromBrowser() {
    const auto page = services_.frontPage ? services_.frontPage() : std::nullopt;
    if (!page) {
        services_.dialogs.inform(QStringLiteral("Could not find any running web browser!"));
        return;
    }
    // As with the site name, the surrounding spaces are trimmed and setText reports the edit
    // through textChanged.
    address_->siteAddress->setText(page->address.trimmed());
}

QWidget* FieldTabs::page(FieldPage which) {
    switch (which) {
    case FieldPage::AddressInfo:
        return addressInfo_;
    case FieldPage::Content:
        return content_;
    case FieldPage::LinkPage:
        return linkPage_;
    case FieldPage::Location:
        return location_;
    case FieldPage::Classification:
        return classification_;
    }
    // Reached only for a value outside the listed pages.
    return nullptr;
}

void FieldTabs::addContentSubTab(QWidget* page, const QString& caption) {
    // The added page becomes a child of content_. firstFieldOf has no entry for it, so bringing it
    // to the front focuses nothing.
    content_->addTab(page, caption);
}

void FieldTabs::reset() {
    show(CardlinkerRecord{}, QString());
    // show() never touches the paste target, so it is cleared here after the empty record is
    // shown.
    pasteTarget_ = nullptr;
}

void FieldTabs::show(const CardlinkerRecord& record, const QString& lastModified) {
    loading_ = true;
    // shown_ is set first, so the toggle handlers and storeInto find the record's own switch
    // values, lists and kind.
    shown_ = record;
    address_->siteName->setText(qs(record.siteName));
    address_->siteAddress->setText(qs(record.siteAddress));
    address_->emailAddress->setText(qs(record.emailAddress));
    address_->addressInfo->setPlainText(areaText(record.addressInfo));
    address_->ccCheck->setChecked(record.ccEnabled == "1");
    address_->bccCheck->setChecked(record.bccEnabled == "1");
    address_->showKind(qs(record.kind));
    // Runs after both boxes are set, so each list button matches its box.
    address_->followCheckBoxes();
    response_->respondAddress->setText(qs(record.respondAddress));
    response_->respondSubject->setText(qs(record.respondSubject));
    response_->respondMessage->setPlainText(areaText(record.respondMessage));
    description_->text->setPlainText(areaText(record.description));
    comments_->text->setPlainText(areaText(record.comments));
    ticker_->tickerText->setText(qs(record.tickerText));
    ticker_->tickerAddress->setText(qs(record.tickerAddress));
    print_->printText->setText(qs(record.printText));
    autoRefresh_->seconds->setText(QString::number(record.refreshSeconds));
    linkPage_->text->setPlainText(areaText(record.linkPage));
    // The stored coordinates are narrowed to int for the map; storeInto compares against the same
    // narrowed point.
    location_->map->setLocation(QPoint(int(record.locationX), int(record.locationY)));
    setList(classification_->language, record.language);
    setList(classification_->country, record.country);
    classification_->channel->setText(qs(record.channel));
    classification_->created->setText(qs(record.created));
    classification_->lastModified->setText(lastModified);
    classification_->noReferral->setChecked(record.referFlag == "0");
    classification_->creator->setText(qs(record.creator));
    classification_->distributor->setText(qs(record.distributor));
    // The earlier setText calls already triggered followAddressOnMap, possibly against the
    // previous kind. This call runs once both addresses and the kind are in place.
    followAddressOnMap();
    loading_ = false;
    // Emitted after loading_ is cleared, and directly rather than through onKindChosen, so
    // listeners learn the kind without an edited signal.
    emit kindChosen(address_->selectedKind());
}

void FieldTabs::storeInto(CardlinkerRecord& record) const {
    record.siteName = lineText(address_->siteName);
    record.siteAddress = lineText(address_->siteAddress);
    record.emailAddress = lineText(address_->emailAddress);
    record.addressInfo = storedText(address_->addressInfo);
    record.ccEnabled = shown_.ccEnabled;
    record.bccEnabled = shown_.bccEnabled;
    record.ccList = shown_.ccList;
    record.bccList = shown_.bccList;
    record.kind = shown_.kind;
    record.respondAddress = lineText(response_->respondAddress);
    record.respondSubject = lineText(response_->respondSubject);
    record.respondMessage = storedText(response_->respondMessage);
    record.description = storedText(description_->text);
    record.comments = storedText(comments_->text);
    record.tickerText = lineText(ticker_->tickerText);
    record.tickerAddress = lineText(ticker_->tickerAddress);
    record.printText = lineText(print_->printText);
    bool number = false;
    // An empty field, or a lone "-", fails to parse and stores 0 seconds.
    const long long seconds = autoRefresh_->seconds->text().toLongLong(&number);
    record.refreshSeconds = number ? seconds : 0;
    record.linkPage = storedText(linkPage_->text);
    // A place outside the map's integer range never comes from a click: it keeps the file's value.
    const QPoint place = location_->map->location();
    // When the map still holds the point that show() gave it, the file's own values are written
    // back. So values that did not fit in int survive the round trip.
    if (place != QPoint(int(shown_.locationX), int(shown_.locationY))) {
        record.locationX = place.x();
        record.locationY = place.y();
    } else {
        record.locationX = shown_.locationX;
        record.locationY = shown_.locationY;
    }
    // Only the two lists and the channel are trimmed; the other line fields are stored exactly as
    // typed. The last-modified text is never stored.
    record.language = classification_->language->currentText().trimmed().toStdString();
    record.country = classification_->country->currentText().trimmed().toStdString();
    record.channel = classification_->channel->text().trimmed().toStdString();
    record.created = lineText(classification_->created);
    record.referFlag = shown_.referFlag;
    record.creator = lineText(classification_->creator);
    record.distributor = lineText(classification_->distributor);
}

void FieldTabs::setFieldsEnabled(bool on) {
    enabled_ = on;
    // The sub-tabs are switched, not the tab widgets that hold them, so the tab bars stay usable
    // while the fields are disabled.
    for (QWidget* tab :
         std::initializer_list<QWidget*>{address_, response_, description_, comments_, ticker_, print_,
                                         autoRefresh_, linkPage_, location_, classification_})
        tab->setEnabled(on);
    // Reapplies the rule that a list button works only while its box is checked, after the address
    // tab's enabled state has changed.
    address_->followCheckBoxes();
}

void FieldTabs::focusFirstField() {
    // A QTabWidget keeps its pages in an internal stacked widget, so the tab widget that holds
    // addressInfo_ is its grandparent. The window's tab is switched only when that is a
    // QTabWidget.
    if (auto* tabs = qobject_cast<QTabWidget*>(
            addressInfo_->parentWidget() ? addressInfo_->parentWidget()->parentWidget() : nullptr))
        tabs->setCurrentWidget(addressInfo_);
    addressInfo_->setCurrentWidget(address_);
    focusField(address_->siteName, true);
}

void FieldTabs::setPictureShown(bool shown) {
    location_->map->setPictureShown(shown);
}

QWidget* FieldTabs::firstFieldOf(QWidget* page) const {
    // For a tab widget, the first field is the one on the current sub-tab, found by recursion.
    if (page == addressInfo_) return firstFieldOf(addressInfo_->currentWidget());
    if (page == content_) return firstFieldOf(content_->currentWidget());
    if (page == address_) return address_->siteName;
    if (page == response_) return response_->respondAddress;
    if (page == description_ || page == comments_ || page == linkPage_)
        return static_cast<LongTextTab*>(page)->text;
    if (page == ticker_) return ticker_->tickerText;
    if (page == print_) return print_->printText;
    if (page == classification_) return classification_->language;
    // The location page and any added content sub-tab have no first field.
    return nullptr;
}

void FieldTabs::pageBroughtToFront(QWidget* page) {
    // The status hint is cleared even when nothing gets focus.
    emit statusHint(QString());
    // A tab switch can happen while the page is hidden or the fields are disabled; in both cases
    // the focus is not moved.
    if (!enabled_ || !page->isVisible()) return;
    QWidget* field = firstFieldOf(page);
    if (!field) return;
    // Only the first fields of the address, response and classification pages have their text
    // selected; the others just receive the cursor.
    const bool select = field == address_->siteName || field == response_->respondAddress ||
                        field == classification_->language;
    focusField(field, select);
}

void FieldTabs::focusField(QWidget* field, bool selectAll) {
    field->setFocus(Qt::OtherFocusReason);
    // A field that gets focus through code also becomes the paste target, the same as one clicked
    // by the user.
    pasteTarget_ = field;
    if (!selectAll) return;
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
    if (auto* list = qobject_cast<QComboBox*>(field)) list->lineEdit()->selectAll();
}

void FieldTabs::copyText() {
    // Copies from the first visible field, in textFields_ order, that has a non-empty selection.
    // Nothing is copied when no field has one.
    for (QWidget* field : textFields_) {
        if (!field->isVisible()) continue;
        QString selected;
        if (auto* line = qobject_cast<QLineEdit*>(field)) selected = line->selectedText();
        // A text cursor's selection marks line breaks with U+2029, and these are turned back into
        // LF for the clipboard.
        if (auto* area = qobject_cast<QPlainTextEdit*>(field))
            selected =
                area->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (auto* list = qobject_cast<QComboBox*>(field)) selected = list->lineEdit()->selectedText();
        if (selected.isEmpty()) continue;
        QApplication::clipboard()->setText(selected);
        return;
    }
}

void FieldTabs::pasteText() {
    const QString text = QApplication::clipboard()->text();
    // Pastes only into the last tracked field, and only while the fields are enabled. An empty
    // clipboard does nothing. Insert replaces any selected text at the cursor.
    if (!pasteTarget_ || !enabled_ || text.isEmpty()) return;
    if (auto* line = qobject_cast<QLineEdit*>(pasteTarget_)) line->insert(text);
    if (auto* area = qobject_cast<QPlainTextEdit*>(pasteTarget_)) area->insertPlainText(text);
    if (auto* list = qobject_cast<QComboBox*>(pasteTarget_)) list->lineEdit()->insert(text);
}

} // namespace cl
