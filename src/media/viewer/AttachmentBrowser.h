#pragma once
// The attachments panel of the browser window: a small stay-on-top window without a caption bar
// that the browser window opens over its picture. It lists the current cardlinker's attachments
// (filled each time the browser window reads one) with the shared attachment list; its close button
// and Esc hide it, and hiding gives the browser window the focus back.

#include "AttachmentList.h"

#include <QToolButton>
#include <QWidget>

namespace cl {

class TbrowserAttachForm : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 230};

    explicit TbrowserAttachForm(AttachmentViewer& viewer, QWidget* parent = nullptr);

    // The browser window read a cardlinker: its rows are listed, and a panel that shows hides.
    void FillRows(const QString& cardlinker);
    // The browser window's attachments button: the panel comes to the front with the row that
    // plays (or the first) selected and "View" as its default button.
    void ShowPanel();
    // After a sound ended or a picture window closed, while the panel shows.
    void FocusPanel();

    AttachmentList* attachmentList() const { return list_; }
    QToolButton* closeButton() const { return close_; }

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AttachmentList* list_;
    QToolButton* close_;
};

} // namespace cl
