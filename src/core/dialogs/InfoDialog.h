#pragma once
// The program's own message dialogs. Every notice, warning and question goes through them; the
// answer is the caption of the pressed button, empty when the dialog was closed without one.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace cl {

// Sentences of a message are joined by LF CR LF CR; on screen that is one empty line.
QString messageForDisplay(const QString& text);

class TinfoDialogForm : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kClientSize{416, 178};

    TinfoDialogForm(const QString& text, const QString& button1, const QString& button2,
                    const QString& alignment, bool offerHint, QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    QPushButton* button1() const { return button1_; }
    QPushButton* button2() const { return button2_; }
    QCheckBox* dontShowAgain() const { return dontShowAgain_; }
    QString answer() const { return answer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void answerWith(QPushButton* button);

    QLabel* label_;
    QPushButton* button1_;
    QPushButton* button2_;
    QCheckBox* dontShowAgain_;
    QString answer_;
};

class TinfoDialog3buttonsForm : public QDialog {
    Q_OBJECT
public:
    TinfoDialog3buttonsForm(const QString& text, const QStringList& captions, const QString& alignment,
                            QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    const QList<QPushButton*>& buttons() const { return buttons_; }
    QString answer() const { return answer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* label_;
    QList<QPushButton*> buttons_;
    QString answer_;
};

// Shows the message dialog modally. Button 2 is the usual single button ("OK"); a question passes
// both ("Yes", "No"). Alignment is "Center" or "Left". Gives nothing while another is open.
QString ShowInfoDialog(const QString& text, const QString& button1, const QString& button2,
                       const QString& alignment = QStringLiteral("Center"));
QString ShowInfoDialog(const QString& text, const QString& button = QStringLiteral("OK"));

// The four-button question, e.g. "Yes", "Yes To All", "No", "No To All".
QString ShowInfoDialog4(const QString& text, const QStringList& captions,
                        const QString& alignment = QStringLiteral("Center"));

// Offers the "Don't show again!" box for one "howTo..." key in the next ShowInfoDialog.
void OfferHintSuppression(const QString& key);

} // namespace cl
