/*
 * A top-level window titled Attachments, with no content yet.
 */
#include "AttachmentBrowser.h"

namespace cl {

TbrowserAttachForm::TbrowserAttachForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Attachments"));
}

} // namespace cl
