/*
 * The profile dialog builds one edit per profile key, split over two form columns, fills them from
 * the file and writes them back when OK succeeds. fields_ is indexed like kProfileFields. The
 * country slot holds the editable combo box's line edit, so reading and saving treat all twelve
 * fields alike. The dialogBusy flag is set for as long as the dialog exists. ShowUserProfile
 * builds the dialog on the stack, places it and runs it modally.
 */
#include "UserProfileWindow.h"

#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"
#include "CountryList.h"
#include "SignatureEditor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace cl {

namespace {
// Pixels below the browser window's top at which ShowUserProfile places the dialog.
constexpr int kBelowBrowser = 50;
// Labels of the right column; the others stand on the left.
constexpr std::string_view kRightColumn[] = {"Phone", "Mobile Phone", "Business Phone", "Fax"};
} // namespace

TuserProfileForm::TuserProfileForm(const UserProfile& profile, const SignatureFile& signature,
                                   UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), profile_(profile),
      signatureFile_(signature), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("userProfile"));
    // Set before any widget is built; the destructor clears it.
    appState().flags.dialogBusy = true;
    auto* layout = new QVBoxLayout(this);
    auto* address = new QGroupBox(QStringLiteral("Address Information"), this);
    auto* columns = new QHBoxLayout(address);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    country_ = new QComboBox(this);
    country_->setEditable(true);
    // Typed text that matches no entry stays in the line edit and is not added to the list.
    country_->setInsertPolicy(QComboBox::NoInsert);
    country_->addItems(CountryList());
    // Read once here and applied only after every edit exists.
    const ProfileValues values = profile_.read();
    // A null slot marks a key that has no edit yet. The right-column pass fills some slots and the
    // left pass fills the rest.
    for (size_t i = 0; i < kProfileFields.size(); ++i)
        fields_[i] = nullptr;
    // Right-column edits are created in kRightColumn order (Phone, Mobile, Business, Fax), which
    // sets their row order in the form.
    for (std::string_view key : kRightColumn) {
        for (size_t i = 0; i < kProfileFields.size(); ++i) {
            if (kProfileFields[i].key != key) continue;
            fields_[i] = new QLineEdit(this);
            right->addRow(QString::fromLatin1(kProfileFields[i].label), fields_[i]);
        }
    }
    // Every key still null goes into the left column in kProfileFields order, and Country gets the
    // combo box in its row.
    for (size_t i = 0; i < kProfileFields.size(); ++i) {
        if (fields_[i]) continue;
        const QString label = QString::fromLatin1(kProfileFields[i].label);
        if (kProfileFields[i].key == "Country") {
            // The combo's line edit stands in for the country field, so reading and saving need no
            // special case.
            fields_[i] = country_->lineEdit();
            left->addRow(label, country_);
        } else {
            fields_[i] = new QLineEdit(this);
            left->addRow(label, fields_[i]);
        }
    }
    // Every slot is set by now, so each field receives its stored value.
    for (size_t i = 0; i < kProfileFields.size(); ++i)
        fields_[i]->setText(QString::fromStdString(values[i]));
    // Tab goes down the left column, then down the right one.
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    };
    // The left chain follows kProfileFields order and links the combo box itself for Country
    // instead of its inner edit.
    for (size_t i = 0; i < kProfileFields.size(); ++i)
        if (std::find(std::begin(kRightColumn), std::end(kRightColumn), kProfileFields[i].key) ==
            std::end(kRightColumn))
            chain(kProfileFields[i].key == "Country" ? static_cast<QWidget*>(country_) : fields_[i]);
    // The right column follows, in its displayed order, with each edit found by its key.
    for (std::string_view key : kRightColumn)
        chain(field(key));
    // Focus starts on the first key's edit.
    fields_[0]->setFocus();
    layout->addWidget(address);
    auto* signatureGroup = new QGroupBox(QStringLiteral("Signature File"), this);
    auto* signatureRow = new QHBoxLayout(signatureGroup);
    signature_ = new QPushButton(QStringLiteral("Edit"), this);
    signatureRow->addWidget(signature_);
    signatureRow->addStretch();
    layout->addWidget(signatureGroup);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    layout->addWidget(ok_, 0, Qt::AlignRight);
    connect(ok_, &QPushButton::clicked, this, &TuserProfileForm::save);
    // The signature editor runs as its own modal dialog, and its text is saved apart from this
    // dialog's OK.
    connect(signature_, &QPushButton::clicked, this,
            [this] { EditSignature(signatureFile_, dialogs_, kSignatureBelowBrowser); });
}

TuserProfileForm::~TuserProfileForm() {
    // Clears the flag set in the constructor, however the dialog was closed.
    appState().flags.dialogBusy = false;
}

// Searches linearly by key and returns nullptr for a key not in kProfileFields.
QLineEdit* TuserProfileForm::field(std::string_view key) const {
    for (size_t i = 0; i < kProfileFields.size(); ++i)
        if (kProfileFields[i].key == key) return fields_[i];
    return nullptr;
}

// A profile that cannot be written keeps the dialog open with what was typed.
void TuserProfileForm::save() {
    ProfileValues values;
    for (size_t i = 0; i < kProfileFields.size(); ++i)
        values[i] = fields_[i]->text().toStdString();
    if (!profile_.write(values)) {
        dialogs_.inform(QStringLiteral("Error writing to ") +
                        QString::fromStdString(profile_.file().string()));
        return;
    }
    // Reached only after the write succeeded.
    accept();
}

void ShowUserProfile(const std::filesystem::path& settingsFolder,
                     const std::filesystem::path& signatureFolder, UserDialogs& dialogs) {
    // The form lives on the stack, so its destructor, and with it the dialogBusy reset, runs when
    // exec returns.
    TuserProfileForm form(UserProfile(settingsFolder), SignatureFile(signatureFolder), dialogs);
    form.adjustSize();
    placeByBrowser(form, kBelowBrowser);
    form.exec();
}

} // namespace cl
