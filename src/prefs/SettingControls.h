#pragma once
// Controls bound to one setting each: a check box writes "Yes"/"No", a group of radio buttons writes
// the value of the chosen one, both at once. Every control is named after its caption, carries its
// hint, and is set again from the setting whenever the window shows. The settings the window can
// change are kept when it shows, so that Cancel puts them back.

#include "core/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QObject>
#include <QRadioButton>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QLayout;
class QWidget;

namespace cl {

using TextSetting = std::string Settings::*;

struct RadioChoice {
    QString caption;
    std::string value;
    QString hint;
};

class SettingControls : public QObject {
    Q_OBJECT
public:
    SettingControls(Settings& settings, QLabel* statusLine, QObject* parent = nullptr);

    Settings& settings() { return settings_; }
    QCheckBox* check(QLayout* layout, const QString& caption, const QString& hint, TextSetting setting,
                     std::function<void(bool)> changed = {});
    std::vector<QRadioButton*> radios(QLayout* layout, const std::vector<RadioChoice>& choices,
                                      TextSetting setting, std::function<void()> changed = {});
    // Gives any control its hint and shows the hint on the status line while the mouse is over it.
    void hint(QWidget* control, const QString& text);
    // Runs whenever the window shows, after the bound controls are set.
    void onRefresh(std::function<void()> refresh) { refreshers_.push_back(std::move(refresh)); }
    // Sets every control from its setting.
    void refresh();
    bool refreshing() const { return refreshing_; }

    // A setting changed by other means than check() and radios().
    template <typename T> void remember(T Settings::*setting) {
        undoers_.push_back([this, setting] { settings_.*setting = kept_.*setting; });
    }
    // The values undo() goes back to; taken when the window shows.
    void keep() { kept_ = settings_; }
    const Settings& kept() const { return kept_; }
    // Every remembered setting as kept, and the controls with them. Only these: other windows may
    // change settings of their own meanwhile.
    void undo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Settings& settings_;
    QLabel* statusLine_;
    std::vector<std::function<void()>> refreshers_;
    std::vector<std::function<void()>> undoers_;
    Settings kept_;
    bool refreshing_ = false;
};

inline std::string yesNo(bool on) {
    return std::string(on ? kYes : kNo);
}

} // namespace cl
