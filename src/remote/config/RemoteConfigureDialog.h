#pragma once
// The channel dialog: adds one collection (a new one from a package, or the hub's) to any of the ten
// Auto Surf channels and renames the channels. "OK" rewrites "autoSurf.ini"; closing otherwise
// keeps it as it was.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <functional>

namespace cl {

class TremoteConfigureForm : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kClientSize{532, 340};

    // `collection` is relative to the CollectionsRoot, in the backslash form; empty for none (the
    // dialog then only renames).
    TremoteConfigureForm(std::filesystem::path settingsFolder, const QString& collection,
                         QWidget* parent = nullptr);
    ~TremoteConfigureForm() override;

    // A name edit changed: the remote's label follows at once.
    std::function<void(int number, const QString& name)> renamed;

    QLineEdit* nameEdit(int number) const;
    QComboBox* members(int number) const;
    QCheckBox* addBox(int number) const;
    QPushButton* okButton() const { return ok_; }
    QLabel* statusBar() const { return status_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLineEdit* name = nullptr;
        QComboBox* members = nullptr;
        QCheckBox* add = nullptr;
    };
    void save();
    void placeColumns(QLabel* membersHead, QLabel* addHead);
    void hinted(QWidget* widget, const QString& hint);

    std::filesystem::path settingsFolder_;
    QString collection_;
    std::array<Row, 10> rows_;
    QPushButton* ok_;
    QLabel* status_;
    bool busyMarked_ = false;
};

} // namespace cl
