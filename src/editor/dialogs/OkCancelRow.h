#pragma once
// The "OK" and "Cancel" buttons at the right of a dialog's last row.

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace cl {

struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row; // for the caller to put into its layout
};

// "OK" accepts (through the dialog's own accept) and "Cancel" rejects.
inline OkCancel MakeOkCancelRow(QDialog* dialog) {
    OkCancel made{new QPushButton(QStringLiteral("OK"), dialog),
                  new QPushButton(QStringLiteral("Cancel"), dialog), new QHBoxLayout};
    QObject::connect(made.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(made.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    made.row->addStretch();
    made.row->addWidget(made.ok);
    made.row->addWidget(made.cancel);
    return made;
}

} // namespace cl
