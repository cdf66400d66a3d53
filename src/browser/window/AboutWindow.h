#pragma once
// "About Cardlinker...": our picture with the version line, the maker's web and e-mail addresses as
// links, and "OK".

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace cl {

// A text that turns teal with the hand cursor under the pointer and reports a click.
class LinkLine : public QLabel {
    Q_OBJECT
public:
    explicit LinkLine(const QString& text, QWidget* parent = nullptr);

signals:
    void activated();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setColour(const QColor& colour);
};

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(const QString& versionLine, QWidget* parent = nullptr);

    QLabel* versionLabel() const { return version_; }
    LinkLine* webLink() const { return web_; }
    LinkLine* mailLink() const { return mail_; }
    QPushButton* okButton() const { return ok_; }

    std::function<void(const QString& address)> openAddress;
    std::function<void(const QString& mailAddress)> openMail;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* version_;
    LinkLine* web_;
    LinkLine* mail_;
    QPushButton* ok_;
};

} // namespace cl
