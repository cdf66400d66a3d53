#pragma once
// The smaller tabs: "Response Data", the long-text tabs ("Description", "Comments", "Link Page"),
// "Ticker", "Print" and "Auto Refresh".

#include "editor/fields/TickerPreview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace cl {

class ResponseTab : public QWidget {
    Q_OBJECT
public:
    explicit ResponseTab(QWidget* parent = nullptr);
    QLineEdit* respondAddress;
    QLineEdit* respondSubject;
    QPlainTextEdit* respondMessage;
};

// A text area with the button that opens the bigger edit window, and an optional "Settings".
class LongTextTab : public QWidget {
    Q_OBJECT
public:
    LongTextTab(const QString& hint, const QString& settingsHint, QWidget* parent = nullptr);
    QPlainTextEdit* text;
    QPushButton* editButton;
    QPushButton* settingsButton = nullptr;
};

class TickerTab : public QWidget {
    Q_OBJECT
public:
    explicit TickerTab(QWidget* parent = nullptr);
    QLineEdit* tickerText;
    QLineEdit* tickerAddress;
    TickerPreview* preview;
    QCheckBox* animate;
};

class PrintTab : public QWidget {
    Q_OBJECT
public:
    explicit PrintTab(QWidget* parent = nullptr);
    QPushButton* printButton;
    QPushButton* printOneButton;
    QPushButton* printSetupButton;
    QLineEdit* printText;
};

class AutoRefreshTab : public QWidget {
    Q_OBJECT
public:
    explicit AutoRefreshTab(QWidget* parent = nullptr);
    QLineEdit* seconds; // a whole number, any sign and size
};

} // namespace cl
