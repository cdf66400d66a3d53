#pragma once
// The hover hint of the browser window: site name, site address and a short description.

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace cl {

class ThintsForm : public QWidget {
    Q_OBJECT
public:
    explicit ThintsForm(QWidget* parent = nullptr);

    void setHint(const QString& siteName, const QString& siteAddress, const QString& description);
    QLabel* siteName() const { return name_; }
    QLabel* siteAddress() const { return address_; }
    QPlainTextEdit* description() const { return description_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* name_;
    QLabel* address_;
    QPlainTextEdit* description_;
};

} // namespace cl
