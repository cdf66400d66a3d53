#pragma once
// The skin chooser ("Skin..." of the hub's Settings menu): a list of the skins in the Skins folder,
// kept current while the dialog is open, a preview of the chosen one, "Select" and "Cancel".

#include <QComboBox>
#include <QDialog>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <functional>

namespace cl {

inline constexpr const char* kSelectSkinText = "Select skin to use!";
inline constexpr const char* kDefaultSkinText = "Using default internal skin!";

class TskinForm : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kClientSize{349, 240};
    static constexpr QSize kPreviewSize{289, 117};

    TskinForm(std::filesystem::path skinsFolder, const QString& skinToUse, QWidget* parent = nullptr);
    ~TskinForm() override;

    // "Select" hands the chosen text over (a skin's file name, or a placeholder as it stands).
    std::function<void(const QString& skin)> select;

    QComboBox* skins() const { return skins_; }
    QLabel* preview() const { return preview_; }
    QPushButton* selectButton() const { return select_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The picture the preview shows (null when empty).
    QImage previewPicture() const { return previewPicture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    // Puts `text` in the box: the skin of that name, or a placeholder that is none of them.
    void setText(const QString& text);
    bool previewFile(const QString& name);
    void showPreview(const QImage& picture);
    void chosen(int row);
    void folderChanged();

    std::filesystem::path skinsFolder_;
    QString skinToUse_;
    QComboBox* skins_;
    QLabel* preview_;
    QPushButton* select_;
    QPushButton* cancel_;
    QFileSystemWatcher watcher_;
    QImage previewPicture_;
    bool busyMarked_ = false;
};

} // namespace cl
